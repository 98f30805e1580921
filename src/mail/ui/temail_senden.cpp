/*
 * Runs the mail composer: it fills the window from settings and the session's outgoing mail, lets
 * the user format text and pick recipients, pictures and attachments, and sends the result.
 * FormShow prepares an empty editor once per opening, and BtnSendenClick copies the fields into
 * m_mail and a clone of the text into m_hiddenEditor. From there the mail goes out either through
 * sendDirect, which ends later in smtpFinished, or through sendViaMailProgram, which ends before
 * it returns. Both paths record their outcome in m_result. On success the window closes through
 * done(), otherwise keepMailAfterFailure unlocks it with everything typed still in place.
 */
#include "mail/ui/temail_senden.h"

#include "app/atomic_file.h"
#include "app/clock.h"
#include "app/file_chooser.h"
#include "app/notices.h"
#include "app/session.h"
#include "app/shell.h"
#include "mail/mail_program.h"
#include "mail/mail_sending.h"
#include "mail/mail_text_file.h"
#include "mail/rtf_reader.h"
#include "mail/ui/mail_report.h"
#include "mail/ui/temail_adressen.h"
#include "ui_temail_senden.h"

#include <QApplication>
#include <QBuffer>
#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QImage>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QRegularExpression>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextList>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Sizes offered in points. They are suggestions, since CGroesseApply also takes other positive
// whole numbers typed into the box.
const QStringList FontSizes{"8",  "9",  "10", "11", "12", "14", "16", "18",
                            "20", "24", "30", "36", "42", "54", "60"};
constexpr int IndentStep = 1;

// The field decides more than the target line: FieldAdresse takes a single recipient together with
// its subject and mail text, while the other two collect lists.
enum AddressField { FieldAdresse, FieldCC, FieldBCC };

// The images of a document, in text order, with the cursor range each one occupies.
struct ImageAt {
  int position;
  QTextImageFormat format;
};
// Neighbouring pictures with equal formats share one text fragment, so each character of a
// fragment gives its own entry: a fragment at position 5 with length 2 yields images at 5 and 6.
// The positions hold only as long as no text is inserted or removed.
QList<ImageAt> documentImages(const QTextDocument &doc) {
  QList<ImageAt> images;
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (fragment.charFormat().isImageFormat())
        for (int i = 0; i < fragment.length(); ++i)
          images.append({fragment.position() + i, fragment.charFormat().toImageFormat()});
    }
  return images;
}

// A picture resource can be held as QImage or as QPixmap, so both are tried. The result is a null
// image when the name is unknown or neither type fits, and callers have to expect that.
QImage documentImage(QTextDocument &doc, const QString &name) {
  const QVariant resource = doc.resource(QTextDocument::ImageResource, QUrl(name));
  if (resource.canConvert<QImage>())
    return resource.value<QImage>();
  if (resource.canConvert<QPixmap>())
    return resource.value<QPixmap>().toImage();
  return {};
}

} // namespace

TEmailSenden::TEmailSenden(Session &session, QWidget *parent)
    : QDialog(parent), ui(new Ui::TEmailSenden), m_session(session), m_mail(session.outgoingMail()),
      m_sender(new MailSender(this)) {
  ui->setupUi(this);
  ui->CGroesse->addItems(FontSizes);
  // Three characters limit a typed size to 999.
  ui->CGroesse->lineEdit()->setMaxLength(3);
  ui->CFont->setEditable(true);
  // A typed font name must not become a new list entry; CFontApply checks it against the installed
  // families instead.
  ui->CFont->setInsertPolicy(QComboBox::NoInsert);
  ui->RichViewEdit->setAcceptRichText(true);
  // The filter sees keys before the editor and the address fields do, which eventFilter needs for
  // turning typed web addresses into links and for opening the address book from the keyboard.
  ui->RichViewEdit->installEventFilter(this);
  for (QLineEdit *field : {ui->EEmailAdresse, ui->EEmailCC, ui->EEmailBCC})
    field->installEventFilter(this);

  connect(ui->BtnSenden, &QPushButton::clicked, this, &TEmailSenden::BtnSendenClick);
  connect(ui->BtnAbbrechen, &QPushButton::clicked, this, &TEmailSenden::BtnAbbrechenClick);
  connect(ui->BtnAnhangSuchen, &QToolButton::clicked, this, &TEmailSenden::BtnAnhangSuchenClick);
  connect(ui->EEmailAnhangListe, &QToolButton::clicked, this, &TEmailSenden::EEmailAnhangListeClick);
  connect(ui->BtnAdresseListe, &QToolButton::clicked, this, &TEmailSenden::BtnAdresseListeClick);
  connect(ui->BtnCCListe, &QToolButton::clicked, this, &TEmailSenden::BtnCCListeClick);
  connect(ui->BtnBCCListe, &QToolButton::clicked, this, &TEmailSenden::BtnBCCListeClick);
  // The check boxes use clicked, which setChecked() does not emit. The handlers can therefore set
  // both boxes without calling each other.
  connect(ui->CBDirekt, &QCheckBox::clicked, this, &TEmailSenden::CBDirektClick);
  connect(ui->CBMapi, &QCheckBox::clicked, this, &TEmailSenden::CBMapiClick);
  // Font and size are each applied from two signals: activated for a choice from the list,
  // editingFinished for a typed value. Setting the combo text from code emits neither.
  connect(ui->CFont, &QComboBox::activated, this, &TEmailSenden::CFontApply);
  connect(ui->CFont->lineEdit(), &QLineEdit::editingFinished, this, &TEmailSenden::CFontApply);
  connect(ui->CGroesse, &QComboBox::activated, this, &TEmailSenden::CGroesseApply);
  connect(ui->CGroesse->lineEdit(), &QLineEdit::editingFinished, this, &TEmailSenden::CGroesseApply);
  connect(ui->BtnSchriftfarbe, &QToolButton::clicked, this, &TEmailSenden::BtnSchriftfarbeClick);
  connect(ui->BtnHintergrundfarbe, &QToolButton::clicked, this, &TEmailSenden::BtnHintergrundfarbeClick);
  connect(ui->BtnAbsatzfarbe, &QToolButton::clicked, this, &TEmailSenden::BtnAbsatzfarbeClick);
  connect(ui->BtnFett, &QToolButton::clicked, this, &TEmailSenden::BtnFettClick);
  connect(ui->BtnKursiv, &QToolButton::clicked, this, &TEmailSenden::BtnKursivClick);
  connect(ui->BtnUnterstrichen, &QToolButton::clicked, this, &TEmailSenden::BtnUnterstrichenClick);
  connect(ui->BtnEinzugGroesser, &QToolButton::clicked, this, &TEmailSenden::BtnEinzugGroesserClick);
  connect(ui->BtnEinzugKleiner, &QToolButton::clicked, this, &TEmailSenden::BtnEinzugKleinerClick);
  connect(ui->BtnEinfuegen, &QToolButton::clicked, this, &TEmailSenden::BtnEinfuegenClick);
  connect(ui->BtnBild, &QToolButton::clicked, this, &TEmailSenden::BtnBildClick);
  connect(ui->BtnOeffnen, &QToolButton::clicked, this, &TEmailSenden::BtnOeffnenClick);
  connect(ui->BtnSpeichern, &QToolButton::clicked, this, &TEmailSenden::BtnSpeichernClick);
  connect(ui->BtnFormular, &QToolButton::clicked, this, &TEmailSenden::BtnFormularClick);
  connect(ui->BtnDrucken, &QToolButton::clicked, this, &TEmailSenden::BtnDruckenClick);
  // Both signals are needed: the cursor can move into text with another format, and the format can
  // change while the cursor stays where it is.
  connect(ui->RichViewEdit, &QTextEdit::cursorPositionChanged, this, &TEmailSenden::showCurrentFormat);
  connect(ui->RichViewEdit, &QTextEdit::currentCharFormatChanged, this, &TEmailSenden::showCurrentFormat);
  connect(m_sender, &MailSender::event, this, &TEmailSenden::smtpEvent);
  connect(m_sender, &MailSender::finished, this, &TEmailSenden::smtpFinished);
}

// Only the ui object needs deleting by hand; child widgets such as the attachment drop-down are
// destroyed by Qt along with the dialog.
TEmailSenden::~TEmailSenden() { delete ui; }

// True from the start of an SMTP run until the sender is no longer busy. BtnSendenClick uses it to
// refuse a second start and done() to refuse closing.
bool TEmailSenden::sending() const { return m_sender->busy(); }

QTextDocument *TEmailSenden::document() const { return ui->RichViewEdit->document(); }

// Created on first use and then kept, so the three address fields share one dialog.
TEmailAdressen *TEmailSenden::addressBook() {
  if (!m_book)
    m_book = new TEmailAdressen(
        QDir(m_session.locations().ProgramDirectory).filePath(QStringLiteral("Mailadresse.inf")),
        m_session.notices(), m_session.files(), this);
  return m_book;
}

// EmailStandard 0 opens this composer modally. Any other value skips the window and passes an
// emptied mail, carrying only the sender from the settings, straight to the mail program.
void TEmailSenden::openFromMainWindow() {
  m_mail.clearMessage();
  const int standard = m_session.settings().Mail.EmailStandard;
  if (standard == 0) {
    if (const QScreen *screen =
            parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen()) {
      // moveCenter() shifts the rectangle without resizing it, so the dialog keeps its size and
      // lands in the middle of the area that task bars leave free.
      QRect area = geometry();
      area.moveCenter(screen->availableGeometry().center());
      setGeometry(area);
    }
    exec();
    return;
  }
  QWidget *window = parentWidget() ? parentWidget()->window() : nullptr;
  // The main window takes no input while the mail program is being called. It must be enabled
  // again below whatever the result, or the application would stay locked.
  if (window)
    window->setEnabled(false);
  m_mail.SenderName = m_session.settings().Mail.EmailVon;
  m_mail.SenderAddress = m_session.settings().Mail.EmailAbsender;
  // A recipient that is no address is refused before the mail program is asked: said here.
  if (SendViaMailProgram(m_session.mailProgram(), m_mail, standard) == MailSendResult::Failed &&
      !m_session.mailProgram().lastError().isEmpty())
    m_session.notices().showNotice(tr("Fehler bei der Übertragung !"), m_session.mailProgram().lastError());
  if (window) {
    window->setEnabled(true);
    window->raise();
    window->activateWindow();
  }
}

void TEmailSenden::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  FormShow();
}

// Works in two parts: the status bar, the buttons and the permission to close are reset on every
// show event, the contents only on the first one after a close. A show event that arrives while
// the composer is still open thus leaves the typed mail alone.
void TEmailSenden::FormShow() {
  // Activation: every show.
  ui->StatusBar->clearMessage();
  ui->BtnSenden->setEnabled(true);
  ui->BtnAbbrechen->setEnabled(true);
  m_closeAllowed = true;
  if (m_shown)
    return;
  m_shown = true;
  const MailSettings &settings = m_session.settings().Mail;
  m_result = MailSendResult::Nothing;
  m_failure.clear();
  for (QLineEdit *field : {ui->EEmailAdresse, ui->EEmailCC, ui->EEmailBCC})
    field->setEnabled(true);
  ui->EEmailVon->setText(settings.EmailVon);
  ui->EEmailAbsender->setText(settings.EmailAbsender);
  // The recipient starts empty, whereas CC, BCC, subject and attachments are taken over from
  // m_mail.
  ui->EEmailAdresse->clear();
  ui->EEmailCC->setText(m_mail.CC);
  ui->EEmailBCC->setText(m_mail.BCC);
  ui->EEmailBetreff->setText(m_mail.Subject);
  rebuildAttachmentField();
  ui->RichViewEdit->clear();
  // The editor was just emptied, so picture names may start again at bild1.png without meeting an
  // older one.
  m_imageCounter = 0;
  ui->CBDirekt->setChecked(settings.EmailStandard == 0);
  ui->CBMapi->setChecked(settings.EmailStandard > 0);
  ui->CFont->setCurrentText(QStringLiteral("Arial"));
  ui->CGroesse->setCurrentText(QStringLiteral("10"));
  QTextCharFormat start;
  start.setFontFamilies({QStringLiteral("Arial")});
  start.setFontPointSize(10);
  // The current format applies to what is typed next, the default font to text without a format of
  // its own. Both are set so that the two kinds look the same.
  ui->RichViewEdit->setCurrentCharFormat(start);
  ui->RichViewEdit->document()->setDefaultFont(start.font());
  if (!m_hiddenEditor)
    m_hiddenEditor = std::make_unique<QTextDocument>();
  ui->EEmailAdresse->setFocus();
}

// Accepting, cancelling, Escape and the window's close button all end up here, so this one check
// keeps the window open during a transmission. Returning before QDialog::done() leaves the dialog
// visible and its state unchanged.
void TEmailSenden::done(int result) {
  if (!m_closeAllowed || sending())
    return; // sending: the window stays until the server has answered
  QDialog::done(result);
  // Lets the next show event fill the fields afresh instead of presenting the previous mail.
  m_shown = false;
  if (m_hiddenEditor)
    m_hiddenEditor.reset();
  // A failure was told while the composer stayed open with the mail.
  if (m_result == MailSendResult::Sent)
    m_session.notices().showNotice(tr("Alles korrekt übertragen !"), {});
}

// Releases the three locks BtnSendenClick set: both buttons and m_closeAllowed. The notice with
// m_failure appears only for the result Failed; other outcomes, such as a cancelled password
// prompt, show in the status bar alone.
void TEmailSenden::keepMailAfterFailure(const QString &status) {
  ui->BtnSenden->setEnabled(true);
  ui->BtnAbbrechen->setEnabled(true);
  m_closeAllowed = true;
  setStatus(status, false);
  if (m_result == MailSendResult::Failed)
    m_session.notices().showNotice(tr("Fehler bei der Übertragung !"), m_failure);
}

void TEmailSenden::BtnAbbrechenClick() { reject(); }

// --- attachments ---

void TEmailSenden::rebuildAttachmentField() {
  // The field shows file names only, joined by ";", so /tmp/x.pdf and /home/y.txt read
  // "x.pdf;y.txt". It is a display: m_mail.Attachments holds the full paths, and changes have to
  // be made there first.
  QStringList names;
  for (const QString &path : std::as_const(m_mail.Attachments))
    names.append(QFileInfo(path).fileName());
  ui->EEmailAnhang->setText(names.join(u';'));
  if (m_tree)
    fillTree();
}

void TEmailSenden::BtnAnhangSuchenClick() {
  const QString path = m_session.files().openFile(tr("Anhang"), m_session.locations().DataDirectory,
                                                  tr("alle Dateien (*.*)|*.*"));
  if (path.isEmpty())
    return;
  // A file picked twice is attached twice, since no check for duplicates is made. An existing tree
  // is not updated here, as treeAuswahl refills it each time the list is opened.
  m_mail.Attachments.append(path);
  const QString name = QFileInfo(path).fileName();
  const QString field = ui->EEmailAnhang->text();
  ui->EEmailAnhang->setText(field.isEmpty() ? name : field + QLatin1Char(';') + name);
}

// Builds the drop-down once and refills it on each call, so it reflects attachments added since it
// was last open.
QTreeWidget *TEmailSenden::treeAuswahl() {
  if (!m_tree) {
    m_attachmentDropDown = new QDialog(this);
    m_attachmentDropDown->setWindowTitle(tr("Anhang"));
    auto *layout = new QVBoxLayout(m_attachmentDropDown);
    layout->setContentsMargins(2, 2, 2, 2);
    m_tree = new QTreeWidget(m_attachmentDropDown);
    m_tree->setObjectName(QStringLiteral("TreeAuswahl"));
    m_tree->setAccessibleName(tr("Anhangliste"));
    m_tree->setHeaderHidden(true);
    // The widget's actions form its context menu, so the one delete action serves both the menu
    // and the Delete key.
    m_tree->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *remove = new QAction(tr("&Löschen"), m_tree);
    remove->setObjectName(QStringLiteral("MLoeschen"));
    remove->setShortcut(QKeySequence::Delete);
    // The Delete key acts only while the tree itself has the focus.
    remove->setShortcutContext(Qt::WidgetShortcut);
    m_tree->addAction(remove);
    layout->addWidget(m_tree);
    connect(remove, &QAction::triggered, this, &TEmailSenden::MLoeschenClick);
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, &TEmailSenden::TreeAuswahlDblClick);
    connect(m_tree, &QTreeWidget::itemActivated, this, &TEmailSenden::TreeAuswahlDblClick);
  }
  fillTree();
  return m_tree;
}

// Children are added in the order of m_mail.Attachments, so child n stands for attachment n.
// MLoeschenClick relies on this, and sorting or filtering the tree would make it remove the wrong
// file.
void TEmailSenden::fillTree() {
  m_tree->clear();
  auto *root = new QTreeWidgetItem(m_tree, QStringList{tr("Anhang")});
  for (const QString &path : std::as_const(m_mail.Attachments)) {
    auto *child = new QTreeWidgetItem(root, QStringList{path});
    child->setData(0, Qt::UserRole, path);
  }
  root->setExpanded(true);
  // The heading is made current, so opening the list and pressing Delete at once removes nothing.
  m_tree->setCurrentItem(root);
}

void TEmailSenden::EEmailAnhangListeClick() {
  treeAuswahl();
  // A dialog is placed in screen coordinates, hence the mapping of the field's lower left corner.
  // The list is as wide as the field but at least 420 pixels: a field of 300 gets 420, one of 600
  // gets 600.
  const QPoint below = ui->EEmailAnhang->mapToGlobal(QPoint(0, ui->EEmailAnhang->height()));
  m_attachmentDropDown->setGeometry(QRect(below, QSize(qMax(ui->EEmailAnhang->width(), 420), 200)));
  m_tree->setFocus();
  m_attachmentDropDown->exec();
}

void TEmailSenden::TreeAuswahlDblClick() {
  const QTreeWidgetItem *item = m_tree ? m_tree->currentItem() : nullptr;
  // Only the heading has no parent, and it stands for no file.
  if (!item || !item->parent())
    return;
  const QString path = item->data(0, Qt::UserRole).toString();
  // A file deleted or moved since it was attached is silently not opened.
  if (QFileInfo(path).isFile())
    RunProgram(m_session.shell(), path);
}

void TEmailSenden::MLoeschenClick() {
  const QTreeWidgetItem *item = m_tree ? m_tree->currentItem() : nullptr;
  if (!item || !item->parent())
    return;
  const QString path = item->data(0, Qt::UserRole).toString();
  if (m_session.notices().askYesNo(tr("Eintrag ´%1´ löschen ?").arg(path), {}) != Notices::Answer::Yes)
    return;
  // Removal goes by position rather than by path, so of two equal paths the selected one goes. The
  // index has to be read before rebuildAttachmentField, because refilling the tree destroys the
  // item.
  const int index = item->parent()->indexOfChild(const_cast<QTreeWidgetItem *>(item));
  if (index >= 0 && index < m_mail.Attachments.size())
    m_mail.Attachments.removeAt(index);
  rebuildAttachmentField();
}

// --- address book ---

void TEmailSenden::takeFromBook(int field) {
  // Opens the address book under the matching field and carries the chosen entry into the mail.
  // Only the main recipient passes on a subject and a mail text; CC and BCC change nothing but
  // their own line.
  QLineEdit *target = field == FieldAdresse ? ui->EEmailAdresse
                      : field == FieldCC    ? ui->EEmailCC
                                            : ui->EEmailBCC;
  if (!target->isEnabled())
    return;
  const auto mode = field == FieldAdresse ? TEmailAdressen::Mode::Single : TEmailAdressen::Mode::List;
  const std::optional<TEmailAdressen::Taken> taken =
      addressBook()->dropDown(mode, target->text(), field == FieldAdresse, target);
  target->setFocus();
  if (!taken)
    return; // closed without taking: the mail stays as it is
  // The text handed back is already complete, including earlier addresses in list mode, so it
  // replaces the field instead of being appended.
  target->setText(taken->targetText);
  if (taken->subjectText)
    ui->EEmailBetreff->setText(*taken->subjectText);
  if (field == FieldAdresse) {
    // Taking a main recipient empties the editor even if the entry has no mail text or its file is
    // gone. What had been typed there before is dropped.
    ui->RichViewEdit->clear();
    if (!taken->mailtext.isEmpty() && QFileInfo(taken->mailtext).isFile())
      loadMailText(taken->mailtext);
  }
}

void TEmailSenden::BtnAdresseListeClick() { takeFromBook(FieldAdresse); }
void TEmailSenden::BtnCCListeClick() { takeFromBook(FieldCC); }
void TEmailSenden::BtnBCCListeClick() { takeFromBook(FieldBCC); }

bool TEmailSenden::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() != QEvent::KeyPress)
    return QDialog::eventFilter(watched, event);
  const auto *key = static_cast<QKeyEvent *>(event);
  if (watched == ui->RichViewEdit) {
    static const QList<int> ends{Qt::Key_Tab,   Qt::Key_Return, Qt::Key_Enter,
                                 Qt::Key_Space, Qt::Key_Comma,  Qt::Key_Semicolon};
    // The text is compared as well as the key code, since keyboard layouts can produce these
    // characters from other keys.
    if (ends.contains(key->key()) || key->text() == QLatin1String(",") || key->text() == QLatin1String(";"))
      linkTypedAddress();
    // The key is passed on, so the separator is inserted after the link has been made and falls
    // into the plain format set for what follows.
    return false;
  }
  // Alt+Down or F4 opens an address field's drop-down, as on a combo box.
  const bool dropDown =
      key->key() == Qt::Key_F4 || (key->key() == Qt::Key_Down && key->modifiers() & Qt::AltModifier);
  if (dropDown) {
    // Besides the editor, only the three address fields have this filter, so whatever is neither
    // EEmailAdresse nor EEmailCC must be EEmailBCC. Returning true keeps the key from the field
    // itself.
    takeFromBook(watched == ui->EEmailAdresse ? FieldAdresse : watched == ui->EEmailCC ? FieldCC : FieldBCC);
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

bool TEmailSenden::linkTypedAddress() {
  QTextCursor cursor = ui->RichViewEdit->textCursor();
  if (cursor.hasSelection())
    return false;
  const QString before = cursor.block().text().left(cursor.positionInBlock());
  // The closing $ ties the match to the cursor, so addresses earlier in the paragraph are not
  // touched again.
  static const QRegularExpression address(QStringLiteral("((?:https?://|ftp://|www\\.)[^\\s<>\"]+)$"),
                                          QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch m = address.match(before);
  if (!m.hasMatch() || cursor.charFormat().isAnchor())
    return false;
  const QString text = m.captured(1);
  QTextCursor word = cursor;
  word.setPosition(cursor.position() - int(text.size()), QTextCursor::KeepAnchor);
  QTextCharFormat link = word.charFormat();
  link.setAnchor(true);
  link.setAnchorHref(
      text.startsWith(QLatin1String("www."), Qt::CaseInsensitive) ? QStringLiteral("http://") + text : text);
  link.setFontUnderline(true);
  link.setForeground(QColor(0, 0, 238));
  word.mergeCharFormat(link);
  // What follows is ordinary text again.
  QTextCharFormat plain = cursor.charFormat();
  plain.setAnchor(false);
  plain.setAnchorHref({});
  plain.setFontUnderline(false);
  plain.clearForeground();
  ui->RichViewEdit->setCurrentCharFormat(plain);
  return true;
}

// --- formatting ---

void TEmailSenden::applyCharFormat(const QTextCharFormat &format) {
  QTextCursor cursor = ui->RichViewEdit->textCursor();
  cursor.mergeCharFormat(format);
  ui->RichViewEdit->mergeCurrentCharFormat(format);
  ui->RichViewEdit->setFocus();
}

void TEmailSenden::showCurrentFormat() {
  const QTextCharFormat format = ui->RichViewEdit->currentCharFormat();
  const QStringList families = format.fontFamilies().toStringList();
  // The combos' signals are blocked while they merely mirror the text at the cursor, so that the
  // display cannot be taken for a choice by the user.
  const QSignalBlocker fontBlock(ui->CFont), sizeBlock(ui->CGroesse);
  if (!families.isEmpty())
    ui->CFont->setCurrentText(families.first());
  // Text without a point size reports 0, and the box then keeps its previous value. Fractions are
  // rounded for display: 11.5 shows as 12.
  if (format.fontPointSize() > 0)
    ui->CGroesse->setCurrentText(QString::number(qRound(format.fontPointSize())));
  // setChecked() does not emit clicked, so updating the buttons does not format any text.
  ui->BtnFett->setChecked(format.fontWeight() >= QFont::Bold);
  ui->BtnKursiv->setChecked(format.fontItalic());
  ui->BtnUnterstrichen->setChecked(format.fontUnderline());
}

// Accepts a name in any letter case but applies the installed spelling, so "arial" becomes
// "Arial". An unknown name only beeps and leaves the text as it is.
void TEmailSenden::CFontApply() {
  const QString name = ui->CFont->currentText().trimmed();
  const QStringList families = QFontDatabase::families();
  const auto known = std::find_if(families.cbegin(), families.cend(), [&](const QString &f) {
    return f.compare(name, Qt::CaseInsensitive) == 0;
  });
  if (known == families.cend()) {
    QApplication::beep();
    return;
  }
  QTextCharFormat format;
  format.setFontFamilies({*known});
  applyCharFormat(format);
}

void TEmailSenden::CGroesseApply() {
  bool ok = false;
  const int size = ui->CGroesse->currentText().trimmed().toInt(&ok);
  // Empty input, zero, negative numbers and fractions such as "9.5" are rejected with a beep
  // before anything is formatted.
  if (!ok || size <= 0) {
    QApplication::beep();
    return;
  }
  QTextCharFormat format;
  format.setFontPointSize(size);
  applyCharFormat(format);
}

void TEmailSenden::BtnSchriftfarbeClick() {
  const QColor colour = QColorDialog::getColor(ui->RichViewEdit->textColor(), this, tr("Schriftfarbe"));
  // The colour dialog returns an invalid colour when it is cancelled.
  if (!colour.isValid())
    return;
  QTextCharFormat format;
  format.setForeground(colour);
  applyCharFormat(format);
}

void TEmailSenden::BtnHintergrundfarbeClick() {
  const QColor colour = QColorDialog::getColor(Qt::yellow, this, tr("Hintergrundfarbe des Textes"));
  if (!colour.isValid())
    return;
  QTextCharFormat format;
  format.setBackground(colour);
  applyCharFormat(format);
}

void TEmailSenden::BtnAbsatzfarbeClick() {
  const QColor colour = QColorDialog::getColor(Qt::white, this, tr("Farbe des Absatzes"));
  if (!colour.isValid())
    return;
  QTextBlockFormat format;
  format.setBackground(colour);
  // The colour belongs to the paragraph rather than to characters, so without a selection the
  // whole paragraph at the cursor changes.
  ui->RichViewEdit->textCursor().mergeBlockFormat(format);
  ui->RichViewEdit->setFocus();
}

void TEmailSenden::BtnFettClick(bool on) {
  QTextCharFormat format;
  format.setFontWeight(on ? QFont::Bold : QFont::Normal);
  applyCharFormat(format);
}

void TEmailSenden::BtnKursivClick(bool on) {
  QTextCharFormat format;
  format.setFontItalic(on);
  applyCharFormat(format);
}

void TEmailSenden::BtnUnterstrichenClick(bool on) {
  QTextCharFormat format;
  format.setFontUnderline(on);
  applyCharFormat(format);
}

void TEmailSenden::BtnEinzugGroesserClick() {
  QTextCursor cursor = ui->RichViewEdit->textCursor();
  QTextBlockFormat format = cursor.blockFormat();
  format.setIndent(format.indent() + IndentStep);
  cursor.setBlockFormat(format);
  ui->RichViewEdit->setFocus();
}

void TEmailSenden::BtnEinzugKleinerClick() {
  QTextCursor cursor = ui->RichViewEdit->textCursor();
  QTextBlockFormat format = cursor.blockFormat();
  // The indent stops at 0: from 2 it goes to 1, from 0 it stays at 0.
  format.setIndent(qMax(0, format.indent() - IndentStep));
  cursor.setBlockFormat(format);
  ui->RichViewEdit->setFocus();
}

void TEmailSenden::BtnEinfuegenClick() {
  ui->RichViewEdit->paste();
  ui->RichViewEdit->setFocus();
}

// The picture is stored in the document under a new name and the text refers to it only by that
// name. It is registered before the insertion so that the reference can be resolved at once. Names
// must stay unique, since reusing one would replace the earlier picture.
QString TEmailSenden::insertImage(const QImage &image) {
  const QString name = QStringLiteral("bild%1.png").arg(++m_imageCounter);
  document()->addResource(QTextDocument::ImageResource, QUrl(name), image);
  QTextImageFormat format;
  format.setName(name);
  format.setWidth(image.width());
  format.setHeight(image.height());
  ui->RichViewEdit->textCursor().insertImage(format);
  return name;
}

void TEmailSenden::BtnBildClick() {
  const QString path = m_session.files().openFile(
      tr("Bild einfügen"), m_session.locations().DataDirectory,
      tr("Bilder (*.png;*.jpg;*.jpeg;*.bmp;*.gif)|*.png;*.jpg;*.jpeg;*.bmp;*.gif"));
  if (path.isEmpty())
    return;
  const QImage image(path);
  if (image.isNull()) {
    m_session.notices().showNotice(tr("Das Bild kann nicht gelesen werden:"), path);
    return;
  }
  insertImage(image);
  ui->RichViewEdit->setFocus();
}

// Replaces the editor's contents with a file, choosing the reader by suffix: rvf, htm or html and
// txt have their own, anything else is tried as RTF. The editor is emptied before the file is
// opened, so after a failure it is blank and the old text is gone.
bool TEmailSenden::loadMailText(const QString &path) {
  QFile file(path);
  ui->RichViewEdit->clear();
  if (!file.open(QIODevice::ReadOnly)) {
    m_session.notices().showNotice(tr("Der Mailtext kann nicht gelesen werden:"), path);
    return false;
  }
  const QByteArray bytes = file.readAll();
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == QLatin1String("rvf")) {
    const std::optional<MailTextFile> text = ReadMailTextFile(bytes);
    if (!text) {
      m_session.notices().showNotice(tr("Der Mailtext hat ein unbekanntes Format:"), path);
      return false;
    }
    // Pictures are registered before the HTML is set, so the names in it can be resolved.
    // Unreadable ones are skipped and the text still loads.
    for (auto it = text->images.cbegin(); it != text->images.cend(); ++it) {
      const QImage image = QImage::fromData(it.value());
      if (!image.isNull())
        document()->addResource(QTextDocument::ImageResource, QUrl(it.key()), image);
    }
    ui->RichViewEdit->setHtml(text->html);
    // Raises the counter past the loaded pictures so that insertImage does not overwrite one:
    // "bild12.png" without its first four characters and its suffix gives 12, and the next picture
    // becomes bild13.png. Names without a number there count as 0 and change nothing.
    for (const ImageAt &image : documentImages(*document()))
      m_imageCounter = qMax(m_imageCounter, image.format.name().mid(4).section(u'.', 0, 0).toInt());
    return true;
  }
  if (suffix == QLatin1String("htm") || suffix == QLatin1String("html")) {
    ui->RichViewEdit->setHtml(QString::fromUtf8(bytes));
    return true;
  }
  if (suffix == QLatin1String("txt")) {
    ui->RichViewEdit->setPlainText(QString::fromUtf8(bytes));
    return true;
  }
  const std::optional<QString> html = RtfToHtml(bytes);
  if (!html) {
    m_session.notices().showNotice(tr("Der Mailtext ist kein RTF-Text:"), path);
    return false;
  }
  ui->RichViewEdit->setHtml(*html);
  return true;
}

void TEmailSenden::BtnOeffnenClick() {
  const QString path = m_session.files().openFile(tr("Öffnen"), m_session.locations().DataDirectory,
                                                  tr("RVF-Text (*.rvf)|*.rvf|Mailtext (*.rtf)|*.rtf|HTML "
                                                     "(*.htm;*.html)|*.htm;*.html|Text (*.txt)|*.txt"));
  if (!path.isEmpty())
    loadMailText(path);
  ui->RichViewEdit->setFocus();
}

void TEmailSenden::BtnSpeichernClick() {
  const QString path = m_session.files().saveFile(
      tr("Speichern unter"), m_session.locations().DataDirectory,
      tr("RVF-Text (*.rvf)|*.rvf|HTML (*.htm;*.html)|*.htm;*.html|Text (*.txt)|*.txt"));
  if (path.isEmpty())
    return;
  QByteArray bytes;
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == QLatin1String("txt")) {
    // In plain text each picture is represented by an object replacement character, which would
    // show up as a stray symbol in the file.
    bytes = document()->toPlainText().remove(QChar::ObjectReplacementCharacter).toUtf8();
  } else if (suffix == QLatin1String("htm") || suffix == QLatin1String("html")) {
    bytes = document()->toHtml().toUtf8();
  } else {
    // toHtml() writes only the names of pictures, so this format stores their data next to the
    // HTML as PNG. A picture used several times is stored once, and one that cannot be encoded is
    // left out.
    MailTextFile text;
    text.html = document()->toHtml();
    for (const ImageAt &image : documentImages(*document())) {
      const QString name = image.format.name();
      if (text.images.contains(name))
        continue;
      QByteArray png;
      QBuffer buffer(&png);
      buffer.open(QIODevice::WriteOnly);
      if (documentImage(*document(), name).save(&buffer, "PNG"))
        text.images.insert(name, png);
    }
    bytes = WriteMailTextFile(text);
  }
  QString error;
  if (!SaveFileAtomically(path, bytes, &error))
    m_session.notices().showNotice(tr("Die Datei kann nicht gespeichert werden:"), error);
  ui->RichViewEdit->setFocus();
}

// --- printing ---

QString TEmailSenden::mailTextHtml() const { return document()->toHtml(); }

void TEmailSenden::BtnFormularClick() {
  // The report object is created by whichever of the two buttons is used first and then shared.
  if (!m_report)
    m_report = new MailReport(m_session.locations().FormsDirectory, m_session.notices(), this);
  m_report->design();
}

void TEmailSenden::BtnDruckenClick() {
  if (!m_report)
    m_report = new MailReport(m_session.locations().FormsDirectory, m_session.notices(), this);
  // The values come from the fields as they stand now, not from m_mail, which is updated only on
  // sending. A mail can therefore be printed before it is sent or complete.
  QMap<QString, QString> values{{QStringLiteral("Absender.Von"), ui->EEmailVon->text()},
                                {QStringLiteral("Absender.eMail"), ui->EEmailAbsender->text()},
                                {QStringLiteral("Adresse.eMail"), ui->EEmailAdresse->text()},
                                {QStringLiteral("Adresse.CC"), ui->EEmailCC->text()},
                                {QStringLiteral("Adresse.BCC"), ui->EEmailBCC->text()},
                                {QStringLiteral("Betreff"), ui->EEmailBetreff->text()},
                                {QStringLiteral("Anhang"), ui->EEmailAnhang->text()},
                                {QStringLiteral("Text"), MailReport::bodyOf(mailTextHtml())}};
  m_report->print(values, document());
}

// --- sending ---

void TEmailSenden::CBDirektClick(bool checked) {
  // Selecting one way of sending clears the other. The clicked box is then set to the state it was
  // clicked into.
  ui->CBMapi->setChecked(false);
  ui->CBDirekt->setChecked(checked);
}

void TEmailSenden::CBMapiClick(bool checked) {
  ui->CBDirekt->setChecked(false);
  ui->CBMapi->setChecked(checked);
}

void TEmailSenden::setStatus(const QString &text, bool alsoMain) {
  // Progress goes to the own status bar only while the composer is visible; the mainStatus signal
  // is emitted regardless of that.
  if (isVisible())
    ui->StatusBar->showMessage(text);
  if (alsoMain)
    emit mainStatus(text);
}

void TEmailSenden::BtnSendenClick() {
  if (sending())
    return;
  // The result of an earlier attempt is cleared first. smtpFinished would otherwise keep an old
  // Failed and report a repeated, successful sending as a failure.
  m_result = MailSendResult::Nothing;
  m_failure.clear();
  m_mail.SenderName = ui->EEmailVon->text();
  m_mail.SenderAddress = ui->EEmailAbsender->text().trimmed();
  if (m_mail.SenderAddress.isEmpty()) {
    m_session.notices().showNotice(tr("Bitte tragen Sie Ihre email-Adresse ein !"), {});
    // Both address checks return before anything is locked, so the window stays usable without
    // further clean-up.
    return;
  }
  if (ui->EEmailAdresse->isEnabled() && ui->EEmailAdresse->text().trimmed().isEmpty()) {
    m_session.notices().showNotice(tr("Bitte tragen Sie eine email-Adresse ein !"), {});
    return;
  }
  // From here on the window is locked, and each way out must either close it or go through
  // keepMailAfterFailure.
  ui->BtnSenden->setEnabled(false);
  ui->BtnAbbrechen->setEnabled(false);
  m_closeAllowed = false;
  m_mail.To = ui->EEmailAdresse->text();
  m_mail.CC = ui->EEmailCC->text();
  m_mail.BCC = ui->EEmailBCC->text();
  m_mail.Subject = ui->EEmailBetreff->text();
  if (!m_hiddenEditor)
    m_hiddenEditor = std::make_unique<QTextDocument>();
  // Sending works on a copy, because sendDirect renames the pictures in it. The editor keeps its
  // own names and can be sent again after a failure.
  m_hiddenEditor.reset(document()->clone());
  // CBDirekt alone decides; with neither box checked the mail program is used.
  if (ui->CBDirekt->isChecked())
    sendDirect();
  else
    sendViaMailProgram();
}

// Writes the pictures to the temporary directory, points the cloned text at those files, and
// starts the SMTP run. When the start succeeds the method returns while the mail is still on its
// way, and smtpFinished does the rest.
void TEmailSenden::sendDirect() {
  const QString temp = m_session.locations().TempDirectory;
  QDir().mkpath(temp);
  // Pictures left over from an interrupted run would go out with this mail.
  RemoveNumberedPictures(temp);
  QTextDocument &doc = *m_hiddenEditor;
  doc.setMetaInformation(QTextDocument::DocumentTitle, QStringLiteral("eMail"));
  int number = 0;
  QHash<QString, QString> written; // the editor's picture name -> PicN.jpg
  // The list is complete before the loop changes anything, and changing a format moves no text, so
  // the stored positions stay valid. If bild1.png occurs twice and bild2.png once, two files are
  // written: both uses of the first point to Pic1.jpg, the other to Pic2.jpg.
  for (const ImageAt &image : documentImages(doc)) {
    const QString name = image.format.name();
    if (!written.contains(name)) {
      const QString pic = QStringLiteral("Pic%1.jpg").arg(number + 1);
      // The picture is looked up in the editor's document; the clone supplies only the position
      // and the name.
      QImage picture = documentImage(*document(), name);
      if (picture.isNull() ||
          !picture.convertToFormat(QImage::Format_RGB32).save(QDir(temp).filePath(pic), "JPG"))
        continue;
      ++number;
      written.insert(name, pic);
    }
    QTextCursor cursor(&doc);
    // The selection spans exactly the one character that represents the picture, so neighbouring
    // text keeps its format.
    cursor.setPosition(image.position);
    cursor.setPosition(image.position + 1, QTextCursor::KeepAnchor);
    QTextImageFormat renamed = image.format;
    renamed.setName(written.value(name));
    cursor.setCharFormat(renamed);
  }
  // Taken only after the loop, so that the HTML contains the new picture names.
  m_mail.Body = doc.toHtml().split(u'\n');

  // A local copy: the password entered below goes into this run and not into the session's
  // settings.
  MailSettings settings = m_session.settings().Mail;
  if (settings.EmailAuthent && settings.EmailKennung.isEmpty()) {
    // No password kept (no secret store on this desktop): asked for this mail only.
    bool ok = false;
    settings.EmailKennung = QInputDialog::getText(
        this, tr("Kennwort"),
        tr("Kennwort für %1 am Mailserver %2:").arg(settings.EmailKontoname, settings.EmailHost),
        QLineEdit::Password, {}, &ok);
    // Only cancelling stops the mail; an empty password that is confirmed goes on to the server.
    // m_result is still Nothing here, so the status line appears without an error notice.
    if (!ok) {
      RemoveNumberedPictures(temp);
      m_mail.Body.clear();
      keepMailAfterFailure(tr("Ohne Kennwort wurde nichts gesendet."));
      return;
    }
  }
  SmtpRun run = PrepareSmtpRun(m_mail, settings, temp, m_session.clock().now());
  // The sender is not started when the preparation reported an error. Both failures are passed to
  // smtpFinished, so that they get the same clean-up and message as one reported by the server.
  if (!run.error.isEmpty() || !m_sender->start(run)) {
    smtpFinished(SmtpOutcome{false, false, run.error.isEmpty() ? tr("Fehler beim Senden.") : run.error});
    return;
  }
}

// Only reports progress. The outcome is settled in smtpFinished, even after a refused recipient.
void TEmailSenden::smtpEvent(SmtpEvent event) {
  switch (event) {
  case SmtpEvent::Connecting:
    setStatus(tr("Verbindung zu %1 wird hergestellt ...").arg(m_session.settings().Mail.EmailHost), false);
    break;
  case SmtpEvent::Connected:
    setStatus(tr("Bitte warten, Nachricht wird versendet !"), false);
    break;
  case SmtpEvent::SendingStarts:
    setStatus(tr("Bitte warten, Nachricht wird versendet !"), true);
    break;
  case SmtpEvent::SendingEnds:
    setStatus(tr("eMail wurde gesendet !"), true);
    break;
  case SmtpEvent::RecipientRefused:
    setStatus(tr("eMail konnte nicht gesendet werden !"), true);
    break;
  }
}

// Moves m_result from Nothing to Sent or Failed; a Failed already recorded is not overwritten by a
// later success. The body and the temporary pictures are removed in either case, as sendDirect
// creates them anew for each attempt.
void TEmailSenden::smtpFinished(const SmtpOutcome &outcome) {
  if (outcome.sent && m_result != MailSendResult::Failed)
    m_result = MailSendResult::Sent;
  if (m_result == MailSendResult::Nothing) {
    m_result = MailSendResult::Failed;
    m_failure = outcome.error;
  }
  m_mail.Body.clear();
  RemoveNumberedPictures(m_session.locations().TempDirectory);
  if (m_result == MailSendResult::Sent) {
    if (isVisible()) {
      m_closeAllowed = true;
      // Closing passes through done(), which refuses while the sender is busy. The sender must
      // therefore have dropped its busy state before it emits finished, or the window would stay
      // open.
      accept();
    }
    return;
  }
  // Not sent: everything typed stays, to be sent again once the cause is mended.
  keepMailAfterFailure(tr("eMail konnte nicht gesendet werden !"));
}

void TEmailSenden::sendViaMailProgram() {
  // The mail program receives plain text as a list of lines, without formatting and without the
  // characters that represent pictures.
  m_mail.Body = m_hiddenEditor->toPlainText().remove(QChar::ObjectReplacementCharacter).split(u'\n');
  QWidget *window = parentWidget() ? parentWidget()->window() : nullptr;
  // The composer and the main window are disabled while the mail program is called, which prevents
  // a second click on send. Both are enabled again before the result is looked at, so a failure
  // leaves a usable window.
  setEnabled(false);
  if (window)
    window->setEnabled(false);
  m_result = SendViaMailProgram(m_session.mailProgram(), m_mail, m_session.settings().Mail.EmailStandard);
  m_failure = m_result == MailSendResult::Failed ? m_session.mailProgram().lastError() : QString();
  if (window)
    window->setEnabled(true);
  setEnabled(true);
  if (window) {
    window->raise();
    window->activateWindow();
  }
  if (m_result != MailSendResult::Sent) {
    // Nothing reached a mail program, or it failed: the mail stays here.
    keepMailAfterFailure(m_result == MailSendResult::Failed
                             ? tr("eMail konnte nicht gesendet werden !")
                             : tr("Kein Mailprogramm hat die eMail übernommen."));
    raise();
    activateWindow();
    return;
  }
  // The lock set by BtnSendenClick has to be released first, otherwise done() would refuse to
  // close.
  m_closeAllowed = true;
  accept();
}
