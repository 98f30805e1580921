// The mail form: the layout file made by "Seite einrichten", and the print run checked in the
// PDF it writes (read back with pdftotext).
#include "app/back_end_module.h"
#include "mail/mail_form.h"
#include "mail/ui/mail_report.h"
#include "mail/ui/print_preview.h"
#include "mail/ui/tformular_designer.h"
#include "scripted_notices.h"

#include <QApplication>
#include <QFile>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QWidget>

namespace {
// Follows a mail layout from the designer to paper: design() creates or keeps the layout file,
// render() fills it with values() and writes a PDF, and the text of that PDF is compared with the
// values. The tests share the forms() directory and the recorded notices. Qt Test runs them in the
// order of declaration, and the first one needs a directory without a layout, so it has to stay
// ahead of the tests that write one.
QString pdfText(const QString &pdf) {
  QProcess p;
  p.start("pdftotext", {"-layout", pdf, "-"});
  p.waitForFinished(30000);
  return QString::fromUtf8(p.readAllStandardOutput());
}
// Answers the next modal dialog with `accept`.
void answerNextDialog(bool accept) {
  // Must be called before the code that opens the dialog, since that call blocks. The timer fires
  // once the dialog's own event loop runs, when the dialog is the active modal widget. Without a
  // modal dialog at that moment nothing is answered.
  QTimer::singleShot(0, [accept] {
    auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
    if (dialog)
      accept ? dialog->accept() : dialog->reject();
  });
}
} // namespace

class TestMailReport : public QObject {
  Q_OBJECT
  QTemporaryDir m_dir;
  // Collects the notices of all tests in this class, which is why the checks look at the last one
  // only.
  ScriptedNotices m_notices;
  QWidget m_parent;

  QString forms() const { return m_dir.filePath("Formulare"); }

  // The keys are the names that stand between "{{" and "}}" in the layout. The subject holds angle
  // brackets as plain text, Text holds real HTML, and CC is empty, so the PDF shows how each kind
  // is treated.
  QMap<QString, QString> values() const {
    return {{"Absender.Von", "Techniker"},   {"Absender.eMail", "t@x.de"},
            {"Adresse.eMail", "kunde@x.de"}, {"Adresse.CC", ""},
            {"Adresse.BCC", "chef@x.de"},    {"Betreff", "Störung <Bahn 3>"},
            {"Anhang", "a.txt;b.pdf"},       {"Text", "<p>Der <b>Kegel</b> 9 klemmt.</p>"}};
  }

private slots:
  void designingCreatesTheMissingLayout() {
    MailReport report(forms(), m_notices, &m_parent);
    QVERIFY(!QFile::exists(report.formPath()));
    answerNextDialog(true);
    report.design();
    QFile file(report.formPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const std::optional<MailForm> form = ReadMailForm(file.readAll());
    QVERIFY(form);
    // Every known variable must have its placeholder in the new layout, or its value could never
    // be printed.
    for (const MailFormVariable &v : MailFormVariables())
      QVERIFY2(form->layout.contains("{{" + v.name + "}}"), qPrintable(v.name));
    // Cancelled: the file stays as it was.
    const QByteArray before = [&] {
      QFile f(report.formPath());
      f.open(QIODevice::ReadOnly);
      return f.readAll();
    }();
    // The second run finds a layout and is rejected; the bytes taken before must then still be in
    // the file.
    answerNextDialog(false);
    report.design();
    QFile again(report.formPath());
    QVERIFY(again.open(QIODevice::ReadOnly));
    QCOMPARE(again.readAll(), before);
  }

  void printedRecordInThePdf() {
    MailReport report(forms(), m_notices, &m_parent);
    // QFile::open() creates no directories; mkpath() also succeeds when the directory is already
    // there.
    QDir().mkpath(forms());
    QFile file(report.formPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(WriteMailForm(DefaultMailForm()));
    file.close();
    const QString pdf = m_dir.filePath("mail.pdf");
    QPdfWriter printer(pdf);
    QVERIFY(report.render(printer, values(), nullptr));
    // The writer still exists here, so the PDF must be complete when render() returns.
    const QString text = pdfText(pdf);
    // "<Bahn 3>" has to keep its brackets, while the tags around "Kegel" have to vanish into
    // formatting.
    for (const QString &expected : QStringList{"Techniker <t@x.de>", "kunde@x.de", "chef@x.de", "Störung <Bahn 3>",
                                    "a.txt;b.pdf", "Der Kegel 9 klemmt."})
      QVERIFY2(text.contains(expected), qPrintable(expected + " in\n" + text));
    // A placeholder that was not replaced would show its braces.
    QVERIFY(!text.contains("{{"));
    // The empty CC is an empty text after its caption.
    QVERIFY2(text.contains(QRegularExpression("CC:\\s*\\n")), qPrintable(text));
  }

  void missingOrDamagedLayoutIsReported() {
    // A directory of its own, because forms() may already hold a layout from another test.
    QTemporaryDir other;
    MailReport report(other.path(), m_notices, &m_parent);
    QPdfWriter printer(other.filePath("x.pdf"));
    QVERIFY(!report.render(printer, values(), nullptr));
    QCOMPARE(m_notices.shown.last().line1, QStringLiteral("Das Druckformular fehlt:"));
    QFile file(report.formPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Now the file exists but is no mail form, which must give a different notice from the absent
    // file.
    file.write("List & Label binary");
    file.close();
    QVERIFY(!report.render(printer, values(), nullptr));
    QCOMPARE(m_notices.shown.last().line1, QStringLiteral("Das Druckformular ist beschädigt:"));
  }

  // The print preview comes from its module: without it, printing says why and shows nothing.
  void printingWithoutItsModuleIsReported() {
    QDir().mkpath(forms());
    MailReport report(forms(), m_notices, &m_parent);
    QFile file(report.formPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(WriteMailForm(DefaultMailForm()));
    file.close();
    QTemporaryDir noModules;
    // The module location is shared by the whole process. The layout was written first, so that
    // the absent module is the only reason left for the failure.
    BackEndModules::setLocation({noModules.path(), true});
    report.print(values(), nullptr);
    // Reset before the checks: a failing QCOMPARE returns at once and would leave the empty
    // location to later tests.
    BackEndModules::setLocation({});
    QCOMPARE(m_notices.shown.last().line1, QStringLiteral("Drucken nicht möglich:"));
    QCOMPARE(m_notices.shown.last().line2,
             QStringLiteral("Die Bibliothek %1/%2 fehlt.").arg(noModules.path(), PrintModuleFile));
    QVERIFY(!QApplication::activeModalWidget());
  }

  void designerEditsTheLayout() {
    TFormularDesigner designer;
    MailForm form = DefaultMailForm();
    form.margins[2] = 33;
    designer.setForm(form);
    QCOMPARE(designer.windowTitle(), QStringLiteral("Formular eMail"));
    designer.BtnVariableClick(); // the first variable in sorted order
    const MailForm edited = designer.form();
    QCOMPARE(edited.margins[2], 33.0);
    // The default layout holds this placeholder once and the button inserts it once more, hence
    // two.
    QCOMPARE(edited.layout.count("{{Absender.eMail}}"), 2);
  }
};

// The class has a QWidget member, so a full QApplication is needed.
QTEST_MAIN(TestMailReport)
#include "tst_mail_report.moc"
