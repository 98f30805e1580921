/*
 * Address book dialog that drops down below a mail field and hands back the entry the user takes.
 * The grid shows a sorted proxy over the model, so grid rows and model rows differ and are mapped
 * wherever one becomes the other. New and changed entries are edited in a panel while m_held keeps
 * track of their row. Commands end an open edit before they read the selection, because ending it
 * can remove a row. Confirmed changes are written to the book file at once.
 */
#include "mail/ui/temail_adressen.h"

#include "app/file_chooser.h"
#include "app/notices.h"
#include "app/ui/header_sort.h"
#include "app/ui/held_entry.h"
#include "ui_temail_adressen.h"

#include <QAction>
#include <QHeaderView>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QSortFilterProxyModel>

namespace {
// In pixels; openPanel enlarges the dialog when the edit panel needs more.
constexpr int DropDownHeight = 250;
}

TEmailAdressen::TEmailAdressen(QString bookFile, Notices &notices, FileChooser &files, QWidget *parent)
    : QDialog(parent), ui(new Ui::TEmailAdressen), m_bookFile(std::move(bookFile)), m_notices(notices),
      m_files(files), m_sorted(new QSortFilterProxyModel(this)) {
  ui->setupUi(this);
  // From here on the grid's indexes belong to the proxy; entries are reached through mapToSource.
  m_sorted->setSourceModel(&m_model);
  m_sorted->setSortCaseSensitivity(Qt::CaseInsensitive);
  m_sorted->setSortLocaleAware(true);
  ui->GridAdressen->setModel(m_sorted);
  ui->GridAdressen->verticalHeader()->hide();
  ui->GridAdressen->horizontalHeader()->setStretchLastSection(true);
  ui->GridAdressen->horizontalHeader()->setSectionsClickable(true);
  ui->GridAdressen->horizontalHeader()->setSortIndicatorShown(true);
  ui->PanelEdit->hide();
  // closePanel is handed over as the way to end an edit that is still open.
  m_held = new HeldEntry(
      this, ui->PanelEdit, [this] { closePanel(); }, this);

  // The file cannot hold a ";" inside a field, nor a line break.
  auto *noSeparator =
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^;\\r\\n]*")), this);
  for (QLineEdit *field : {ui->EName, ui->EMailadresse, ui->EBetreff, ui->EMailtext})
    field->setValidator(noSeparator);

  // The actions belong to the grid and their keys work only while it or a child has the focus, so
  // Delete or Ctrl+X in the edit fields still edits text.
  auto action = [this](const QString &text, const QKeySequence &key, void (TEmailAdressen::*handler)()) {
    auto *a = new QAction(text, this);
    a->setShortcut(key);
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(a, &QAction::triggered, this, handler);
    ui->GridAdressen->addAction(a);
    return a;
  };
  MNeu = action(tr("&Neu"), QKeySequence(Qt::Key_Insert), &TEmailAdressen::BtnNeuClick);
  MAendern = action(tr("Än&dern"), {}, &TEmailAdressen::BtnAendernClick);
  MLoeschen = action(tr("&Löschen"), QKeySequence(Qt::Key_Delete), &TEmailAdressen::BtnLoeschenClick);
  MAllesLoeschen = action(tr("Alle&s löschen"), {}, &TEmailAdressen::MAllesLoeschenClick);
  MAusschneiden =
      action(tr("&Ausschneiden"), QKeySequence(Qt::CTRL | Qt::Key_X), &TEmailAdressen::MAusschneidenClick);
  MKopieren = action(tr("&Kopieren"), QKeySequence(Qt::CTRL | Qt::Key_C), &TEmailAdressen::MKopierenClick);
  MEinfuegen = action(tr("&Einfügen"), QKeySequence(Qt::CTRL | Qt::Key_V), &TEmailAdressen::MEinfuegenClick);

  connect(ui->BtnNeu, &QPushButton::clicked, this, &TEmailAdressen::BtnNeuClick);
  connect(ui->BtnAendern, &QPushButton::clicked, this, &TEmailAdressen::BtnAendernClick);
  connect(ui->BtnLoeschen, &QPushButton::clicked, this, &TEmailAdressen::BtnLoeschenClick);
  connect(ui->BtnOk, &QPushButton::clicked, this, &TEmailAdressen::BtnOkClick);
  connect(ui->BtnEditAbbrechen, &QPushButton::clicked, this, &TEmailAdressen::BtnEditAbbrechenClick);
  connect(ui->BtnNameSuchen, &QToolButton::clicked, this, &TEmailAdressen::BtnNameSuchenClick);
  connect(ui->BtnMailtextSuchen, &QToolButton::clicked, this, &TEmailAdressen::BtnMailtextSuchenClick);
  connect(ui->BtnUebernehmen, &QPushButton::clicked, this, &TEmailAdressen::BtnUebernehmenClick);
  connect(ui->BtnSchliessen, &QPushButton::clicked, this, &TEmailAdressen::BtnSchliessenClick);
  connect(ui->GridAdressen, &QTableView::doubleClicked, this, &TEmailAdressen::BtnUebernehmenClick);
  connect(ui->GridAdressen->horizontalHeader(), &QHeaderView::sectionClicked, this,
          &TEmailAdressen::GridTitleClick);
  // The view gets its selection model in setModel, so these connections must come after that call.
  connect(ui->GridAdressen->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &TEmailAdressen::updateActions);
  connect(ui->GridAdressen->selectionModel(), &QItemSelectionModel::currentChanged, this,
          &TEmailAdressen::updateActions);
  connect(&m_model, &QAbstractItemModel::rowsInserted, this, &TEmailAdressen::updateStatus);
  connect(&m_model, &QAbstractItemModel::rowsRemoved, this, &TEmailAdressen::updateStatus);
  updateActions();
}

TEmailAdressen::~TEmailAdressen() { delete ui; }

// Runs the dialog modally and returns what was taken. FormActivate clears the result first, so
// closing the book without a choice returns nothing.
std::optional<TEmailAdressen::Taken> TEmailAdressen::dropDown(Mode mode, const QString &targetText,
                                                              bool subjectTarget, QWidget *anchor) {
  FormActivate(mode, targetText, subjectTarget);
  if (anchor) {
    const QPoint below = anchor->mapToGlobal(QPoint(0, anchor->height()));
    // At least 620 wide, or as wide as the field if that is wider.
    QRect area(below, QSize(qMax(anchor->width(), 620), DropDownHeight));
    if (const QScreen *screen = anchor->screen()) {
      const QRect available = screen->availableGeometry();
      // If the list would leave the screen below, its bottom edge goes to the field's top instead:
      // with a field at y 900, 24 high, and a screen ending at 1079, the list would reach 1173 and
      // so ends at 900.
      if (area.bottom() > available.bottom())
        area.moveBottom(anchor->mapToGlobal(QPoint(0, 0)).y());
      // Keeps the list within the screen sideways. The inner qMax keeps the upper limit from
      // falling below the lower one when the list is wider than the screen.
      area.moveLeft(
          qBound(available.left(), area.left(), qMax(available.left(), available.right() - area.width())));
    }
    setGeometry(area);
  }
  exec();
  return m_taken;
}

// Prepares a fresh opening. An open edit has to end before the book is loaded again, since its row
// belongs to the old contents.
void TEmailAdressen::FormActivate(Mode mode, const QString &targetText, bool subjectTarget) {
  m_mode = mode;
  m_targetText = targetText;
  m_subjectTarget = subjectTarget;
  m_taken.reset();
  m_held->endBeforeChange();
  // Column -1 puts the proxy back into model order while the entries are replaced; sorting by name
  // starts again below, whatever was chosen last time.
  m_sorted->sort(-1);
  if (!m_model.load(m_bookFile))
    m_notices.showNotice(tr("Das Adressbuch kann nicht gelesen werden:"), m_bookFile);
  m_sortColumn = AddressBookModel::ColName;
  m_sortOrder = Qt::AscendingOrder;
  m_sorted->sort(m_sortColumn, m_sortOrder);
  ui->GridAdressen->horizontalHeader()->setSortIndicator(m_sortColumn, m_sortOrder);
  ui->BtnUebernehmen->show();
  if (m_sorted->rowCount() > 0)
    selectViewRows({0});
  updateStatus();
  updateActions();
}

// The model row of the current cell, or -1 without one. The current row need not be selected.
int TEmailAdressen::focusedRow() const {
  const QModelIndex current = ui->GridAdressen->currentIndex();
  return current.isValid() ? m_sorted->mapToSource(current).row() : -1;
}

// Takes rows as the grid shows them, not model rows. Rows that do not exist are passed over, and
// the last valid one becomes the current row.
void TEmailAdressen::selectViewRows(const QList<int> &viewRows) {
  QItemSelectionModel *selection = ui->GridAdressen->selectionModel();
  selection->clearSelection();
  for (int row : viewRows) {
    const QModelIndex index = m_sorted->index(row, 0);
    if (!index.isValid())
      continue;
    // Select without Clear adds each row to those before it; ClearAndSelect would leave only the
    // last.
    selection->setCurrentIndex(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }
  updateActions();
}

// Model rows in ascending order, whatever the grid's sorting. MAllesLoeschenClick depends on this
// order, and beginNew takes the first as the place to insert.
QList<int> TEmailAdressen::selectedRows() const {
  QList<int> rows;
  for (const QModelIndex &index : ui->GridAdressen->selectionModel()->selectedRows())
    rows.append(m_sorted->mapToSource(index).row());
  std::sort(rows.begin(), rows.end());
  return rows;
}

void TEmailAdressen::updateStatus() {
  ui->LAnzahl->setText(AddressCountText(m_model.rowCount()));
  const QString caption = AddressBookModel::columnCaption(m_sortColumn);
  if (m_sortColumn < 0)
    ui->LSortierung->setText(tr("unsortiert"));
  else if (m_sortOrder == Qt::AscendingOrder)
    ui->LSortierung->setText(tr("aufsteigend sortiert nach %1").arg(caption));
  else
    ui->LSortierung->setText(tr("absteigend sortiert nach %1").arg(caption));
}

// Cut, copy and edit work on the focused row, the two delete commands on the selection, hence the
// different conditions.
void TEmailAdressen::updateActions() {
  const bool focused = focusedRow() >= 0;
  const int selected = int(selectedRows().size());
  MAusschneiden->setEnabled(focused);
  MKopieren->setEnabled(focused);
  MAendern->setEnabled(focused);
  MLoeschen->setEnabled(selected >= 1);
  MAllesLoeschen->setEnabled(selected >= 2);
  MEinfuegen->setEnabled(m_clipboard.holdsEntry());
}

void TEmailAdressen::GridTitleClick(int column) {
  m_held->endBeforeChange();
  PressSortHeader(column, m_sortColumn, m_sortOrder, *m_sorted, *ui->GridAdressen->horizontalHeader());
  // The sort line is built from m_sortColumn and m_sortOrder, so it is refreshed after the header
  // click was handled.
  updateStatus();
}

// Shows the given fields for a model row. For a new entry they may differ from the row, which
// stays as inserted until BtnOkClick stores them; this is how pasted fields arrive. The name can
// be typed only for new entries.
void TEmailAdressen::openPanel(int row, const AddressEntry &fields, bool newEntry) {
  m_held->hold(m_model.index(row, 0), newEntry);
  ui->EName->setText(fields.Name);
  ui->EMailadresse->setText(fields.Mailadresse);
  ui->EBetreff->setText(fields.Betreff);
  ui->EMailtext->setText(fields.Mailtext);
  ui->EName->setReadOnly(!newEntry);
  ui->BtnNameSuchen->setEnabled(newEntry);
  ui->PanelEdit->show();
  // The drop-down may be too low for the panel; the dialog only grows here and is not made smaller
  // again.
  if (isVisible() && height() < sizeHint().height())
    resize(width(), sizeHint().height());
  (newEntry ? ui->EName : ui->EMailadresse)->setFocus();
}

// Ends the edit without storing it. An existing entry keeps its old values, while the row inserted
// for a new one is removed. The file needs no saving, as the row was never written.
void TEmailAdressen::closePanel() {
  // Both are read before release, which gives up the held row.
  const int row = m_held->row();
  const bool newEntry = m_held->isNew();
  m_held->release();
  ui->PanelEdit->hide();
  if (newEntry && row >= 0)
    m_model.removeEntry(row); // never confirmed
  updateStatus();
  updateActions();
}

void TEmailAdressen::saveBook() {
  if (!m_model.save())
    m_notices.showNotice(tr("Das Adressbuch kann nicht gespeichert werden:"),
                         m_model.errorString().isEmpty() ? m_bookFile : m_model.errorString());
}

// Inserts the row at once, so the user sees its place while typing. The position is the first
// selected model row, or -1 when nothing is selected.
void TEmailAdressen::beginNew(const AddressEntry &fields) {
  m_held->endBeforeChange();
  const QList<int> selected = selectedRows();
  const int row = m_model.insertEntry(selected.isEmpty() ? -1 : selected.first());
  // The proxy may show the new row somewhere else than the model has it, so the index is mapped
  // before it is selected.
  const QModelIndex shown = m_sorted->mapFromSource(m_model.index(row, 0));
  ui->GridAdressen->selectionModel()->setCurrentIndex(shown, QItemSelectionModel::ClearAndSelect |
                                                                 QItemSelectionModel::Rows);
  openPanel(row, fields, true);
}

void TEmailAdressen::BtnNeuClick() { beginNew({}); }

void TEmailAdressen::BtnAendernClick() {
  m_held->endBeforeChange();
  const int row = focusedRow();
  if (row < 0)
    return;
  openPanel(row, m_model.entry(row), false);
}

void TEmailAdressen::BtnOkClick() {
  const int row = m_held->row();
  // The held row is gone, so there is nothing left to store.
  if (row < 0) {
    closePanel();
    return;
  }
  const QString name = ui->EName->text();
  // Only new entries are tested, as the name of an existing one cannot be edited. The entry's own
  // row is passed along with the name.
  const bool duplicate = m_held->isNew() && m_model.hasName(name, row);
  // The panel stays open and the name is selected, even when it is the address that is missing.
  if (name.isEmpty() || ui->EMailadresse->text().isEmpty() || duplicate) {
    ui->EName->setFocus();
    ui->EName->selectAll();
    return;
  }
  const AddressEntry entry{name, ui->EMailadresse->text(), ui->EBetreff->text(), ui->EMailtext->text()};
  // Must come before anything that may end the edit, since closePanel would remove a new row that
  // is still held.
  m_held->release(); // confirmed: closing keeps it
  ui->PanelEdit->hide();
  m_model.setEntry(row, entry);
  saveBook();
  // A changed address or subject can move the entry, so the proxy sorts again.
  m_sorted->invalidate();
  updateStatus();
  updateActions();
}

void TEmailAdressen::BtnEditAbbrechenClick() { closePanel(); }

// Clears the name if the book already has it; a name still free stays.
void TEmailAdressen::BtnNameSuchenClick() {
  if (m_model.hasName(ui->EName->text(), m_held->row()))
    ui->EName->clear();
}

void TEmailAdressen::BtnMailtextSuchenClick() {
  const QString path = m_files.openFile(tr("Mailtext"), ui->EMailtext->text(),
                                        tr("RVF-Text (*.rvf)|*.rvf|Mailtext (*.rtf)|*.rtf"));
  if (path.isEmpty())
    return;
  // The field's validator limits only typing, not setText, so the separator has to be tested here.
  if (path.contains(u';')) {
    m_notices.showNotice(tr("Der Pfad darf kein \";\" enthalten:"), path);
    return;
  }
  ui->EMailtext->setText(path);
}

// Asks for each selected entry. Yes deletes it and saves at once, No only takes it out of the
// selection, and Cancel stops; entries deleted before a Cancel stay deleted.
void TEmailAdressen::BtnLoeschenClick() {
  m_held->endBeforeChange();
  // In the order the table shows them.
  QModelIndexList shown = ui->GridAdressen->selectionModel()->selectedRows();
  std::sort(shown.begin(), shown.end(),
            [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); });
  // Persistent indexes follow their entries as others go: with rows 2 and 5 chosen, the second is
  // found at 4 once the first is removed.
  QList<QPersistentModelIndex> rows;
  for (const QModelIndex &index : shown)
    rows.append(QPersistentModelIndex(m_sorted->mapToSource(index)));
  for (const QPersistentModelIndex &row : rows) {
    if (!row.isValid())
      continue;
    const QString question = tr("Name %1 wirklich löschen ?").arg(m_model.entry(row.row()).Name);
    const Notices::Answer answer = m_notices.askYesNoCancel(question);
    if (answer == Notices::Answer::Yes) {
      m_model.removeEntry(row.row());
      saveBook();
    } else if (answer == Notices::Answer::No) {
      ui->GridAdressen->selectionModel()->select(m_sorted->mapFromSource(m_model.index(row.row(), 0)),
                                                 QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    } else {
      break;
    }
  }
  updateActions();
}

// One question and one save for the whole selection, unlike BtnLoeschenClick.
void TEmailAdressen::MAllesLoeschenClick() {
  m_held->endBeforeChange();
  const QList<int> rows = selectedRows();
  if (rows.size() < 2)
    return;
  if (m_notices.askYesNo(tr("ausgewählte Datensätze wirklich löschen ?"), {}) != Notices::Answer::Yes)
    return;
  // From the highest row down, so the remaining numbers stay right: with 1 and 4, removing 1 first
  // would move the other to 3.
  for (auto it = rows.crbegin(); it != rows.crend(); ++it)
    m_model.removeEntry(*it);
  saveBook();
  updateActions();
}

void TEmailAdressen::MKopierenClick() {
  m_held->endBeforeChange();
  // A successful copy can make pasting possible, so the actions are refreshed.
  if (m_clipboard.copy(focusedRow(), [this](int row) { return m_model.entry(row); }))
    updateActions();
}

void TEmailAdressen::MAusschneidenClick() {
  m_held->endBeforeChange();
  // The book is saved only when an entry was really cut.
  if (!m_clipboard.cut(
          focusedRow(), [this](int row) { return m_model.entry(row); },
          [this](int row) { m_model.removeEntry(row); }))
    return;
  saveBook();
  updateActions();
}

void TEmailAdressen::MEinfuegenClick() {
  if (m_clipboard.holdsEntry())
    beginNew(m_clipboard.entry());
}

// Builds the result from the focused entry and closes the dialog. In Single mode, or with an empty
// target, the address stands alone; otherwise it is appended, so target "x" and address "y" give
// "x;y". The subject is passed on only when the caller asked for it.
void TEmailAdressen::BtnUebernehmenClick() {
  m_held->endBeforeChange();
  const int row = focusedRow();
  if (row < 0)
    return;
  const AddressEntry &entry = m_model.entry(row);
  Taken taken;
  taken.name = entry.Name;
  taken.mailtext = entry.Mailtext;
  if (m_subjectTarget)
    taken.subjectText = entry.Betreff;
  if (m_mode == Mode::Single || m_targetText.isEmpty())
    taken.targetText = entry.Mailadresse;
  else
    taken.targetText = m_targetText + QLatin1Char(';') + entry.Mailadresse;
  m_taken = taken;
  accept();
}

void TEmailAdressen::BtnSchliessenClick() {
  closePanel();
  m_taken.reset();
  // Calls the base class directly, because this class's own reject() leads back here and would
  // never end.
  QDialog::reject();
}

// The window's close button arrives here as well, through QDialog, so with an open panel it too
// closes only the panel.
void TEmailAdressen::reject() {
  // Escape first closes the edit panel, then the book.
  if (m_held->isOpen()) {
    closePanel();
    return;
  }
  BtnSchliessenClick();
}
