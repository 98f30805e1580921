#pragma once

#include "app/ui/grid_clipboard.h"
#include "monitor/command_library.h"

#include <QWidget>
#include <memory>

class FileChooser;
class HeldEntry;
class Notices;
class QComboBox;
class QMenu;
class QSortFilterProxyModel;

namespace Ui {
class TBefehle;
}

// The command library "Befehle" as a drop-down below a host's popup field: the list, the entry
// editor, import and export. Every close saves the library to Befehle.dat.
class TBefehle : public QWidget {
  Q_OBJECT
public:
  static constexpr int DropDownHeight = 290;

  TBefehle(CommandLibrary &library, Notices &notices, FileChooser &files, const QString &commandFile,
           QWidget *parent = nullptr);
  ~TBefehle() override;

  // Drops the library down below `field`; `names` is the host's name list, "&Übernehmen" is
  // shown for the CAN panel only.
  void dropDown(QWidget *field, QComboBox *names, bool showUebernehmen);
  // Closes the drop-down: the library is saved, then the host hears of it.
  void closeUp();

  // Buttons and menu entries.
  void BtnNeuClick();
  void BtnAendernClick();
  void BtnLoeschenClick();
  void PopupAllesLoeschenClick();
  void PopupAusschneidenClick();
  void PopupKopierenClick();
  void PopupEinfuegenClick();
  void BtnImportierenClick();
  void BtnExportierenClick();
  void BtnUebernehmenClick();
  void BtnSchliessenClick();
  void GridViewDblClick();
  void BtnPanelOkClick();
  void BtnPanelAbbrechenClick();
  void EBefehlCode1Exit();

  // The row of the library (added order) that has the focus, or -1.
  int focusedRow() const;
  bool editorOpen() const;
  QString statusCount() const;
  QString statusSort() const;

signals:
  // The drop-down closed; `takenOver` when it was left with "&Übernehmen".
  void closedUp(bool takenOver);
  // "&Übernehmen": the entry's name and description for the host's fields.
  void entryTakenOver(const QString &name, const QString &description);

protected:
  void keyPressEvent(QKeyEvent *event) override;

private:
  void showCount();
  void showSort();
  void headerPressed(int column);
  void beginNew(const CommandEntry &fields);
  void openEditor(const CommandEntry &entry);
  void closeEditor();
  void focusRow(int row);
  QList<int> selectedRows() const;
  void importSpreadsheet(const QString &path);
  // Import and export: workbooks, then the command text formats.
  static QString fileFilter();
  void watchFocus();
  // Modal questions and file dialogs take the focus away; the drop-down stays open for them.
  template <typename F> auto modal(F &&ask);

  std::unique_ptr<Ui::TBefehle> ui;
  CommandLibrary &m_library;
  Notices &m_notices;
  FileChooser &m_files;
  QString m_commandFile;
  QSortFilterProxyModel *m_sorted;
  QMenu *PopupGrid;
  QComboBox *m_hostNames = nullptr;
  GridClipboard<CommandEntry> m_clipboard; // CommandClipboard
  int m_sortColumn = -1;
  Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
  HeldEntry *m_held; // the entry the editor works on
  bool m_takenOver = false;
  int m_modalDepth = 0;
  bool m_open = false;
};
