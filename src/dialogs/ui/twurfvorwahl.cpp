/*
 * Presents the throw presets in a sortable table and edits one entry at a time in a popup panel
 * placed at its cell. Row numbers exchanged with m_model count in added order, while the grid
 * works with the rows of the sort proxy, so each crossing goes through mapToSource or
 * mapFromSource. New, change and paste begin the edit in the model, fill the panel and drop it; Ok
 * or Abbrechen ends the edit in the model, releases m_held and hides the panel. Actions that touch
 * the table first call endBeforeChange on m_held, so that no edit is left open on rows about to
 * move or vanish.
 */
#include "dialogs/ui/twurfvorwahl.h"

#include "app/ui/held_entry.h"
#include "dialogs/ui/centre_on_screen.h"
#include "dialogs/ui/preset_row_indicator.h"
#include "ui_twurfvorwahl.h"

#include <QMenu>
#include <QMouseEvent>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <algorithm>

TWurfvorwahl::TWurfvorwahl(ThrowPresets &presets, Notices &notices, const QString &dataDirectory,
                           QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TWurfvorwahl>()), m_model(presets, notices, dataDirectory) {
  ui->setupUi(this);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  QTableView *grid = ui->GridView;
  grid->setVerticalHeader(new PresetRowIndicator(grid));
  grid->setModel(&m_model.sort());
  grid->setSortingEnabled(false); // the header clicks go through PresetSort's three steps
  grid->horizontalHeader()->setSectionsClickable(true);
  grid->horizontalHeader()->setSortIndicatorShown(true);
  grid->horizontalHeader()->setStretchLastSection(true);
  grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
  // Mouse presses in a table reach its viewport, not the view itself, so the filter has to sit
  // there to see a click on the empty area.
  grid->viewport()->installEventFilter(this);
  connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this, &TWurfvorwahl::GridViewHeaderClick);
  connect(grid, &QTableView::doubleClicked, this, &TWurfvorwahl::BtnAendernClick);

  m_countPanel = new QLabel(this);
  m_countPanel->setObjectName(QStringLiteral("StatusAnzahl"));
  m_sortPanel = new QLabel(this);
  m_sortPanel->setObjectName(QStringLiteral("StatusSortierung"));
  ui->StatusBar->addWidget(m_countPanel);
  ui->StatusBar->addWidget(m_sortPanel, 1);
  connect(&m_model, &ThrowPresetModel::statusChanged, this, &TWurfvorwahl::updateStatus);

  // The context menu PopupBearbeiten; its shortcuts work in the whole dialog.
  m_menu = new QMenu(this);
  m_menu->setObjectName(QStringLiteral("PopupBearbeiten"));
  m_menu->addActions({ui->PopupNeu, ui->PopupAendern, ui->PopupLoeschen, ui->PopupAllesLoeschen});
  m_menu->addSeparator();
  m_menu->addActions({ui->PopupAusschneiden, ui->PopupKopieren, ui->PopupEinfuegen});
  addActions(m_menu->actions());
  connect(grid, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
    // The entries are set just before the menu opens, since focus, selection and clipboard may
    // have changed since the last time. The position arrives in viewport coordinates, hence the
    // mapping through the viewport.
    PopupBearbeitenPopup();
    m_menu->popup(ui->GridView->viewport()->mapToGlobal(at));
  });
  // Entries disabled for the menu stay usable by their shortcuts afterwards.
  connect(m_menu, &QMenu::aboutToHide, this, [this] {
    for (QAction *action : m_menu->actions())
      action->setEnabled(true);
  });

  connect(ui->BtnNeu, &QPushButton::clicked, this, &TWurfvorwahl::BtnNeuClick);
  connect(ui->PopupNeu, &QAction::triggered, this, &TWurfvorwahl::BtnNeuClick);
  connect(ui->BtnAendern, &QPushButton::clicked, this, &TWurfvorwahl::BtnAendernClick);
  connect(ui->PopupAendern, &QAction::triggered, this, &TWurfvorwahl::BtnAendernClick);
  connect(ui->BtnLoeschen, &QPushButton::clicked, this, &TWurfvorwahl::BtnLoeschenClick);
  connect(ui->PopupLoeschen, &QAction::triggered, this, &TWurfvorwahl::BtnLoeschenClick);
  connect(ui->PopupAllesLoeschen, &QAction::triggered, this, &TWurfvorwahl::PopupAllesLoeschenClick);
  connect(ui->PopupAusschneiden, &QAction::triggered, this, &TWurfvorwahl::PopupAusschneidenClick);
  connect(ui->PopupKopieren, &QAction::triggered, this, &TWurfvorwahl::PopupKopierenClick);
  connect(ui->PopupEinfuegen, &QAction::triggered, this, &TWurfvorwahl::PopupEinfuegenClick);
  connect(ui->BtnLaden, &QPushButton::clicked, this, &TWurfvorwahl::BtnLadenClick);
  connect(ui->BtnSpeichern, &QPushButton::clicked, this, &TWurfvorwahl::BtnSpeichernClick);
  connect(ui->BtnUebernehmen, &QPushButton::clicked, this, &TWurfvorwahl::BtnUebernehmenClick);

  // The entry editor drops down from the "Bezeichnung" cell as a window of its own.
  ui->Panel->setParent(this, Qt::Popup);
  ui->Panel->hide();
  ui->Panel->installEventFilter(this);
  m_held = new HeldEntry(
      this, ui->Panel, [this] { BtnAbbrechenClick(); }, this);
  ui->EBezeichnung->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,3}")), ui->EBezeichnung));
  // Accepts an empty text or 0 to 100: "99" matches the two-digit branch, "100" the first one, and
  // "101" matches neither, so its last digit cannot be typed.
  for (QLineEdit *field : {ui->EVolle, ui->EAbr, ui->EWurfzeit})
    field->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("100|\\d{0,2}")), field));
  for (QLineEdit *field : {ui->EBezeichnung, ui->EVolle, ui->EAbr, ui->EWurfzeit})
    connect(field, &QLineEdit::returnPressed, this, &TWurfvorwahl::BtnOkClick);
  connect(ui->BtnOk, &QPushButton::clicked, this, &TWurfvorwahl::BtnOkClick);
  connect(ui->BtnAbbrechen, &QPushButton::clicked, this, &TWurfvorwahl::BtnAbbrechenClick);
  connect(ui->BtnSuchen, &QToolButton::clicked, this, &TWurfvorwahl::BtnSuchenClick);
}

TWurfvorwahl::~TWurfvorwahl() = default;

void TWurfvorwahl::prepare() {
  // The open edit has to end before open refills the table, because it refers to a row of the old
  // contents.
  m_held->endBeforeChange();
  hideEditor();
  m_model.open();
  // Only draws the arrow; with sorting disabled in the view this does not sort anything itself.
  ui->GridView->horizontalHeader()->setSortIndicator(ColBezeichnung, Qt::AscendingOrder);
  ui->GridView->clearSelection();
  updateStatus();
}

int TWurfvorwahl::run() {
  prepare();
  CentreOnScreen(this);
  return exec();
}

bool TWurfvorwahl::editorShown() const { return ui->Panel->isVisible(); }

int TWurfvorwahl::focusedRow() const {
  const QModelIndex current = ui->GridView->currentIndex();
  return current.isValid() ? m_model.sort().mapToSource(current).row() : -1;
}

QList<int> TWurfvorwahl::selectedRows() const {
  // The selection model gives no useful order, so the rows are sorted by their place on screen
  // before they are mapped. The first element is then the topmost selected row, which new and
  // paste pass on as their position.
  QModelIndexList shown = ui->GridView->selectionModel()->selectedRows();
  std::sort(shown.begin(), shown.end(),
            [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); });
  QList<int> rows;
  for (const QModelIndex &index : shown)
    rows.append(m_model.sort().mapToSource(index).row());
  return rows;
}

void TWurfvorwahl::selectRows(const QList<int> &rows) {
  QItemSelection selection;
  for (int row : rows) {
    // Selecting column 0 is enough, as the Rows flag below widens it to the full row. A row number
    // that is not in the table maps to an invalid index and is skipped.
    const QModelIndex shown = m_model.sort().mapFromSource(m_model.table().index(row, 0));
    if (shown.isValid())
      selection.select(shown, shown);
  }
  ui->GridView->selectionModel()->select(selection,
                                         QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TWurfvorwahl::focusRow(int row) {
  const QModelIndex shown = m_model.sort().mapFromSource(m_model.table().index(row, 0));
  // Reached for -1 or a row that no longer exists; focus and selection then stay as they are.
  if (!shown.isValid())
    return;
  ui->GridView->selectionModel()->setCurrentIndex(shown, QItemSelectionModel::ClearAndSelect |
                                                             QItemSelectionModel::Rows);
  ui->GridView->scrollTo(shown);
}

void TWurfvorwahl::BtnNeuClick() {
  m_held->endBeforeChange();
  const QList<int> selected = selectedRows();
  // BtnAendernClick leaves the number field disabled, so it must be enabled again for an entry
  // that still needs a number. dropEditor also looks at this state to choose the first field.
  ui->EBezeichnung->setEnabled(true);
  const int row = m_model.beginNew(selected.isEmpty() ? -1 : selected.first());
  focusRow(row);
  fillEditor(m_model.entry());
  dropEditor(row, true);
}

void TWurfvorwahl::BtnAendernClick() {
  m_held->endBeforeChange();
  ui->EBezeichnung->setEnabled(false); // an entry keeps its number
  const int row = focusedRow();
  // The model decides whether the row can be changed, and it also gets the -1 of an empty focus.
  // On refusal the panel stays closed.
  if (!m_model.beginChange(row))
    return;
  fillEditor(m_model.entry());
  dropEditor(row, false);
}

void TWurfvorwahl::PopupEinfuegenClick() {
  m_held->endBeforeChange();
  const QList<int> selected = selectedRows();
  ui->EBezeichnung->setEnabled(true);
  const int row = m_model.beginPaste(selected.isEmpty() ? -1 : selected.first());
  focusRow(row);
  fillEditor(m_model.entry());
  dropEditor(row, true);
}

void TWurfvorwahl::BtnLoeschenClick() {
  m_held->endBeforeChange();

  // The model returns the rows that are to stay selected, already numbered for the table after the
  // deletion.
  const QList<int> remaining = m_model.deleteOneByOne(selectedRows());
  selectRows(remaining);
}

void TWurfvorwahl::PopupAllesLoeschenClick() {
  m_held->endBeforeChange();
  selectRows(m_model.deleteAll(selectedRows()));
}

void TWurfvorwahl::PopupAusschneidenClick() {
  m_held->endBeforeChange();
  // Cut and copy work on the focused row, whereas deleting works on the selection; the two can
  // differ.
  m_model.cut(focusedRow());
}

void TWurfvorwahl::PopupKopierenClick() {
  m_held->endBeforeChange();
  m_model.copy(focusedRow());
}

void TWurfvorwahl::BtnLadenClick() {
  m_held->endBeforeChange();
  m_model.load();
}

void TWurfvorwahl::BtnSpeichernClick() {
  m_held->endBeforeChange();
  m_model.save();
}

void TWurfvorwahl::BtnUebernehmenClick() {
  m_held->endBeforeChange();
  m_model.uebernehmen();
  // accept ends in done, which calls endBeforeChange once more; by then no edit is open.
  accept();
}

void TWurfvorwahl::BtnOkClick() {
  // Read before editorOk, because the row is needed again for focusRow after the edit has been
  // closed.
  const int row = m_model.editedRow();
  // Without a held entry there is nothing to write back, so Ok only closes the panel.
  if (!m_held->isOpen() || row < 0) {
    BtnAbbrechenClick();
    return;
  }
  switch (m_model.editorOk(editorEntry())) {
  case ThrowPresetModel::OkResult::NumberMissing:
  case ThrowPresetModel::OkResult::NumberRejected:
    // A missing or rejected number keeps the edit open with the number selected, ready to be typed
    // over.
    ui->EBezeichnung->setFocus();
    ui->EBezeichnung->selectAll();
    return;
  case ThrowPresetModel::OkResult::Closed:
    break;
  }
  m_held->release();
  hideEditor();
  // The row counts in added order, so it is still found when the new values have moved it to
  // another place in the sorted view.
  focusRow(row);
}

void TWurfvorwahl::BtnAbbrechenClick() {
  m_held->release();
  m_model.editorCancel();
  hideEditor();
}

void TWurfvorwahl::BtnSuchenClick() {
  if (m_model.numberRejected(ui->EBezeichnung->text()))
    ui->EBezeichnung->clear();
}

void TWurfvorwahl::PopupBearbeitenPopup() {
  const bool focused = focusedRow() >= 0;
  const qsizetype selected = selectedRows().size();
  ui->PopupAusschneiden->setEnabled(focused);
  ui->PopupKopieren->setEnabled(focused);
  ui->PopupAendern->setEnabled(focused);
  ui->PopupEinfuegen->setEnabled(m_model.clipboard().filled);
  // Deleting needs one selected row, "PopupAllesLoeschen" at least two; with exactly one row only
  // the first is offered.
  ui->PopupLoeschen->setEnabled(selected >= 1);
  ui->PopupAllesLoeschen->setEnabled(selected >= 2);
}

void TWurfvorwahl::GridViewHeaderClick(int column) {
  m_held->endBeforeChange();
  PresetSort &sort = m_model.sort();
  sort.headerClicked(column);
  QHeaderView *header = ui->GridView->horizontalHeader();
  switch (sort.state(column)) {
  case PresetSort::State::Ascending:
    header->setSortIndicator(column, Qt::AscendingOrder);
    break;
  case PresetSort::State::Descending:
    header->setSortIndicator(column, Qt::DescendingOrder);
    break;
  case PresetSort::State::None:
    // Section -1 makes the header show no arrow at all, which marks the unsorted state.
    header->setSortIndicator(-1, Qt::AscendingOrder);
    break;
  }
}

void TWurfvorwahl::done(int result) {
  // accept, reject and the close button of the window all pass through here.
  m_held->endBeforeChange();
  QDialog::done(result);
}

bool TWurfvorwahl::eventFilter(QObject *watched, QEvent *event) {
  // hideEditor raises m_hidingEditor, so this branch runs only when the panel was closed from
  // outside. The editing check skips a hide with no edit under way.
  if (watched == ui->Panel && event->type() == QEvent::Hide && !m_hidingEditor &&
      m_model.editing() != ThrowPresetModel::Editing::None) {
    // Escape or a click elsewhere closed the editor: as "Abbrechen".
    m_held->release();
    m_model.editorCancel();
  } else if (watched == ui->GridView->viewport() && event->type() == QEvent::MouseButtonPress) {
    const auto *press = static_cast<QMouseEvent *>(event);
    // A click below the last row clears the selection; the event is still passed on to the view
    // afterwards.
    if (!ui->GridView->indexAt(press->position().toPoint()).isValid())
      ui->GridView->clearSelection();
  }
  return QDialog::eventFilter(watched, event);
}

void TWurfvorwahl::dropEditor(int row, bool newEntry) {
  m_held->hold(m_model.table().index(row, 0), newEntry);
  QTableView *grid = ui->GridView;
  const QModelIndex shown = m_model.sort().mapFromSource(m_model.table().index(row, ColBezeichnung));
  // Scrolling comes before visualRect, since it moves the cell and a rectangle taken earlier would
  // place the panel wrongly.
  grid->scrollTo(shown);
  const QRect cell = grid->visualRect(shown);
  QPoint at = grid->viewport()->mapToGlobal(cell.bottomLeft());
  // The height and width are used for the placement below, so the panel takes its final size
  // first.
  ui->Panel->adjustSize();
  if (const QScreen *screen = grid->screen()) {
    // Kept on the screen: above the cell when a row near the bottom is edited.
    const QRect room = screen->availableGeometry();
    // With the usable area ending at 1039, a cell from 976 to 1000 and a panel 120 high, 1000 +
    // 120 passes the edge, so the panel goes to 976 - 120 = 856.
    if (at.y() + ui->Panel->height() > room.bottom())
      at.setY(grid->viewport()->mapToGlobal(cell.topLeft()).y() - ui->Panel->height());
    // std::clamp needs a lower bound not above the upper one. The inner max keeps that true for a
    // panel wider than the screen, which then starts at the left edge.
    at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - ui->Panel->width())));
  }
  ui->Panel->move(at);
  ui->Panel->show();
  ui->Panel->raise();
  // A disabled field cannot take the focus, so changing an existing entry starts at EVolle.
  QWidget *first = ui->EBezeichnung->isEnabled() ? static_cast<QWidget *>(ui->EBezeichnung) : ui->EVolle;
  first->setFocus();
}

void TWurfvorwahl::fillEditor(const PresetEntry &entry) {
  ui->EBezeichnung->setText(entry.bezeichnung);
  ui->EVolle->setText(entry.volle);
  ui->EAbr->setText(entry.abraeumen);
  ui->EWurfzeit->setText(entry.wurfzeit);
  ui->CSaetze->setCurrentIndex(entry.saetze);
  ui->CBPunktespiel->setChecked(entry.punktespiel);
}

// The counterpart of fillEditor: a field added to one must be added to the other, or its value is
// lost when an entry is changed.
PresetEntry TWurfvorwahl::editorEntry() const {
  PresetEntry entry;
  entry.bezeichnung = ui->EBezeichnung->text();
  entry.volle = ui->EVolle->text();
  entry.abraeumen = ui->EAbr->text();
  entry.wurfzeit = ui->EWurfzeit->text();
  entry.saetze = ui->CSaetze->currentIndex();
  entry.punktespiel = ui->CBPunktespiel->isChecked();
  return entry;
}

void TWurfvorwahl::hideEditor() {
  // hide delivers its Hide event before it returns, so the flag covers exactly this call and
  // eventFilter does not cancel the edit a second time.
  m_hidingEditor = true;
  ui->Panel->hide();
  m_hidingEditor = false;
}

void TWurfvorwahl::updateStatus() {
  m_countPanel->setText(m_model.countText());
  m_sortPanel->setText(m_model.sortText());
}
