#pragma once

#include "mail/mail_form.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <memory>

class Notices;
class PrintPreview;
class QPagedPaintDevice;
class QTextDocument;
class QWidget;

// The mail form in place of a report library: the layout Email.crd in the forms folder, its
// editor, and the print run with preview (printer or PDF through Qt's print dialog).
class MailReport : public QObject {
  Q_OBJECT
public:
  MailReport(QString formsDirectory, Notices &notices, QWidget *parent);
  ~MailReport() override;

  QString formPath() const;
  // "Seite einrichten": the layout editor; a missing Email.crd is made from the standard card.
  void design();
  // "eMail Drucken": one record with these values, shown in the print preview, from which the
  // user prints or writes a PDF. `pictures` supplies the images the "Text" value names.
  void print(const QMap<QString, QString> &values, const QTextDocument *pictures);
  // The filled page laid out on `printer` (a printer or a PDF); false (with a notice) when the
  // layout is missing or damaged.
  bool render(QPagedPaintDevice &printer, const QMap<QString, QString> &values,
              const QTextDocument *pictures);
  // The body of an HTML document, for placing rich text inside the layout.
  static QString bodyOf(const QString &html);

private:
  std::optional<MailForm> loadForm(bool quiet);
  // The preview from the print module; null (with a notice) when the module is missing or broken.
  PrintPreview *printPreview();
  void renderForm(QPagedPaintDevice &printer, const MailForm &form, const QMap<QString, QString> &values,
                  const QTextDocument *pictures);
  QString m_formsDirectory;
  Notices &m_notices;
  QWidget *m_parent;
  std::unique_ptr<PrintPreview> m_preview;
};
