#pragma once

#include "app/settings.h"
#include "bus/can_timing.h"
#include "bus/connection.h"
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
  // The text of the three connection labels until a caption is first built.
  static QString initialCaption();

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
  static QString versionSection(ControllerKind kind);
  static QString currentVersion(const DeviceVersions &versions, ControllerKind kind);

  explicit ConnectionModel(Settings &settings, QObject *parent = nullptr);

  // The settings file the two "Übernehmen" buttons and the version lists use.
  void setSettingsFile(const QString &file) { m_settingsFile = file; }
  QString settingsFile() const { return m_settingsFile; }

  // Replaceable for tests; they default to the settings file functions.
  std::function<QStringList(const QString &file, const QString &section)> readVersionList;
  std::function<bool(const QString &file, const CanBusSettings &canBus)> saveBusSpeed;
  std::function<bool(const QString &file, const SerialSettings &serial)> saveSerial;

  // Start-up: select the stored port kind (and for the serial port the stored line).
  void selectStoredPortKind();
  // Every activation of the main window.
  void activate();
  // The options dialog stored new settings: the chosen lane's identifiers, the family's version
  // list and the bit rate follow them.
  void followSettings();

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

  // The adapter was opened or closed (CardReady).
  void setAdapterReady(bool ready);

  // The value the other panels follow.
  const Connection &connection() const { return m_published; }
  int portKind() const { return m_portKind; }
  std::optional<ControllerKind> controllerKind() const { return m_controllerKind; }
  int lane() const { return m_bahn.index; }
  int sendId() const { return m_sendId; }
  int replyId() const { return m_replyId; }
  CanTimingPair timingPair() const { return m_timing; }
  // LDevAnschluss, LFlashAnschluss and LTestAnschluss all show this text.
  QString caption() const { return m_caption; }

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
  // The port, controller, lane or unit, identifiers, caption or adapter state changed.
  void connectionChanged(const Connection &connection);
  // A save of the settings file failed; the two lines of a notice.
  void saveFailed(const QString &line1, const QString &line2);

private:
  void fillCanLists();
  void setIdentifiersForLane();
  void fillLayoutVersions();
  void setIdentifiers(int sendId, int replyId);
  void refreshCaptions();
  void showStoredSerial();
  // Publishes the connection when it differs from the last one published.
  void publish();

  Settings &m_settings;
  QString m_settingsFile;

  int m_portKind = Connection::PortNone;
  std::optional<ControllerKind> m_controllerKind;
  int m_sendId = -1;
  int m_replyId = -1;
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
  bool m_adapterReady = false;
  Connection m_published;
  int m_nesting = 0;
};
