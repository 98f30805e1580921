/*
 * Edits one list of version texts in a small tree and hands the result to a popup field of the
 * caller. setHost names the section and the two widgets, then dropDown loads that section into the
 * tree and opens the window. The buttons, the menu, dragging and in-place editing alter only the
 * tree and set m_changed. BtnUebernehmenClick writes a changed list and fills the widgets, while
 * BtnSchliessenClick leaves both file and widgets as they were.
 */
#include "options/ui/twerte.h"

#include "app/notices.h"
#include "app/settings.h"
#include "ui_twerte.h"

#include <QAbstractItemDelegate>
#include <QComboBox>
#include <QMenu>
#include <QStyle>
#include <QToolButton>

namespace {
constexpr int DropDownHeight = 230;
}

TWerte::TWerte(const QString &settingsFile, Notices &notices, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TWerte>()), m_settingsFile(settingsFile), m_notices(notices) {
  ui->setupUi(this);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  VersionTree *tree = ui->TreeAuswahl;
  // Only the edit key starts an in-place edit by hand; a double click is kept free for taking the
  // list over, as connected below.
  tree->setEditTriggers(QAbstractItemView::EditKeyPressed);

  m_popup = new QMenu(this);
  m_popup->setObjectName(QStringLiteral("PopupBearbeiten"));
  auto action = [this](const char *name, const QString &text, const QString &hint,
                       void (TWerte::*handler)()) {
    QAction *a = m_popup->addAction(text);
    a->setObjectName(QString::fromLatin1(name));
    a->setStatusTip(hint);
    a->setToolTip(hint);
    connect(a, &QAction::triggered, this, handler);
    return a;
  };
  MNeu = action("MNeu", tr("Neu"), tr("neuer Eintrag"), &TWerte::BtnNeuClick);
  MNeu->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
  addAction(MNeu); // Ctrl+N works without opening the menu
  MAendern = action("MAendern", tr("Ändern"), tr("neuer Eintrag"), &TWerte::BtnAendernClick);
  MLoeschen = action("MLoeschen", tr("Löschen"), tr("neuer Eintrag"), &TWerte::BtnLoeschenClick);
  m_popup->addSeparator();
  MAusschneiden =
      action("MAusschneiden", tr("Ausschneiden"), tr("Markiertes Objekt in die Zwischenablage verschieben"),
             &TWerte::MAusschneidenClick);
  MAusschneiden->setToolTip(tr("Ausschneiden"));
  MKopieren = action("MKopieren", tr("Kopieren"), tr("Markiertes Objekt in die Zwischenablage kopieren"),
                     &TWerte::MKopierenClick);
  MEinfuegen =
      action("MEinfuegen", tr("Einfügen"), tr("aus der Zwischenablage holen"), &TWerte::MEinfuegenClick);

  connect(ui->BtnNeu, &QPushButton::clicked, this, &TWerte::BtnNeuClick);
  connect(ui->BtnAendern, &QPushButton::clicked, this, &TWerte::BtnAendernClick);
  connect(ui->BtnLoeschen, &QPushButton::clicked, this, &TWerte::BtnLoeschenClick);
  connect(ui->BtnUebernehmen, &QPushButton::clicked, this, &TWerte::BtnUebernehmenClick);
  connect(ui->BtnSchliessen, &QPushButton::clicked, this, &TWerte::BtnSchliessenClick);
  connect(tree, &QWidget::customContextMenuRequested, this, &TWerte::showPopup);
  connect(tree, &VersionTree::treeDoubleClicked, this, &TWerte::BtnUebernehmenClick);
  connect(tree, &VersionTree::mousePressed, this, &TWerte::TreeAuswahlMouseDown);
  connect(tree, &VersionTree::versionMoved, this, [this] { setChanged(); });
  // Finishing an in-place edit is a change, whatever was typed.
  connect(tree->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this] { setChanged(); });
}

// The destructor stands here because unique_ptr needs the complete Ui::TWerte, which the header
// only declares.
TWerte::~TWerte() = default;

VersionTree *TWerte::tree() const { return ui->TreeAuswahl; }

void TWerte::setHost(const QString &section, QToolButton *field, QComboBox *list) {
  m_section = section;
  m_field = field;
  m_list = list;
}

void TWerte::setUebernehmenVisible(bool visible) { ui->BtnUebernehmen->setVisible(visible); }

void TWerte::dropDown() {
  setWindowTitle(m_section);
  load();
  resize(width(), DropDownHeight);
  // The right edges line up: with a field 20 wide and a dialog 200 wide, x is 20 - 200 = -180 from
  // the field's left edge. A field that no longer exists leaves the position alone.
  if (m_field)
    move(m_field->mapToGlobal(QPoint(m_field->width() - width(), m_field->height())));
  open();
  ui->TreeAuswahl->setFocus();
}

void TWerte::load() {
  VersionTree *tree = ui->TreeAuswahl;
  tree->clear();
  auto *root = new QTreeWidgetItem(tree, {m_section});
  root->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
  // Without the editable and drag flags the family can be neither renamed nor dragged, yet
  // versions can be dropped on it.
  root->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDropEnabled);
  for (const QString &version : ReadVersionList(m_settingsFile, m_section))
    addVersion(version, nullptr);
  root->setExpanded(true);
  tree->setCurrentItem(root);
  updateNeu();
  m_changed = false;
}

QStringList TWerte::versions() const {
  QStringList texts;
  if (const QTreeWidgetItem *root = ui->TreeAuswahl->root())
    for (int i = 0; i < root->childCount(); ++i)
      texts.append(root->child(i)->text(0));
  return texts;
}

// Null when the family itself or nothing is selected, so the commands that change, delete, cut or
// copy an entry do nothing then.
QTreeWidgetItem *TWerte::selectedVersion() const {
  QTreeWidgetItem *node = ui->TreeAuswahl->selectedNode();
  return node && node->parent() ? node : nullptr;
}

// A `before` at index 2 gives its place to the new item and moves to 3; null appends at the end.
// The root must exist already, so load makes it first.
QTreeWidgetItem *TWerte::addVersion(const QString &text, QTreeWidgetItem *before) {
  QTreeWidgetItem *root = ui->TreeAuswahl->root();
  auto *item = new QTreeWidgetItem({text});
  item->setIcon(0, style()->standardIcon(QStyle::SP_FileIcon));
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsDragEnabled |
                 Qt::ItemIsDropEnabled);
  if (before)
    root->insertChild(root->indexOfChild(before), item);
  else
    root->addChild(item);
  return item;
}

// With a limit of 50, 49 versions leave the button on and 50 turn it off. Handlers that add or
// remove entries call this after the tree has changed, since it counts the children.
void TWerte::updateNeu() {
  const QTreeWidgetItem *root = ui->TreeAuswahl->root();
  ui->BtnNeu->setEnabled(root && root->childCount() < MaxVersions);
  MNeu->setEnabled(ui->BtnNeu->isEnabled());
}

void TWerte::BtnNeuClick() {
  // Ctrl+N reaches here even while the button is disabled.
  if (!ui->BtnNeu->isEnabled())
    return;
  VersionTree *tree = ui->TreeAuswahl;
  QTreeWidgetItem *node = tree->selectedNode();
  if (!node)
    return;
  // The placeholder is stored as typed when left unchanged: German, as Tavrin.inf's values are.
  QTreeWidgetItem *item = addVersion(QStringLiteral("Neu"), node->parent() ? node : nullptr);
  tree->root()->setExpanded(true);
  tree->setCurrentItem(item);
  tree->editItem(item);
  updateNeu();
  setChanged();
}

void TWerte::BtnAendernClick() {
  if (QTreeWidgetItem *version = selectedVersion()) {
    ui->TreeAuswahl->editItem(version);
    setChanged();
  }
}

void TWerte::BtnLoeschenClick() {
  QTreeWidgetItem *version = selectedVersion();
  if (!version)
    return;
  const QString question = tr("Eintrag %1 wirklich löschen ?").arg(version->text(0));
  if (m_notices.askYesNo(question, QString()) != Notices::Answer::Yes)
    return;
  delete version;
  setChanged();
  updateNeu();
}

void TWerte::MAusschneidenClick() {
  QTreeWidgetItem *version = selectedVersion();
  if (!version)
    return;
  // The text is taken before the item is deleted. This member is not the system clipboard and load
  // does not clear it, so a text cut from one section can be pasted into another.
  m_clipboard = version->text(0);
  delete version;
  updateNeu();
  setChanged();
}

void TWerte::MKopierenClick() {
  if (const QTreeWidgetItem *version = selectedVersion())
    m_clipboard = version->text(0);
}

// Paste may go beyond the 50 versions that "Neu" stops at.
void TWerte::MEinfuegenClick() {
  VersionTree *tree = ui->TreeAuswahl;
  QTreeWidgetItem *node = tree->selectedNode();
  if (!node)
    return;
  QTreeWidgetItem *item = addVersion(m_clipboard, node->parent() ? node : nullptr);
  tree->root()->setExpanded(true);
  tree->setCurrentItem(item);
  updateNeu();
  setChanged();
}

void TWerte::BtnUebernehmenClick() {
  QStringList list = versions();
  // An unchanged list is not written. A failed save is reported but the handover goes on, so the
  // field still receives the chosen version.
  if (m_changed && !WriteVersionList(m_settingsFile, m_section, list))
    m_notices.showNotice(tr("Die Versionsliste konnte nicht gespeichert werden !"), m_settingsFile);
  // Pasting can go past the 50 versions a list keeps; the list shows what the file holds.
  if (list.size() > MaxVersions) {
    m_notices.showNotice(tr("Eine Versionsliste hält höchstens %1 Versionen.").arg(MaxVersions),
                         tr("Die Versionen nach der %1. wurden nicht gespeichert.").arg(MaxVersions));
    list = list.mid(0, MaxVersions);
  }
  const QTreeWidgetItem *version = selectedVersion();
  if (m_list) {
    // Read before clear empties the box; it is put back when no version is selected.
    const QString text = m_list->currentText();
    m_list->clear();
    m_list->addItems(list);
    const QString shown = version ? version->text(0) : text;
    // A text missing from the list, such as a selected version past the 50th, gives index -1;
    // setEditText then still shows it in an editable box.
    m_list->setCurrentIndex(m_list->findText(shown));
    m_list->setEditText(shown);
  }
  m_changed = false;
  if (version && m_field)
    m_field->setText(version->text(0));
  accept();
}

void TWerte::BtnSchliessenClick() {
  m_changed = false;
  // The base version is called directly because this class's reject leads back here and would
  // recurse without end.
  QDialog::reject();
}

void TWerte::reject() { BtnSchliessenClick(); }

void TWerte::PopupBearbeitenPopup() {
  MNeu->setEnabled(ui->BtnNeu->isEnabled());
  MAendern->setEnabled(ui->BtnAendern->isEnabled());
}

void TWerte::TreeAuswahlMouseDown() { updateNeu(); }

// The position comes in viewport coordinates, hence the mapping through the viewport. The actions
// are updated first so that the menu opens with the right states.
void TWerte::showPopup(const QPoint &at) {
  PopupBearbeitenPopup();
  m_popup->popup(ui->TreeAuswahl->viewport()->mapToGlobal(at));
}
