// The back-end modules loaded at first use: each one in the build loads with all its symbols and
// makes its interface object; a missing, foreign or damaged module makes its feature fail with a
// German message instead of taking the program down.
#include "app/back_end_module.h"
#include "app/desktop_secret_store.h"
#include "mail/smtp_client.h"
#include "mail/smtp_transport.h"
#include "mail/ui/print_preview.h"
#include "monitor/spreadsheet.h"
#include "monitor/xlsx_back_end.h"
#include "timesync/system_clock_setter.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
struct Module {
  const char *file;
  const char *entry;
};
const Module Modules[] = {{SmtpModuleFile, SmtpModuleEntry},
                          {SecretModuleFile, SecretModuleEntry},
                          {XlsxModuleFile, XlsxModuleEntry},
                          {TimedatedModuleFile, TimedatedModuleEntry},
                          {PrintModuleFile, PrintModuleEntry}};

SheetTable smallTable() {
  SheetTable table;
  table.captions = {QStringLiteral("Zeit"), QStringLiteral("Daten")};
  table.rows = 1;
  table.cell = [](int, int c) { return c == 0 ? QStringLiteral("12:00") : QStringLiteral("01 02"); };
  return table;
}
} // namespace

class TestBackEndModules : public QObject {
  Q_OBJECT
  QTemporaryDir m_empty;

private slots:
  void cleanup() { BackEndModules::setLocation({}); }

  void everyModuleOfTheBuildLoads() {
    for (const Module &m : Modules) {
      QString reason;
      void *entry = BackEndModules::entryPoint(QString::fromLatin1(m.file), m.entry, &reason);
      QVERIFY2(entry != nullptr, qPrintable(QString::fromLatin1(m.file) + ": " + reason));
    }
    // The real back ends behind the features.
    QString reason;
    QVERIFY(MakeFromModule<SmtpTransport>(QString::fromLatin1(SmtpModuleFile), SmtpModuleEntry, &reason));
    QVERIFY(LoadXlsxBackEnd(QStringLiteral("x"), &reason));
    QVERIFY(!BackEndModules::location().plainNameFallback);
  }

  // Missing, not loadable, or a library without the expected entry point.
  void brokenModulesAreNamed_data() {
    QTest::addColumn<QByteArray>("content"); // empty: no file at all
    QTest::addColumn<QString>("expected");
    QTest::newRow("missing") << QByteArray() << "die Bibliothek %1 fehlt";
    QTest::newRow("damaged") << QByteArray("not an ELF file") << "die Bibliothek %1 lässt sich nicht laden (";
    QTest::newRow("foreign") << QByteArray("secret") << "die Bibliothek %1 passt nicht zu diesem Programm";
  }
  void brokenModulesAreNamed() {
    QFETCH(QByteArray, content);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromLatin1(SmtpModuleFile));
    if (content == "secret") // a real module under the wrong name: loads, but lacks the entry point
      QVERIFY(QFile::copy(BackEndModules::location().directory + "/" + SecretModuleFile, path));
    else if (!content.isEmpty()) {
      QFile file(path);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(content);
    }
    BackEndModules::setLocation({dir.path(), true});
    QString reason;
    QVERIFY(!BackEndModules::entryPoint(QString::fromLatin1(SmtpModuleFile), SmtpModuleEntry, &reason));
    QVERIFY2(reason.startsWith(expected.arg(path)), qPrintable(reason));
  }

  // Each feature reports the failure in its own way and goes on.
  void featuresFailCleanlyWithoutTheirModules() {
    BackEndModules::setLocation({m_empty.path(), true});
    const QString missing = QStringLiteral("die Bibliothek %1/%2 fehlt");

    SmtpAccount account;
    account.host = QStringLiteral("127.0.0.1");
    const SmtpOutcome outcome = SendSmtp(account, QStringLiteral("a@example.org"),
                                         {QStringLiteral("b@example.org")}, "Subject: x\r\n\r\nx\r\n");
    QVERIFY(!outcome.sent);
    QCOMPARE(outcome.error,
             "Mailversand nicht möglich: " + missing.arg(m_empty.path(), SmtpModuleFile) + ".");

    QTemporaryDir files;
    QString error;
    const QString xlsx = files.filePath("log.xlsx");
    QVERIFY(!ExportSpreadsheet(xlsx, smallTable(), &error));
    QCOMPARE(error, "Speichern als Excel-Arbeitsmappe (.xlsx) nicht möglich: " +
                        missing.arg(m_empty.path(), XlsxModuleFile) + ".");
    QVERIFY(!QFile::exists(xlsx));
    // The .xls export needs no module.
    QVERIFY2(ExportSpreadsheet(files.filePath("log.xls"), smallTable(), &error), qPrintable(error));

    BackEndModules::setLocation({});
    QVERIFY2(ExportSpreadsheet(xlsx, smallTable(), &error), qPrintable(error));
    BackEndModules::setLocation({m_empty.path(), true});
    std::vector<QStringList> rows;
    QVERIFY(!ImportSpreadsheetBlock(xlsx, rows, &error));
    QVERIFY2(error.startsWith("Lesen der Excel-Arbeitsmappe (.xlsx) nicht möglich: die Bibliothek"),
             qPrintable(error));

    DesktopSecretStore secrets;
    QVERIFY(!secrets.available());
    QVERIFY(!secrets.lookup(QString::fromLatin1(MailPasswordKey)));
    QVERIFY(!secrets.store(QString::fromLatin1(MailPasswordKey), QStringLiteral("geheim")));
  }

  // With the module back, the same files work: the loader does not remember a failure.
  void aModuleInstalledLaterIsFound() {
    BackEndModules::setLocation({m_empty.path(), true});
    QString error;
    QVERIFY(!LoadXlsxBackEnd(QStringLiteral("x"), &error));
    BackEndModules::setLocation({});
    QVERIFY2(LoadXlsxBackEnd(QStringLiteral("x"), &error), qPrintable(error));
  }
};

QTEST_GUILESS_MAIN(TestBackEndModules)
#include "tst_back_end_modules.moc"
