/*
 * Fills the mail form with a mail's values and lays the result out on a printer or in the preview,
 * and lets the user edit the form. The form is read from its file for each print, so a saved edit
 * counts from the next one. Printing, rendering and the editor's sample preview all end in
 * renderForm. The preview object is fetched from its module when first needed and then kept.
 */
#include "mail/ui/mail_report.h"

#include "app/atomic_file.h"
#include "app/back_end_module.h"
#include "app/notices.h"
#include "mail/ui/print_preview.h"
#include "mail/ui/tformular_designer.h"

#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QUrl>

MailReport::MailReport(QString formsDirectory, Notices &notices, QWidget *parent)
    : QObject(parent), m_formsDirectory(std::move(formsDirectory)), m_notices(notices), m_parent(parent) {}

// Defined here because the unique_ptr needs the complete PrintPreview to delete it, and the header
// only declares that class.
MailReport::~MailReport() = default;

QString MailReport::formPath() const {
  return QDir(m_formsDirectory).filePath(QString::fromLatin1(MailFormFileName));
}

// The match is greedy and spans lines, so it runs to the last </body>. Text without a body element
// comes back whole.
QString MailReport::bodyOf(const QString &html) {
  static const QRegularExpression body(QStringLiteral("<body[^>]*>(.*)</body>"),
                                       QRegularExpression::DotMatchesEverythingOption |
                                           QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch m = body.match(html);
  return m.hasMatch() ? m.captured(1) : html;
}

// Missing, unreadable and damaged files each have their own notice. With quiet the notices are
// left out and the result is the same.
std::optional<MailForm> MailReport::loadForm(bool quiet) {
  QFile file(formPath());
  if (!file.exists()) {
    if (!quiet)
      m_notices.showNotice(tr("Das Druckformular fehlt:"), formPath());
    return std::nullopt;
  }
  if (!file.open(QIODevice::ReadOnly)) {
    if (!quiet)
      m_notices.showNotice(tr("Das Druckformular kann nicht gelesen werden:"), formPath());
    return std::nullopt;
  }
  std::optional<MailForm> form = ReadMailForm(file.readAll());
  if (!form && !quiet)
    m_notices.showNotice(tr("Das Druckformular ist beschädigt:"), formPath());
  return form;
}

void MailReport::design() {
  std::optional<MailForm> form;
  if (!QFile::exists(formPath())) {
    form = DefaultMailForm();
  } else {
    // loadForm has already told the user what is wrong; the question follows so that a damaged
    // file is replaced only after a Yes.
    form = loadForm(false);
    if (!form) {
      if (m_notices.askYesNo(tr("Das Druckformular neu anlegen ?"), formPath()) != Notices::Answer::Yes)
        return;
      form = DefaultMailForm();
    }
  }
  TFormularDesigner designer(m_parent);
  designer.setForm(*form);
  // The preview shows the form as it stands in the editor, saved or not, with sample values and no
  // pictures. The paint function refers to locals, so it may be called only until show returns.
  designer.preview = [this](const MailForm &shown) {
    if (PrintPreview *preview = printPreview())
      preview->show(m_parent, tr("Formular eMail"), tr("drucke eMail"), false,
                    [&](QPagedPaintDevice &page) { renderForm(page, shown, MailFormSamples(), nullptr); });
  };
  if (designer.exec() != QDialog::Accepted)
    return;
  // The folder may not exist yet when the first form is saved.
  QDir().mkpath(m_formsDirectory);
  QString error;
  if (!SaveFileAtomically(formPath(), WriteMailForm(designer.form()), &error))
    m_notices.showNotice(tr("Das Druckformular kann nicht gespeichert werden:"), error);
}

void MailReport::renderForm(QPagedPaintDevice &printer, const MailForm &form,
                            const QMap<QString, QString> &values, const QTextDocument *pictures) {
  printer.setPageOrientation(form.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  // The four values are left, top, right and bottom, in millimetres.
  printer.setPageMargins(QMarginsF(form.margins[0], form.margins[1], form.margins[2], form.margins[3]),
                         QPageLayout::Millimeter);
  QTextDocument page;
  if (pictures) {
    // The mail text's pictures under the names its HTML uses.
    for (QTextBlock block = pictures->begin(); block.isValid(); block = block.next())
      for (auto it = block.begin(); !it.atEnd(); ++it)
        if (it.fragment().charFormat().isImageFormat()) {
          // The name is the key in both documents: an image in the filled HTML is found only if
          // its resource is registered under the same name.
          const QString name = it.fragment().charFormat().toImageFormat().name();
          page.addResource(QTextDocument::ImageResource, QUrl(name),
                           pictures->resource(QTextDocument::ImageResource, QUrl(name)));
        }
  }
  page.setHtml(FillMailForm(form.layout, values));
  page.print(&printer);
}

bool MailReport::render(QPagedPaintDevice &printer, const QMap<QString, QString> &values,
                        const QTextDocument *pictures) {
  // Without a usable form the printer is left untouched.
  const std::optional<MailForm> form = loadForm(false);
  if (!form)
    return false;
  renderForm(printer, *form, values, pictures);
  return true;
}

void MailReport::print(const QMap<QString, QString> &values, const QTextDocument *pictures) {
  // The form is loaded first, so a missing one is reported before the print module is needed.
  const std::optional<MailForm> form = loadForm(false);
  if (!form)
    return;
  if (PrintPreview *preview = printPreview())
    preview->show(m_parent, tr("drucke eMail"), tr("drucke eMail"), true,
                  [&](QPagedPaintDevice &page) { renderForm(page, *form, values, pictures); });
}

PrintPreview *MailReport::printPreview() {
  if (!m_preview) {
    QString reason;
    m_preview = MakeFromModule<PrintPreview>(QString::fromLatin1(PrintModuleFile), PrintModuleEntry, &reason);
    // The pointer stays null after a failure, so the next call tries the module again and repeats
    // the notice.
    if (!m_preview) {
      // The reason starts a sentence here, hence the capital and the full stop; an empty one has
      // no first letter to change.
      if (!reason.isEmpty())
        reason[0] = reason[0].toUpper();
      m_notices.showNotice(tr("Drucken nicht möglich:"), reason + QLatin1Char('.'));
    }
  }
  return m_preview.get();
}
