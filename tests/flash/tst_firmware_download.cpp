// The firmware download against a real HTTP server on loopback (Python's http.server).
#include "app/back_end_module.h"
#include "flash/firmware_download.h"
#include "flash_fixture.h"

#include <QProcess>
#include <QtTest>

// The notices shown, without the firmware question itself.
static QList<ScriptedNotices::Shown> shownNotices(const FlashFixture &f) {
  QList<ScriptedNotices::Shown> out;
  // Keeps the order of showing, so first() is the earliest message.
  for (const auto &n : f.notices.shown)
    if (n.kind != QLatin1String("firmware"))
      out << n;
  return out;
}

class TestFirmwareDownload : public QObject {
  Q_OBJECT
  QProcess m_server;
  QString m_url;

  // Hands out the request lines the server has printed since the last call and thereby removes
  // them. Tests that send a request call it even when they ignore the result, or the next test
  // would find their lines. An unfinished line stays buffered for the next call.
  QStringList requests() {
    m_server.waitForReadyRead(200);
    QStringList lines;
    while (m_server.canReadLine())
      if (const QString line = QString::fromUtf8(m_server.readLine()).trimmed(); !line.isEmpty())
        lines << line;
    return lines;
  }

  // Runs one download; the fixture's session has the data folder and the server set.
  void download(FlashFixture &f, Notices::FirmwareKind kind, const QString &version) {
    f.notices.firmwareChoices = {{true, kind}};
    // Captures the version by value because the session keeps the function beyond this call.
    f.session->setVersionText([version] { return version; });
    f.session->EFlashWebButtonClick();
    // Runs the event loop while waiting, which the transfer needs. On a timeout the macro returns
    // from this helper only, and the calling test goes on to its own checks.
    QTRY_VERIFY_WITH_TIMEOUT(!f.session->downloading(), 20000);
  }

  // Supplies the two things a successful download depends on: the data folder and the address of
  // the local server.
  void prepare(FlashFixture &f) {
    QDir(f.dir.path()).mkdir(QStringLiteral("Daten"));
    f.settings.Flash.UpdateServer = m_url;
  }

private slots:
  void initTestCase() {
    m_server.start(QStringLiteral("python3"), {QStringLiteral(TAVRIN_FLASH_TEST_DIR "/update_server.py")});
    QVERIFY(m_server.waitForReadyRead(10000));
    // The first line the server prints is its port; later lines are requests. Reading it here
    // keeps it out of requests().
    m_url = QStringLiteral("http://127.0.0.1:%1").arg(QString::fromLatin1(m_server.readLine()).trimmed());
  }
  void cleanupTestCase() {
    m_server.kill();
    // Waits for the process to end, so that the QProcess is not destroyed while it is still
    // running.
    m_server.waitForFinished();
  }

  // The rows fit one rule: slashes go, the first dot goes, runs of dots shrink to one and a
  // leading dot is dropped. "1...2..3" thus passes through "1..2..3" to "1.2.3".
  void fileNames_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("name");
    QTest::newRow("scoreboard") << 0 << "1.20"
                                << "4700TQ_120.H86";
    QTest::newRow("machine") << 1 << "2.05"
                             << "4700MQ_205.H86";
    QTest::newRow("competition") << 2 << "1.00"
                                 << "4700WQ_100.H86";
    // With no kind chosen, the same prefix as for kind 2 is expected.
    QTest::newRow("none checked") << -1 << "3.1"
                                  << "4700WQ_31.H86";
    QTest::newRow("no way out of the folder") << 0 << "1/../../x"
                                              << "4700TQ_1.x.H86";
    QTest::newRow("dots stay") << 0 << "1.2.3"
                               << "4700TQ_12.3.H86";
    QTest::newRow("never two dots") << 0 << "1...2..3"
                                    << "4700TQ_1.2.3.H86";
    QTest::newRow("no leading dot") << 0 << "..5"
                                    << "4700TQ_5.H86";
  }
  void fileNames() {
    QFETCH(int, kind);
    QFETCH(QString, version);
    QFETCH(QString, name);
    QCOMPARE(FirmwareDownload::firmwareFileName(Notices::FirmwareKind(kind), version), name);
  }

  // A bare host gets https and the fixed path, an explicit http is kept and a trailing slash is
  // not doubled. Other schemes and an empty server must give an invalid address.
  void endpoints() {
    QCOMPARE(FirmwareDownload::endpoint(QStringLiteral("www.morvel.de")).toString(),
             QStringLiteral("https://www.morvel.de/Update/flash.php"));
    QCOMPARE(FirmwareDownload::endpoint(QStringLiteral("http://127.0.0.1:8080/")).toString(),
             QStringLiteral("http://127.0.0.1:8080/Update/flash.php"));
    QVERIFY(!FirmwareDownload::endpoint(QStringLiteral("ftp://host")).isValid());
    QVERIFY(!FirmwareDownload::endpoint(QString()).isValid());
  }

  void savesCheckedImageWithCrLf() {
    FlashFixture f;
    prepare(f);
    const QString target = f.dir.filePath(QStringLiteral("Daten/4700MQ_205.H86"));
    f.files.paths = {target};
    download(f, Notices::FirmwareKind::Maschine, QStringLiteral("2.05"));
    QVERIFY2(shownNotices(f).isEmpty(), qPrintable(f.noticeLines().join('\n')));
    // value(0) yields an empty string when no request arrived, so the comparison fails cleanly
    // where first() would assert.
    QCOMPARE(requests().value(0), QStringLiteral("/Update/flash.php 4700MQ_205.H86 text/html, */*"));
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Each record must end in CR LF, the last included. The checksums are valid: the second
    // record's bytes add up to 0x5A, and 0x100 - 0x5A is 0xA6.
    QCOMPARE(
        file.readAll(),
        QByteArray(":10000000000102030405060708090A0B0C0D0E0F78\r\n:0400100010111213A6\r\n:00000001FF\r\n"));
    QCOMPARE(f.session->fileText(), target);
    QCOMPARE(f.session->lastFirmwareDir(), f.dir.filePath(QStringLiteral("Daten")));
  }

  void cancelledFileDialogKeepsTheFile() {
    FlashFixture f;
    prepare(f);
    f.session->setFileText(QStringLiteral("/fw/old.h86"));
    // No path is scripted for the file chooser, which stands for a cancelled dialog. The image is
    // already saved by then and stays on disk; only the selected file remains the old one.
    download(f, Notices::FirmwareKind::Tableau, QStringLiteral("1.20"));
    requests();
    QVERIFY(QFile::exists(f.dir.filePath(QStringLiteral("Daten/4700TQ_120.H86"))));
    QCOMPARE(f.session->fileText(), QStringLiteral("/fw/old.h86"));
  }

  void cancelledChoiceSendsNothing() {
    FlashFixture f;
    prepare(f);
    // Bypasses download(), which would script an accepted choice. The check follows the click
    // directly, so no transfer may even have started.
    f.notices.firmwareChoices = {{false, Notices::FirmwareKind::Tableau}};
    f.session->EFlashWebButtonClick();
    QVERIFY(!f.session->downloading());
    QVERIFY(requests().isEmpty());
  }

  // The version ends up in the requested file name, which is how a row picks its faulty reply. The
  // reason is only a fragment of the message shown.
  void refusedReplies_data() {
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("reason");
    QTest::newRow("error page") << "1.HTML"
                                << "keine gültige Intel-Hex-Datei (Zeile 1";
    QTest::newRow("truncated") << "1.CUT"
                               << "Endesatz fehlt";
    QTest::newRow("server error") << "1.FAIL"
                                  << "Interner Fehler";
  }
  void refusedReplies() {
    QFETCH(QString, version);
    QFETCH(QString, reason);
    FlashFixture f;
    prepare(f);
    f.files.paths = {QStringLiteral("/never")};
    // An older image of the same name stays as it was.
    const QString name = FirmwareDownload::firmwareFileName(Notices::FirmwareKind::Tableau, version);
    // The old content must survive, so a reply has to be checked before it replaces the file.
    f.write(QStringLiteral("Daten/") + name, "alt");
    download(f, Notices::FirmwareKind::Tableau, version);
    requests();
    // Comes before first(), which must not be called on an empty list.
    QCOMPARE(shownNotices(f).size(), 1);
    QCOMPARE(shownNotices(f).first().line1, QStringLiteral("Flashimage holen nicht möglich !"));
    QVERIFY2(shownNotices(f).first().line2.contains(reason), qPrintable(shownNotices(f).first().line2));
    QFile old(f.dir.filePath(QStringLiteral("Daten/") + name));
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("alt"));
    QCOMPARE(f.files.paths, QStringList{"/never"}); // no file dialog
  }

  void missingDataFolderIsReported() {
    FlashFixture f;
    // Sets only the server and skips prepare(), which would create the folder.
    f.settings.Flash.UpdateServer = m_url;
    download(f, Notices::FirmwareKind::Tableau, QStringLiteral("1.20"));
    requests();
    QCOMPARE(shownNotices(f).size(), 1);
    QVERIFY(shownNotices(f).first().line2.contains(QStringLiteral("nicht vorhanden")));
  }

  void unreachableServerIsReported() {
    FlashFixture f;
    prepare(f);
    // Replaces the address from prepare() with a port where no server is expected. The wording of
    // the error depends on the system, so only its presence is checked.
    f.settings.Flash.UpdateServer = QStringLiteral("http://127.0.0.1:1");
    download(f, Notices::FirmwareKind::Tableau, QStringLiteral("1.20"));
    QCOMPARE(shownNotices(f).size(), 1);
    QVERIFY(!shownNotices(f).first().line2.isEmpty());
  }

  // Without the network module the download is refused with the reason; nothing is fetched.
  void missingNetworkModuleIsReported() {
    QTemporaryDir noModules;
    // Points the module search at an empty folder, so the network library cannot be found there.
    BackEndModules::setLocation({noModules.path(), true});
    FlashFixture f;
    prepare(f);
    download(f, Notices::FirmwareKind::Tableau, QStringLiteral("1.20"));
    // The location is static and outlives this test. It is restored before the checks because a
    // failing one returns at once and would leave later tests without the module.
    BackEndModules::setLocation({});
    QCOMPARE(shownNotices(f).size(), 1);
    QVERIFY2(
        shownNotices(f).first().line2.startsWith(QStringLiteral("Download nicht möglich: die Bibliothek ")) &&
            shownNotices(f).first().line2.contains(QStringLiteral("libtavrin_network.so fehlt")),
        qPrintable(shownNotices(f).first().line2));
    QVERIFY(requests().isEmpty());
  }
};

// Needs no display, yet still provides the application object and event loop that the transfers
// run on.
QTEST_GUILESS_MAIN(TestFirmwareDownload)
#include "tst_firmware_download.moc"
