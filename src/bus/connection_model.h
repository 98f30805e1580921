#pragma once

#include "app/settings.h"
#include "bus/can_timing.h"
#include "bus/connection_list.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

// What the PC is attached to: port kind, controller, lane or unit, layout version, bit rate
// and serial line. The connection panel only mirrors the lists kept here and reports the
// user's choices back, so every rule of the panel lives in this class.
class ConnectionModel : public QObject {
  Q_OBJECT
public:
  // PortKind values (entry of CSchnittstelle plus 1).
  enum : int { PortNone = 0, PortSerial = 1, PortCan = 2, PortUsb = 3 };

  // ControllerKind values (entries of CAnschluss while the port kind is CAN).
  enum : int {
    KindTQ4700 = 0,
    KindMQ4700Tableau = 1,
    KindMQ4700Direkt = 2,
    KindWQ4700 = 3,
    KindTQ4702 = 4,
    KindMQ4702Tableau = 5,
    KindMQ4702Direkt = 6,
    KindQuendal = 7,
  };

  // The text of the three connection labels until a caption is first built.
  static const QString InitialCaption;

  static QStringList portTexts();
  static QStringList controllerTexts();
  static QStringList serialPortTexts();
  static QStringList busSpeedTexts();
  static QStringList baudTexts();
  static QStringList datenbitTexts();
  static QStringList stopbitTexts();
  static QStringList parityTexts();
  static QStringList modeTexts();
  // Section and current version of the controller's family ("WQ4700", "WQ4702", "Quendal").
  static QString versionSection(int controllerKind);
  static QString currentVersion(const DeviceVersions &versions, int controllerKind);

  explicit ConnectionModel(Settings &settings, QObject *parent = nullptr);

  // The settings file the two "Übernehmen" buttons and the version lists use.
  void setSettingsFile(const QString &file) { m_settingsFile = file; }
  QString settingsFile() const { return m_settingsFile; }

  // Replaceable for tests; they default to the settings file functions.
  std::function<QStringList(const QString &file, const QString &section)> readVersionList;
  std::function<bool(const QString &file, const TCanState &canBus)> saveBusSpeed;
  std::function<bool(const QString &file, const SerialSettings &serial)> saveSerial;

  // Start-up: select the stored port kind (and for the serial port the stored line).
  void selectStoredPortKind();
  // Every activation of the main window.
  void activate();

  // The panel's handlers; each takes the entry the user chose (-1 for none).
  void CSchnittstelleChange(int entry);
  void CAnschlussChange(int entry);
  void CBahnChange(int entry);
  void CLayoutVersionChange(int entry);
  void CCanBusTaktChange(int entry);
  void BtnUebernehmenClick();
  void BtnUebernSeriellClick();

  // Serial fields edited by the user (CBaud, CDatenbit, CStopbit accept typed text).
  void setBaudText(const QString &text);
  void setDatenbitText(const QString &text);
  void setStopbitText(const QString &text);
  void setParityEntry(int entry);
  void setModeEntry(int entry);

  // The timing dialog's five entries for the working pair, and its "&Ok".
  CanTimingFields timingFields() const;
  void applyTimingFields(const CanTimingFields &fields);

  int portKind() const { return m_portKind; }
  int controllerKind() const { return m_controllerKind; }
  int lane() const { return m_bahn.index; }
  int sendId() const { return m_sendId; }
  int replyId() const { return m_replyId; }
  int captionKind() const { return m_captionKind; }
  // The device panel's set-up as last signalled, for widgets connected after start-up.
  bool devBahnenEnabledState() const { return m_devBahnenEnabled; }
  bool volumeFieldShownState() const { return m_volumeFieldShown; }
  CanTimingPair timingPair() const { return m_timing; }
  // LDevAnschluss, LFlashAnschluss and LTestAnschluss all show this text.
  QString caption() const { return m_caption; }
  QString devCaption() const { return m_caption; }
  QString flashCaption() const { return m_caption; }
  QString testCaption() const { return m_caption; }
  // The serial port chosen in CAnschluss while the port kind is serial: 0..3 for "COM1".."COM4".
  int serialPortEntry() const { return m_portKind == PortSerial ? m_anschluss.index : -1; }

  const ConnectionList &schnittstelle() const { return m_schnittstelle; }
  const ConnectionList &anschluss() const { return m_anschluss; }
  const ConnectionList &bahn() const { return m_bahn; }
  const ConnectionList &layoutVersion() const { return m_layoutVersion; }
  const ConnectionList &canBusTakt() const { return m_canBusTakt; }
  const ConnectionList &baud() const { return m_baud; }
  const ConnectionList &datenbit() const { return m_datenbit; }
  const ConnectionList &stopbit() const { return m_stopbit; }
  const ConnectionList &parity() const { return m_parity; }
  const ConnectionList &mode() const { return m_mode; }
  bool panelSeriellVisible() const { return m_panelSeriellVisible; }
  bool panelCanBusVisible() const { return m_panelCanBusVisible; }

signals:
  // Any list, selection, enabling or sub-panel visibility changed.
  void viewChanged();
  void captionsChanged(const QString &caption);
  // Device panel: volume field (LDevVolume, CDevVolume) shown and start-lane field
  // (LDevStartbahn, EDevStartbahn) hidden, or the other way round.
  void volumeFieldShown(bool volumeShown);
  void devBahnenEnabled(bool enabled);
  void devAnzeigeEnabled(bool enabled);
  // PanelTableau, PanelMaschine and PanelWettkst are to be hidden.
  void hideTestSubPanels();
  // The port kind may have changed: the flash panel re-enables its controls.
  void flashControlsRefresh();
  void identifiersChanged(int sendId, int replyId);
  // A save of the settings file failed; the two lines of a notice.
  void saveFailed(const QString &line1, const QString &line2);

private:
  void fillCanLists();
  void setIdentifiersForLane();
  void setIdentifiers(int sendId, int replyId);
  void refreshCaptions();
  void showStoredSerial();

  Settings &m_settings;
  QString m_settingsFile;

  int m_portKind = PortNone;
  int m_controllerKind = -1;
  int m_sendId = -1;
  int m_replyId = -1;
  int m_captionKind = 0;
  CanTimingPair m_timing;
  QString m_caption;
  SerialSettings m_serial; // working copy of the serial line; Port comes from the settings

  ConnectionList m_schnittstelle;
  ConnectionList m_anschluss;
  ConnectionList m_bahn;
  ConnectionList m_layoutVersion;
  ConnectionList m_canBusTakt;
  ConnectionList m_baud;
  ConnectionList m_datenbit;
  ConnectionList m_stopbit;
  ConnectionList m_parity;
  ConnectionList m_mode;
  bool m_panelSeriellVisible = false;
  bool m_panelCanBusVisible = false;
  bool m_devBahnenEnabled = true;
  bool m_volumeFieldShown = true;
};
