#pragma once

#include "bus/can_state.h"
#include "bus/can_timing.h"
#include "options/device_choices.h"
#include "options/lane_table_editor.h"

#include <QDate>
#include <QDialog>
#include <QTime>
#include <functional>
#include <memory>

namespace Ui {
class TOptionen;
}
class QButtonGroup;
class QComboBox;
class QLineEdit;
class QToolButton;
class QTreeWidgetItem;
class Session;
class TCanTiming;
class TWerte;
class TBefehle;

// "Programmoptionen": every value of the settings file on eight pages. The pages work on copies
// loaded at each showing; "&Ok" writes them back, reopens the adapter and saves the file.
// "Suchen" opens the adapter with the entered values at once.
//
// What belongs to other parts of the program (the command library's editor, the time server,
// the PC clock) is asked for through signals; the main window connects them.
class TOptionen : public QDialog {
  Q_OBJECT
public:
  enum Page { Programm, Device, Email, Time, Allgemein, Acceptance, Adressen, Befehle };

  explicit TOptionen(Session &session, QWidget *parent = nullptr);
  ~TOptionen() override;

  // Centred over the main window and modal; returns when the dialog is closed.
  void showModal();
  // Loads every page from the settings; run at each showing.
  void FormActivate();

  int currentPage() const;
  // Where the bus device and serial port lists look (tests lay out a machine of their own).
  void setDeviceFolders(const DeviceFolders &folders) { m_folders = folders; }
  // The version-list dialog, made at its first use.
  TWerte *versionListDialog();
  // The timing dialog on the working pair; `show` runs it (default: modal).
  std::function<bool(TCanTiming &)> showTimingDialog;

  // Handlers.
  void TreeOptionenClick(QTreeWidgetItem *item);
  void BtnOkClick();
  void BtnAbbrechenClick();
  void BtnSuchenClick();
  void BtnTimingClick();
  void CCanBusKarteChange(int entry);
  void CCanBusTaktChange(int entry);
  void CBahnChange(int entry);
  void CPcEinheitChange(int entry);
  void BtnStandardBahnClick();
  void BtnStandardMaschineClick();
  void BtnZeitAktualisierenClick();
  void BtnZeitEinstellenClick();
  void BtnDatumEinstellenClick();
  void EVersionWQ4700InitPopup();
  void EVersionWQ4702InitPopup();
  void EVersionQuendalInitPopup();
  void EBefehlInitPopup();
  void CBefehlChange(int entry);
  // The command library changed (its editor closed and it was reloaded): refill the name list.
  void fillCommandNames();

  void reject() override;
  void done(int result) override;

signals:
  // The text for the main window's status label LStatus.
  void statusText(const QString &text);
  // "&Ok" changed the command library's names: the CAN panel refills its list.
  void commandListChanged();
  // "Zeit aktualisieren": synchronise the PC clock with the time server of the settings now.
  void syncClockRequested();
  // The two "Einstellen" buttons: set the PC's date, or its time of day.
  void pcDateRequested(const QDate &date);
  void pcTimeRequested(const QTime &time);
  // "&Ok" stored the time values: the periodic update follows ZeitUpdate and ZeitUpdateInterv.
  void periodicUpdateChanged();

protected:
  void showEvent(QShowEvent *event) override;

private:
  void buildTree();
  void setUpFields();
  void showPage(int page);
  void loadProgramm();
  void loadDevice();
  void loadEmail();
  void loadTime();
  // "Ungültiger Port für den Timeserver: …" for the text of ETimePort, with the allowed range
  // after it for the status line.
  QString timePortError(bool withRange = false) const;
  void loadAllgemein();
  void loadAcceptance();
  void loadAdressen();
  void showLane(int lane);
  void storeShownLane();
  void normaliseAcceptance(QLineEdit *field);
  void normaliseIdentifier(QLineEdit *field, uint16_t previous);
  void fillDeviceLists();
  void CSpracheChange(int entry);
  CanBusSettings adapterFromPage(const CanBusSettings &base, bool forSearch) const;
  void showAdapterState();
  void dropVersionList(const QString &section, QToolButton *field, QComboBox *list);

  Session &m_session;
  std::unique_ptr<Ui::TOptionen> ui;
  QButtonGroup *m_portBoxes;
  QButtonGroup *m_mailBoxes;
  TWerte *m_werte = nullptr;
  TCanTiming *m_timingDialog = nullptr;
  DeviceFolders m_folders;

  TCanState m_restoreState; // the live state at activation, back on "&Abbrechen"
  CanTimingPair m_timing;   // working pair of the speed list and the timing dialog
  uint8_t m_activationTakt = 0;
  bool m_searched = false; // "Suchen" opened the adapter during this showing
  bool m_accepted = false;
  LaneTableEditor m_lanes;
  int m_shownLane = 0;
  // The command library's editor for the page "Befehle", a window of this dialog so that the
  // modal dialog does not block it; made at first use.
  TBefehle *m_commandEditor = nullptr;
};
