/*
 * Edits a mail form on copies: setForm spreads a MailForm over the widgets, and form() builds a
 * new MailForm from whatever the widgets hold at that moment. The form passed in is never changed,
 * and save and cancel only end the dialog with accept or reject, so the result has to be fetched
 * with form(). The preview button passes the same kind of snapshot to the preview callback while
 * the dialog stays open. The title has no widget here and travels through m_title.
 */
#include "mail/ui/tformular_designer.h"

#include "ui_tformular_designer.h"

#include <QTextCharFormat>

TFormularDesigner::TFormularDesigner(QWidget *parent) : QDialog(parent), ui(new Ui::TFormularDesigner) {
  ui->setupUi(this);
  QStringList names;
  for (const MailFormVariable &v : MailFormVariables())
    names.append(v.name);
  names.sort(Qt::CaseInsensitive);
  ui->LVariablen->addItems(names);
  // Gives BtnVariableClick a current item from the start, so the button works before the user has
  // touched the list.
  ui->LVariablen->setCurrentRow(0);
  connect(ui->BtnVariable, &QPushButton::clicked, this, &TFormularDesigner::BtnVariableClick);
  connect(ui->LVariablen, &QListWidget::itemActivated, this, &TFormularDesigner::BtnVariableClick);
  connect(ui->BtnVorschau, &QPushButton::clicked, this, &TFormularDesigner::BtnVorschauClick);
  connect(ui->BtnSpeichern, &QPushButton::clicked, this, &QDialog::accept);
  connect(ui->BtnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
  // The format buttons listen to clicked, not toggled: the setChecked calls that follow the caret
  // emit only toggled, so showing a format never writes it back into the text.
  connect(ui->BtnFett, &QToolButton::clicked, this, [this](bool on) {
    // Only the weight is set in this format, so merging leaves the selection's other attributes as
    // they are.
    QTextCharFormat f;
    f.setFontWeight(on ? QFont::Bold : QFont::Normal);
    ui->ELayout->mergeCurrentCharFormat(f);
    ui->ELayout->setFocus();
  });
  connect(ui->BtnKursiv, &QToolButton::clicked, this, [this](bool on) {
    QTextCharFormat f;
    f.setFontItalic(on);
    ui->ELayout->mergeCurrentCharFormat(f);
    ui->ELayout->setFocus();
  });
  connect(ui->BtnUnterstrichen, &QToolButton::clicked, this, [this](bool on) {
    QTextCharFormat f;
    f.setFontUnderline(on);
    ui->ELayout->mergeCurrentCharFormat(f);
    ui->ELayout->setFocus();
  });
  connect(ui->ELayout, &QTextEdit::currentCharFormatChanged, this, [this](const QTextCharFormat &f) {
    // Weights above Bold also show the button as pressed.
    ui->BtnFett->setChecked(f.fontWeight() >= QFont::Bold);
    ui->BtnKursiv->setChecked(f.fontItalic());
    ui->BtnUnterstrichen->setChecked(f.fontUnderline());
  });
}

TFormularDesigner::~TFormularDesigner() { delete ui; }

void TFormularDesigner::setForm(const MailForm &form) {
  m_title = form.title;
  ui->ELayout->setHtml(form.layout);
  ui->ERandLinks->setValue(form.margins[0]);
  ui->ERandOben->setValue(form.margins[1]);
  ui->ERandRechts->setValue(form.margins[2]);
  ui->ERandUnten->setValue(form.margins[3]);
  ui->CBQuerformat->setChecked(form.landscape);
}

MailForm TFormularDesigner::form() const {
  MailForm form;
  // Without a title from setForm, the default title of a new MailForm stays.
  form.title = m_title.isEmpty() ? form.title : m_title;
  form.layout = ui->ELayout->toHtml();
  form.margins[0] = ui->ERandLinks->value();
  form.margins[1] = ui->ERandOben->value();
  form.margins[2] = ui->ERandRechts->value();
  form.margins[3] = ui->ERandUnten->value();
  form.landscape = ui->CBQuerformat->isChecked();
  return form;
}

void TFormularDesigner::BtnVariableClick() {
  const QListWidgetItem *item = ui->LVariablen->currentItem();
  if (!item)
    return;
  // A selected variable X is inserted as {{X}} at the caret and replaces any selected text.
  ui->ELayout->textCursor().insertText(QStringLiteral("{{") + item->text() + QStringLiteral("}}"));
  ui->ELayout->setFocus();
}

void TFormularDesigner::BtnVorschauClick() {
  if (preview)
    preview(form());
}
