// The mail password: kept in the desktop's secret store, moved there from older files, never
// written to Tavrin.inf.
#include "app/secret_store.h"
#include "app/settings.h"
#include "session_fixture.h"

#include <QTest>

namespace {
QByteArray settingsWith(const QString &password) {
  return "[email]\r\nEmailHost=mail.x.de\r\nEmailKennung=" + ScrambleText(password).toUtf8() + "\r\n";
}
QByteArray fileOf(SessionFixture &f) {
  QFile file(f.session->locations().settingsFile());
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class TestMailPassword : public QObject {
  Q_OBJECT
private slots:
  void olderFileMovesIntoTheStore() {
    SessionFixture f(settingsWith("Kegel.2025"));
    f.session->start();
    QCOMPARE(f.session->settings().Mail.EmailKennung, QStringLiteral("Kegel.2025"));
    QCOMPARE(f.secrets.secrets.value(MailPasswordKey), QStringLiteral("Kegel.2025"));
    QVERIFY(fileOf(f).contains("\r\nEmailKennung=\r\n"));
    QVERIFY(fileOf(f).contains("EmailHost=mail.x.de"));
  }

  void storeSuppliesThePassword() {
    SessionFixture f(settingsWith("") + "EmailAuthent=1\r\n");
    f.secrets.secrets.insert(MailPasswordKey, "aus dem Schlüsselbund");
    f.session->start();
    QCOMPARE(f.session->settings().Mail.EmailKennung, QStringLiteral("aus dem Schlüsselbund"));
    // A changed password (the options dialog) goes to the store, never to the file.
    f.session->settings().Mail.EmailKennung = "neu";
    QVERIFY(f.session->storeMailPassword());
    QCOMPARE(f.secrets.secrets.value(MailPasswordKey), QStringLiteral("neu"));
    QVERIFY(SaveSettings(f.session->locations().settingsFile(), f.session->settings()));
    QVERIFY(!fileOf(f).contains(ScrambleText("neu").toUtf8() + "\r\n"));
    QVERIFY(fileOf(f).contains("\r\nEmailKennung=\r\n"));
  }

  void withoutStoreNothingIsStored() {
    SessionFixture f(settingsWith("alt"));
    f.secrets.present = false;
    f.session->start();
    // The older file's value serves this run; the file is left as it was.
    QCOMPARE(f.session->settings().Mail.EmailKennung, QStringLiteral("alt"));
    QCOMPARE(fileOf(f), settingsWith("alt"));
    QVERIFY(!f.session->secretStoreAvailable());
    f.session->settings().Mail.EmailKennung = "neu";
    QVERIFY(!f.session->storeMailPassword());
    QCOMPARE(
        MailPasswordStorageNote(false),
        QStringLiteral(
            "Kein Schlüsselbund vorhanden: das Kennwort wird nicht gespeichert und beim Senden erfragt."));
  }
};

QTEST_GUILESS_MAIN(TestMailPassword)
#include "tst_mail_password.moc"
