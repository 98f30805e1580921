/*
 * Lets the user pick, sort, edit, delete, import and export the commands of a library in a
 * frameless window that drops down from a field of the host. The grid shows the library through a
 * sorting proxy, so a row in the grid and a row in the library are different numbers; focusedRow
 * and selectedRows return library rows, and the handlers work with those. dropDown opens the
 * window; closeUp hides it, writes the library to the command file and reports whether an entry
 * was taken over. Entries are edited in a panel above the grid, while m_held keeps the row
 * concerned. Handlers that alter the library call m_held->endBeforeChange() before they read row
 * numbers.
 */
#include "monitor/ui/tbefehle.h"

#include "ui_tbefehle.h"

#include "app/file_chooser.h"
#include "app/notices.h"
#include "app/ui/header_sort.h"
#include "app/ui/held_entry.h"
#include "app/windows_1252.h"
#include "monitor/command_file.h"
#include "monitor/send_block.h"
#include "monitor/spreadsheet.h"

#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QWindow>

namespace {
// Names and descriptions go into Befehle.dat: no field separator, only Windows-1252 characters.
class CommandTextValidator : public QValidator {
public:
  using QValidator::QValidator;
  // Invalid makes the field refuse the whole change, so pasting "a;b" leaves the old text in
  // place. An empty name is not refused here; BtnPanelOkClick checks for that.
  State validate(QString &input, int &) const override {
    return input.contains(QChar(u';')) || !CanEncodeWindows1252(input) ? Invalid : Acceptable;
  }
};

// The columns of a spreadsheet export, in the order in which they are written.
constexpr int ShownColumns[] = {CommandLibrary::ColName, CommandLibrary::ColBezeichnung,
                                CommandLibrary::ColCode};
} // namespace

// Runs a dialog and returns its answer. While m_modalDepth is above 0, the focus handler set up in
// the constructor does not take the dialog for a click into another window and leaves the
// drop-down open. Afterwards the window is brought back to the front if it is still open. The
// callable has to return a value, which is why callers that only show a notice return 0.
template <typename F> auto TBefehle::modal(F &&ask) {
  ++m_modalDepth;
  auto result = ask();
  --m_modalDepth;
  if (m_open) {
    activateWindow();
    raise();
  }
  return result;
}

TBefehle::TBefehle(CommandLibrary &library, Notices &notices, FileChooser &files, const QString &commandFile,
                   QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), ui(std::make_unique<Ui::TBefehle>()),
      m_library(library), m_notices(notices), m_files(files), m_commandFile(commandFile),
      m_sorted(new QSortFilterProxyModel(this)), PopupGrid(new QMenu(this)) {
  ui->setupUi(this);
  setObjectName(QStringLiteral("TBefehle"));
  setAttribute(Qt::WA_ShowWithoutActivating, false);
  m_sorted->setSourceModel(&library);
  m_sorted->setSortRole(Qt::DisplayRole);
  // The proxy must not re-sort by itself when an entry changes, or an edited row would jump away
  // from the user. Sorting happens when the window drops down and when a header is pressed.
  m_sorted->setDynamicSortFilter(false);
  ui->GridView->setModel(m_sorted);
  // Hiding by number relies on name, description and code coming first in the library's column
  // order.
  for (int c = 0; c < CommandLibrary::ColumnCount; ++c)
    ui->GridView->setColumnHidden(c, c > CommandLibrary::ColCode);
  ui->GridView->setColumnWidth(CommandLibrary::ColName, 108);
  ui->GridView->setColumnWidth(CommandLibrary::ColBezeichnung, 189);
  ui->GridView->setColumnWidth(CommandLibrary::ColCode, 127);
  ui->GridView->verticalHeader()->hide();
  // A header whose sections are not clickable emits no sectionPressed, and sorting depends on that
  // signal.
  ui->GridView->horizontalHeader()->setSectionsClickable(true);
  ui->GridView->horizontalHeader()->setSortIndicatorShown(true);
  ui->Panel->hide();
  ui->Panel->setObjectName(QStringLiteral("Panel"));
  // The callback is the cancel handler, so an edit ended through m_held takes the same way as the
  // cancel button.
  m_held = new HeldEntry(
      this, ui->Panel, [this] { BtnPanelAbbrechenClick(); }, this);
  ui->BtnSchliessen->setDefault(true);

  auto *textValidator = new CommandTextValidator(this);
  ui->EBefehlName->setValidator(textValidator);
  ui->EBefehlBezeichnung->setValidator(textValidator);
  // Allows zero to two hex digits, so an empty field is valid and an unused byte can be left
  // blank.
  const QRegularExpression hex2(QStringLiteral("[0-9A-Fa-f]{0,2}"));
  for (QLineEdit *code :
       ui->Panel->findChildren<QLineEdit *>(QRegularExpression(QStringLiteral("^EBefehlCode\\d$"))))
    code->setValidator(new QRegularExpressionValidator(hex2, code));

  // Makes an action and appends it to the context menu, so the order of the calls is the order of
  // the menu. Actions and buttons of the same purpose share one handler.
  auto action = [this](const char *name, const QString &text, const QString &hint, QKeySequence key,
                       void (TBefehle::*handler)()) {
    auto *a = new QAction(text, this);
    a->setObjectName(QString::fromLatin1(name));
    // "short|long": the short hint is the tooltip, the long one goes to the status bar.
    a->setToolTip(hint.section(QChar(u'|'), 0, 0));
    // Section -1 is the last part. A hint without a bar, such as "neuer Eintrag", has just one
    // part, so tool tip and status bar both get the whole text.
    a->setStatusTip(hint.section(QChar(u'|'), -1));
    if (!key.isEmpty()) {
      // Only on the list: typed into the entry editor, Insert or Delete must not change rows.
      a->setShortcut(key);
      a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
      // The shortcut's context is judged by the widgets the action was added to. The menu alone
      // would not make the key work in the list.
      ui->GridView->addAction(a);
    }
    PopupGrid->addAction(a);
    connect(a, &QAction::triggered, this, handler);
    return a;
  };
  action("PopupNeu", tr("&Neu"), tr("neuer Eintrag"), QKeySequence(Qt::Key_Insert), &TBefehle::BtnNeuClick);
  action("PopupAendern", tr("Än&dern"), tr("Eintrag ändern"), {}, &TBefehle::BtnAendernClick);
  action("PopupLoeschen", tr("&Löschen"), tr("markierte Einträge löschen"), QKeySequence(Qt::Key_Delete),
         &TBefehle::BtnLoeschenClick);
  action("PopupAllesLoeschen", tr("Alle&s löschen"), QString(), {}, &TBefehle::PopupAllesLoeschenClick);
  PopupGrid->addSeparator();
  action("PopupAusschneiden", tr("&Ausschneiden"),
         //: The tool tip, "|", then the status bar's longer hint.
         tr("Ausschneiden|Markiertes Objekt in die Zwischenablage verschieben"),
         QKeySequence(Qt::CTRL | Qt::Key_X), &TBefehle::PopupAusschneidenClick);
  action("PopupKopieren", tr("&Kopieren"), tr("Markiertes Objekt in die Zwischenablage kopieren"),
         QKeySequence(Qt::CTRL | Qt::Key_C), &TBefehle::PopupKopierenClick);
  action("PopupEinfuegen", tr("&Einfügen"), tr("aus der Zwischenablage holen"),
         QKeySequence(Qt::CTRL | Qt::Key_V), &TBefehle::PopupEinfuegenClick);
  PopupGrid->setObjectName(QStringLiteral("PopupGrid"));

  // The position arrives in the coordinates of the viewport, not of the grid, so it is the
  // viewport that maps it to the screen.
  connect(ui->GridView, &QWidget::customContextMenuRequested, this,
          [this](const QPoint &at) { PopupGrid->popup(ui->GridView->viewport()->mapToGlobal(at)); });
  connect(ui->GridView->horizontalHeader(), &QHeaderView::sectionPressed, this, &TBefehle::headerPressed);
  connect(ui->GridView, &QAbstractItemView::doubleClicked, this, &TBefehle::GridViewDblClick);
  connect(ui->BtnNeu, &QPushButton::clicked, this, &TBefehle::BtnNeuClick);
  connect(ui->BtnAendern, &QPushButton::clicked, this, &TBefehle::BtnAendernClick);
  connect(ui->BtnLoeschen, &QPushButton::clicked, this, &TBefehle::BtnLoeschenClick);
  connect(ui->BtnImportieren, &QPushButton::clicked, this, &TBefehle::BtnImportierenClick);
  connect(ui->BtnExportieren, &QPushButton::clicked, this, &TBefehle::BtnExportierenClick);
  connect(ui->BtnUebernehmen, &QPushButton::clicked, this, &TBefehle::BtnUebernehmenClick);
  connect(ui->BtnSchliessen, &QPushButton::clicked, this, &TBefehle::BtnSchliessenClick);
  connect(ui->BtnPanelOk, &QPushButton::clicked, this, &TBefehle::BtnPanelOkClick);
  connect(ui->BtnPanelAbbrechen, &QPushButton::clicked, this, &TBefehle::BtnPanelAbbrechenClick);
  // Only the first byte is completed when its field is left; the other seven stay as typed.
  connect(ui->EBefehlCode1, &QLineEdit::editingFinished, this, &TBefehle::EBefehlCode1Exit);
  connect(&library, &QAbstractItemModel::rowsInserted, this, &TBefehle::showCount);
  connect(&library, &QAbstractItemModel::rowsRemoved, this, &TBefehle::showCount);
  connect(&library, &QAbstractItemModel::modelReset, this, &TBefehle::showCount);
  // The window stays open in four cases: when it is not dropped down, when one of its own dialogs
  // is up, when the focus goes to itself or its context menu is showing, and when the new focus
  // window is null, as it is when another program takes the focus.
  connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow *window) {
    // A click into another window closes the drop-down, as a drop-down does.
    if (m_open && m_modalDepth == 0 && window && window != windowHandle() && !PopupGrid->isVisible())
      closeUp();
  });
  showCount();
}

// Defined here because the smart pointer needs the complete type Ui::TBefehle to delete it, and
// ui_tbefehle.h supplies that.
TBefehle::~TBefehle() = default;

// Opens the window at the given field, or at its last place if there is none. names is the host's
// combo box, which BtnUebernehmenClick refills; it may be null. Each opening starts sorted by name
// in ascending order, whatever the last sort was.
void TBefehle::dropDown(QWidget *field, QComboBox *names, bool showUebernehmen) {
  m_hostNames = names;
  ui->BtnUebernehmen->setVisible(showUebernehmen);
  m_sortColumn = CommandLibrary::ColName;
  m_sortOrder = Qt::AscendingOrder;
  m_sorted->sort(m_sortColumn, m_sortOrder);
  ui->GridView->horizontalHeader()->setSortIndicator(m_sortColumn, m_sortOrder);
  showSort();
  showCount();
  m_held->endBeforeChange();
  // Counts for this opening only; BtnUebernehmenClick sets it and closeUp reports it.
  m_takenOver = false;
  // The three columns take 108 + 189 + 127 = 424 pixels, which fits into the smallest width of
  // 470. A wider window keeps its width.
  resize(qMax(width(), 470), DropDownHeight);
  if (field) {
    // Lines up the right edges: a field 150 wide at x = 600 and a window 470 wide give 600 + 150 -
    // 470 = 280 for the left edge.
    QPoint at = field->mapToGlobal(QPoint(field->width() - width(), field->height()));
    if (const QScreen *screen = field->screen()) {
      const QRect room = screen->availableGeometry();
      at.setX(qBound(room.left(), at.x(), room.right() - width()));
      // With too little room below, the window goes above the field, its lower edge at the field's
      // top.
      if (at.y() + height() > room.bottom())
        at.setY(field->mapToGlobal(QPoint(0, 0)).y() - height());
    }
    move(at);
  }
  m_open = true;
  show();
  raise();
  activateWindow();
  ui->GridView->setFocus();
}

void TBefehle::closeUp() {
  if (!m_open)
    return;
  // Cleared before anything else: hiding moves the focus to another window, and the focus handler
  // would call closeUp again. A second call returns at the check above, so the file is written and
  // closedUp emitted once.
  m_open = false;
  // Has to come before the export. While the editor is open for a new entry, the library holds an
  // empty row for it, which would otherwise be written to the file.
  m_held->endBeforeChange();
  hide();
  QString error;
  // A failed save is reported but does not keep the window open; closedUp follows in either case.
  if (!ExportCommandText(m_commandFile, m_library, &error))
    m_notices.showNotice(tr("Befehlsliste nicht gespeichert"), error);
  emit closedUp(m_takenOver);
}

// Gives the library row of the grid's current cell, or -1 if there is none. Callers have to handle
// -1.
int TBefehle::focusedRow() const {
  const QModelIndex current = ui->GridView->currentIndex();
  return current.isValid() ? m_sorted->mapToSource(current).row() : -1;
}

bool TBefehle::editorOpen() const { return ui->Panel->isVisible(); }

// Returns library rows in the order the user sees them. If library rows 5 and 2 are shown as first
// and second, the result is 5, 2.
QList<int> TBefehle::selectedRows() const {
  QList<int> rows;
  const auto indexes = ui->GridView->selectionModel()->selectedRows();
  std::vector<std::pair<int, int>> byDisplay;
  for (const QModelIndex &index : indexes)
    byDisplay.emplace_back(index.row(), m_sorted->mapToSource(index).row());
  // The pairs compare by their first member, the row in the grid, which is different for each of
  // them.
  std::sort(byDisplay.begin(), byDisplay.end());
  for (const auto &[display, source] : byDisplay)
    rows.append(source);
  return rows;
}

// Takes a library row, the counterpart of focusedRow, and finds its place in the sorted grid.
void TBefehle::focusRow(int row) {
  const QModelIndex index = m_sorted->mapFromSource(m_library.index(row, CommandLibrary::ColName));
  ui->GridView->setCurrentIndex(index);
  ui->GridView->scrollTo(index);
}

QString TBefehle::statusCount() const { return ui->LAnzahl->text(); }
QString TBefehle::statusSort() const { return ui->LSortierung->text(); }

void TBefehle::showCount() {
  const int count = m_library.count();
  // German keeps its own rule (0 and 1 take the singular); other languages choose by the number.
  ui->LAnzahl->setText(count < 2 ? tr("%n Eintrag", "", count) : tr("%n Einträge", "", count));
}

void TBefehle::showSort() {
  // A negative column stands for no sorting.
  if (m_sortColumn < 0) {
    ui->LSortierung->setText(tr("unsortiert"));
    return;
  }
  const QString caption = m_library.headerData(m_sortColumn, Qt::Horizontal).toString();
  ui->LSortierung->setText(m_sortOrder == Qt::AscendingOrder
                               ? tr("aufsteigend sortiert nach %1").arg(caption)
                               : tr("absteigend sortiert nach %1").arg(caption));
}

void TBefehle::headerPressed(int column) {
  m_held->endBeforeChange();
  // Has to run before showSort, which builds its text from m_sortColumn and m_sortOrder.
  PressSortHeader(column, m_sortColumn, m_sortOrder, *m_sorted, *ui->GridView->horizontalHeader());
  showSort();
}

// Fills the panel and shows it at the held row, so m_held must hold that row already. The entry
// need not be the one in the library: for a pasted entry the fields get the clipboard's values
// while the row itself is still empty.
void TBefehle::openEditor(const CommandEntry &entry) {
  ui->EBefehlName->setText(entry.Name);
  ui->EBefehlBezeichnung->setText(entry.Bezeichnung);
  const auto codes =
      ui->Panel->findChildren<QLineEdit *>(QRegularExpression(QStringLiteral("^EBefehlCode\\d$")));
  for (QLineEdit *code : codes) {
    // The field's name gives its place: "EBefehlCode3" ends in 3 and takes Codes[2]. The order in
    // which findChildren returns the fields therefore does not matter.
    const int i = code->objectName().right(1).toInt() - 1;
    code->setText(entry.Codes[size_t(qBound(0, i, 7))]);
    // EBefehlCode1Exit acts on modified text only, and a loaded value must not count as typed.
    code->setModified(false);
  }
  // Dropped down from the "Name" cell of the edited row.
  ui->Panel->adjustSize();
  const QModelIndex index = m_sorted->mapFromSource(m_library.index(m_held->row(), CommandLibrary::ColName));
  const QRect cell = ui->GridView->visualRect(index);
  QPoint at = ui->GridView->viewport()->mapTo(this, cell.bottomLeft());
  // Keeps the panel inside the window: with a window 400 high and a panel of 120, its top is at
  // most at 280, even if the row lies lower.
  at.setY(qMin(at.y(), height() - ui->Panel->height()));
  at.setX(qMin(at.x(), qMax(0, width() - ui->Panel->width())));
  ui->Panel->move(at);
  ui->Panel->show();
  ui->Panel->raise();
  ui->EBefehlName->setFocus();
}

// Only hides the panel. The fields keep their texts, and BtnPanelOkClick reads them after this
// call.
void TBefehle::closeEditor() {
  ui->Panel->hide();
  ui->GridView->setFocus();
}

void TBefehle::beginNew(const CommandEntry &fields) {
  m_held->endBeforeChange();
  const int focused = focusedRow();
  // The new row goes in front of the focused one: with row 3 focused it becomes row 3 and the old
  // one row 4. Without a focus it is added at the end.
  const int row = focused >= 0 ? focused : m_library.count();
  m_library.insert(row, CommandEntry());
  // The true marks the row as new, so that cancelling removes it again. The row must be in the
  // library before an index for it can be held.
  m_held->hold(m_library.index(row, CommandLibrary::ColName), true);
  focusRow(row);
  openEditor(fields);
}

void TBefehle::BtnNeuClick() { beginNew(CommandEntry()); }

void TBefehle::BtnAendernClick() {
  m_held->endBeforeChange();
  // Read after endBeforeChange, since ending an edit can remove a row and shift the numbers.
  const int row = focusedRow();
  if (row < 0)
    return;
  m_held->hold(m_library.index(row, CommandLibrary::ColName), false);
  openEditor(m_library.entry(row));
}

// Opens the copied entry in the editor as a new one; its values reach the library only when the
// edit is confirmed.
void TBefehle::PopupEinfuegenClick() { beginNew(m_clipboard.entry()); }

// Runs when the field is left and once more from BtnPanelOkClick. The modified flag makes the
// second run do nothing unless the text was typed in again.
void TBefehle::EBefehlCode1Exit() {
  if (!ui->EBefehlCode1->isModified())
    return;
  ui->EBefehlCode1->setModified(false);
  ui->EBefehlCode1->setText(CompleteByteText(ui->EBefehlCode1->text()));
}

void TBefehle::BtnPanelOkClick() {
  if (!m_held->isOpen())
    return;
  // The edit can be confirmed while the first byte's field still has the focus, so its completion
  // is made up for here.
  EBefehlCode1Exit();
  // Row and flag are fetched before release(), which ends the hold they are read from.
  const int row = m_held->row();
  const bool newEntry = m_held->isNew();
  m_held->release();
  closeEditor();
  if (row >= 0) {
    // A name and a first byte are required. If either is missing, a new row is removed again and
    // an existing entry stays as it was, without a notice.
    if (!ui->EBefehlName->text().isEmpty() && !ui->EBefehlCode1->text().isEmpty()) {
      CommandEntry entry;
      entry.Name = ui->EBefehlName->text();
      entry.Bezeichnung = ui->EBefehlBezeichnung->text();
      const QLineEdit *codes[8] = {ui->EBefehlCode1, ui->EBefehlCode2, ui->EBefehlCode3, ui->EBefehlCode4,
                                   ui->EBefehlCode5, ui->EBefehlCode6, ui->EBefehlCode7, ui->EBefehlCode8};
      for (size_t i = 0; i < 8; ++i)
        entry.Codes[i] = codes[i]->text();
      // The joined code is derived from the eight single bytes, so it is built anew whenever they
      // are stored.
      entry.Code = CommandEntry::joinCodes(entry.Codes);
      m_library.replace(row, entry);
      focusRow(row);
    } else if (newEntry) {
      m_library.remove(row);
    }
  }
  showCount();
}

// An existing entry needs no undoing, because the editor writes to the library only in
// BtnPanelOkClick. A new one has its placeholder row removed.
void TBefehle::BtnPanelAbbrechenClick() {
  const int row = m_held->row();
  const bool newEntry = m_held->isNew();
  m_held->release();
  closeEditor();
  if (newEntry && row >= 0)
    m_library.remove(row);
  showCount();
}

void TBefehle::BtnLoeschenClick() {
  m_held->endBeforeChange();
  for (;;) {
    // Read anew in each round, because a removal shifts the rows behind it: with 2 and 5 selected,
    // deleting 2 turns 5 into 4. Yes removes the row and No deselects it, so the selection shrinks
    // each time and the loop ends; any other answer stops it at once.
    const QList<int> rows = selectedRows();
    if (rows.isEmpty())
      break;
    const int row = rows.first();
    const auto answer = modal([&] {
      return m_notices.askYesNoCancel(tr("Name %1 wirklich löschen ?").arg(m_library.entry(row).Name));
    });
    if (answer == Notices::Answer::Yes) {
      m_library.remove(row);
      showCount();
    } else if (answer == Notices::Answer::No) {
      const QModelIndex index = m_sorted->mapFromSource(m_library.index(row, 0));
      ui->GridView->selectionModel()->select(index,
                                             QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    } else {
      break;
    }
  }
}

void TBefehle::PopupAllesLoeschenClick() {
  m_held->endBeforeChange();
  const auto answer =
      modal([&] { return m_notices.askYesNo(tr("wirklich alle Datensätze löschen ?"), QString()); });
  if (answer == Notices::Answer::Yes)
    m_library.clear();
  showCount();
}

void TBefehle::PopupAusschneidenClick() {
  m_held->endBeforeChange();
  // Works on the focused row alone, not on the whole selection. The two callables let the
  // clipboard read the entry and then take it out of the library.
  m_clipboard.cut(
      focusedRow(), [this](int row) { return m_library.entry(row); },
      [this](int row) { m_library.remove(row); });
}

void TBefehle::PopupKopierenClick() {
  m_held->endBeforeChange();
  m_clipboard.copy(focusedRow(), [this](int row) { return m_library.entry(row); });
}

// Hands the focused entry to the host and closes. The combo box is refilled before entryTakenOver
// is emitted, so a receiver finds the new names in it.
void TBefehle::BtnUebernehmenClick() {
  m_held->endBeforeChange();
  const int row = focusedRow();
  m_takenOver = true;
  if (m_hostNames) {
    m_hostNames->clear();
    m_hostNames->addItems(m_library.names());
    // The index is a library row, so names() has to list the entries in the library's order, not
    // in the grid's. Without a focused row it is -1, which leaves the combo box without a choice.
    m_hostNames->setCurrentIndex(row);
  }
  if (row >= 0)
    emit entryTakenOver(m_library.entry(row).Name, m_library.entry(row).Bezeichnung);
  closeUp();
}

void TBefehle::BtnSchliessenClick() { closeUp(); }

// A double click takes the entry over if the host asked for that button in dropDown, and otherwise
// opens the editor.
void TBefehle::GridViewDblClick() {
  if (ui->BtnUebernehmen->isVisible())
    BtnUebernehmenClick();
  else
    BtnAendernClick();
}

QString TBefehle::fileFilter() {
  return tr("Exceltabellen (*.xls)|*.xls|Excel-Arbeitsmappen (*.xlsx)|*.xlsx|Textdateien (*.csv)|*.csv|"
            "Text (*.txt)|*.txt");
}

void TBefehle::BtnImportierenClick() {
  m_held->endBeforeChange();
  const QString path =
      modal([&] { return m_files.openFile(tr("Datei importieren"), QString(), fileFilter()); });
  if (path.isEmpty())
    return;
  const QString suffix = path.section(QChar(u'.'), -1).toUpper();
  QString error;
  // Without a dot, section() returns the whole path, so a file called just "xls" would pass for a
  // spreadsheet; the check for a dot prevents that. Files with other endings are read as command
  // text.
  if (path.contains(QChar(u'.')) && (suffix == QLatin1String("XLS") || suffix == QLatin1String("XLSX"))) {
    importSpreadsheet(path);
    return;
  }
  if (!ImportCommandText(path, m_library, &error))
    modal([&] {
      m_notices.showNotice(tr("Import nicht möglich"), error);
      return 0;
    });
  showCount();
}

// Reads the whole block before it touches the library, so a file that cannot be read leaves the
// entries as they were.
void TBefehle::importSpreadsheet(const QString &path) {
  std::vector<QStringList> block;
  QString error;
  if (!ImportSpreadsheetBlock(path, block, &error, CommandLibrary::ColumnCount)) {
    modal([&] {
      m_notices.showNotice(tr("Import nicht möglich"), error);
      return 0;
    });
    return;
  }
  std::vector<CommandEntry> rows;
  rows.reserve(block.size());
  for (const QStringList &line : block) {
    CommandEntry entry;
    // A short line leaves the remaining cells at their defaults, and surplus cells are ignored.
    for (int c = 0; c < line.size() && c < CommandLibrary::ColumnCount; ++c)
      entry.setCell(c, line[c]);
    rows.push_back(std::move(entry));
  }
  m_library.setEntries(std::move(rows));
  showCount();
}

void TBefehle::BtnExportierenClick() {
  m_held->endBeforeChange();
  // The extension of the typed name decides the format, not the chosen filter: a bare name gets none.
  const QString path = modal([&] {
    return m_files.saveFile(tr("Datei exportieren"), QString(), fileFilter(), QString(), TypedName::AsTyped);
  });
  if (path.isEmpty())
    return;
  QString error;
  bool ok;
  if (path.endsWith(QStringLiteral(".xls"), Qt::CaseInsensitive) ||
      path.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive)) {
    // A spreadsheet gets the three shown columns in the grid's present sort order. The text branch
    // below is given the library itself, so the grid's sorting has no effect there. "liste.XLSX"
    // counts as a spreadsheet, a bare "liste" becomes text.
    ok = ExportSpreadsheet(path, ModelTable(*m_sorted, {ShownColumns[0], ShownColumns[1], ShownColumns[2]}),
                           &error);
  } else {
    ok = ExportCommandText(path, m_library, &error);
  }
  if (!ok)
    modal([&] {
      m_notices.showNotice(tr("Export nicht möglich"), error);
      return 0;
    });
}

// Gets the keys that the focused child did not use up. Escape works in two steps: it first cancels
// an open edit, and only without one does it close the window. Return confirms an open edit and is
// otherwise passed on.
void TBefehle::keyPressEvent(QKeyEvent *event) {
  if (event->key() == Qt::Key_Escape) {
    if (m_held->isOpen())
      BtnPanelAbbrechenClick();
    else
      closeUp();
    return;
  }
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_held->isOpen()) {
    BtnPanelOkClick();
    return;
  }
  QWidget::keyPressEvent(event);
}
