#pragma once

#include <QWidget>

class BusMonitor;
class FileChooser;
class Notices;
class QLabel;
class QTableView;
class QToolButton;

// The receive protocol window "Empfangen": the received bus messages, one row each.
// It stays above the main window (its parent), not above other programs or the program's
// dialogs, and is shown and hidden, never destroyed.
class TProtokoll : public QWidget {
  Q_OBJECT
public:
  static constexpr int InitialWidth = 330;
  static constexpr int MinimumWidth = 330;
  static constexpr int WidthStep = 50;

  TProtokoll(BusMonitor &monitor, Notices &notices, FileChooser &files, QWidget *parent = nullptr);

  QTableView *GridEmpf = nullptr;
  QLabel *LAnzahl = nullptr;

  // The tool bar's handlers.
  void BtnNeuClick();              // "Protokoll speichern"
  void BtnExcelExportClick();      // "nach Excel exportieren"
  void BtnZeitClick();             // "Protokoll aufzeichnen"
  void BtnPanelSendenClick();      // "Aufzeichnung stoppen"
  void BtnLoeschenClick();         // "Daten löschen"
  void BtnPanelAcceptanceClick();  // "Ansicht verkleinern"
  void BtnProtokollfensterClick(); // "Ansicht vergrößern"
  void BtnMitschnittClick();       // continuous recording to a file, on or off

signals:
  // The user closed or minimised the window.
  void closedByUser();
  // The window was hidden; its place is worth keeping.
  void hidden();

protected:
  void showEvent(QShowEvent *event) override;
  void hideEvent(QHideEvent *event) override;
  void closeEvent(QCloseEvent *event) override;
  void changeEvent(QEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;

private:
  void updateCount();
  void updateDropped(qint64 dropped);
  void updateRecording(bool recording);
  void scrollToNewest();
  void sizeColumnsToContent();

  BusMonitor &m_monitor;
  Notices &m_notices;
  FileChooser &m_files;
  QWidget *PSchalter = nullptr;
  QToolButton *BtnMitschnitt = nullptr;
  QLabel *LVerworfen = nullptr;
  QLabel *LMitschnitt = nullptr;
  QWidget *m_countLine = nullptr;
};
