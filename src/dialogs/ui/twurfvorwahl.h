#pragma once

#include "dialogs/throw_preset_model.h"

#include <QDialog>
#include <memory>

class HeldEntry;
class Notices;
class QLabel;
class QMenu;
namespace Ui {
class TWurfvorwahl;
}

// "Wurfvorwahl": the table of throw presets with its entry editor, the file Wurfvorwahl.dat
// and "Übernehmen" of the first five rows into the competition controller's slots.
class TWurfvorwahl : public QDialog {
  Q_OBJECT
public:
  TWurfvorwahl(ThrowPresets &presets, Notices &notices, const QString &dataDirectory,
               QWidget *parent = nullptr);
  ~TWurfvorwahl() override;

  // Every opening refills the table from the slots.
  void prepare();
  // Rows typed since the table was opened, loaded or saved (lost at the next opening).
  bool hasUnsavedRows() const { return m_model.hasUnsavedRows(); }
  // BtnDevWurfvorwahlClick: prepare, centre on the screen, show modally.
  int run();
  ThrowPresetModel &model() { return m_model; }
  bool editorShown() const;

  void BtnNeuClick();
  void BtnAendernClick();
  void BtnLoeschenClick();
  void PopupAllesLoeschenClick();
  void PopupAusschneidenClick();
  void PopupKopierenClick();
  void PopupEinfuegenClick();
  void BtnLadenClick();
  void BtnSpeichernClick();
  void BtnUebernehmenClick();
  // The entry editor's buttons.
  void BtnOkClick();
  void BtnAbbrechenClick();
  void BtnSuchenClick();
  // Enables the context menu's entries for the focused row, the clipboard and the selection.
  void PopupBearbeitenPopup();
  void GridViewHeaderClick(int column);

  // Rows in added order: the focused one (-1 for none) and the selected ones in display order.
  int focusedRow() const;
  QList<int> selectedRows() const;
  void selectRows(const QList<int> &rows);

  // However the dialog closes, an open entry editor goes with it as "Abbrechen".
  void done(int result) override;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void dropEditor(int row, bool newEntry);
  void fillEditor(const PresetEntry &entry);
  PresetEntry editorEntry() const;
  void hideEditor();
  void updateStatus();
  void focusRow(int row);

  std::unique_ptr<Ui::TWurfvorwahl> ui;
  ThrowPresetModel m_model;
  QMenu *m_menu = nullptr;
  QLabel *m_countPanel = nullptr;
  QLabel *m_sortPanel = nullptr;
  bool m_hidingEditor = false;
  HeldEntry *m_held; // the entry the editor works on
};
