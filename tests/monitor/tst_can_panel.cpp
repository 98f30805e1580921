/*
 * Drives the CAN panel, the command library and the receive log window with simulated clicks and
 * keys against a session whose bus adapter is scripted. Outgoing traffic runs from the typed
 * fields into the pump's queue; drain() then moves it to the adapter's sent list and the send log.
 * Incoming frames wait in the adapter until ReceiveMessages() passes them on to the displays and
 * the receive log. Tests must therefore run the pump before they look at either side.
 */
#include "bus/bus_pump.h"
#include "monitor/bus_monitor.h"
#include "monitor/command_library.h"
#include "monitor/receive_log.h"
#include "monitor/send_log.h"
#include "monitor/ui/panel_can.h"
#include "monitor/ui/receive_log_window.h"
#include "monitor/ui/tbefehle.h"
#include "session_fixture.h"
#include "test_adapter.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

namespace {
// A session on a scripted adapter (the LAWICEL slot of the settings), with a Befehle.dat.
struct Fixture {
  // Ownership passes to the session through the family table in the constructor. This plain
  // pointer stays behind for scripting and inspecting the traffic, and is valid as long as the
  // session fixture lives.
  TestAdapter *adapter = new TestAdapter;
  // Held by pointer because it can be built only once the adapter is in the table. It stands
  // before the panel so that the panel is destroyed first, while its session still exists.
  std::unique_ptr<SessionFixture> f;
  PanelCan panel;

  // extraSettings is appended to the settings file as raw text, so it has to bring its own section
  // header, as rowLimitFromSettings does with "[Programm]".
  explicit Fixture(const QByteArray &extraSettings = {}) {
    AdapterFamilies families;
    families[size_t(AdapterFamily::Lawicel)].reset(adapter);
    f = std::make_unique<SessionFixture>(SimSettingsFile() + extraSettings, std::move(families));
    // Written before start(), because the session loads the command library while starting.
    QFile commands(f->dir.filePath("Befehle.dat"));
    commands.open(QIODevice::WriteOnly);
    // Eleven fields per line: name, description, the code as text and eight single bytes, left
    // empty where the command is shorter. "Start" has the two bytes A0 and 01, "Stopp" has A1 and
    // no description.
    commands.write("Start;Spiel starten;A0 01;A0;01;;;;;;\r\nStopp;;A1;A1;;;;;;;\r\n");
    commands.close();
    f->session->start();
    panel.setSession(f->session.get());
  }
  // Needed by tests that click, type or check the focus. If the window is not exposed in time, a
  // warning is printed and the test goes on.
  void show() {
    panel.resize(800, 500);
    panel.show();
    if (!QTest::qWaitForWindowExposed(&panel))
      qWarning("panel not exposed");
  }
  // Clicked into, its text replaced by typing.
  void type(QLineEdit *field, const QString &text) {
    QTest::mouseClick(field, Qt::LeftButton);
    field->selectAll();
    // keyClicks with an empty text would press no key and leave the selected old text standing.
    // Delete removes it as a user would, so the field still counts as edited.
    if (text.isEmpty())
      QTest::keyClick(field, Qt::Key_Delete);
    else
      QTest::keyClicks(field, text);
  }
  Session &session() { return *f->session; }
  // Queues a frame at the adapter; nothing is shown before the pump's ReceiveMessages(). The eight
  // data bytes are filled in regardless of length, which tells how many of them count.
  void receive(uint32_t id, uint8_t length, uint8_t first) {
    BusMessage m;
    m.Id = id;
    m.Length = length;
    m.Data = {first, 1, 2, 3, 4, 5, 6, 7};
    adapter->incoming.push_back(m);
  }
};
} // namespace

class TestCanPanel : public QObject {
  Q_OBJECT
private slots:
  void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }

  // Typed fields leave as one message; its row names the lane and the description it was sent with.
  void sendsTypedMessage() {
    Fixture x;
    x.show();
    QVERIFY(x.panel.BtnCanSenden->isVisible());
    x.type(x.panel.EAdresse, "12");
    x.type(x.panel.EDaten[0], "a4");
    // The second byte stays empty on purpose. The message ends at the first gap, so A4, nothing,
    // 01 leaves with length 1, as checked below.
    x.type(x.panel.EDaten[2], "01");
    x.type(x.panel.EBezeichnung, "von Hand");
    QTest::mouseClick(x.panel.BtnCanSenden, Qt::LeftButton);
    QCOMPARE(x.panel.EDaten[0]->text(), QString("A4")); // completed on leaving
    // The description typed next belongs to the next message, not to this one still queued;
    // what other panels queue has none.
    x.type(x.panel.EBezeichnung, "zweite");
    // Queued straight at the pump, between two messages from the panel. It takes the middle row of
    // the log and must not pick up a description from either neighbour.
    x.session().pump().QueueMessage(0x300, 1, {0xC6});
    QTest::mouseClick(x.panel.BtnCanSenden, Qt::LeftButton);
    x.f->drain();
    QCOMPARE(x.adapter->sent.size(), size_t(3));
    QCOMPARE(int(x.adapter->sent[0].Length), 1);
    // The address field is read as hexadecimal: "12" is identifier 0x12, decimal 18.
    QCOMPARE(x.adapter->sent[0].Id, 0x12u);
    SendLog &log = x.session().monitor().sendLog();
    QCOMPARE(log.rowCount(), 3);
    QCOMPARE(log.cellText(0, SendLog::ColSendenCode), QString("$0012  $A4"));
    QCOMPARE(log.cell(0, SendLog::ColSendenBahn), QVariant(3));
    QCOMPARE(log.cellText(0, SendLog::ColSendenBez), QString("von Hand"));
    QCOMPARE(log.cellText(1, SendLog::ColSendenBez), QString());
    QCOMPARE(log.cellText(2, SendLog::ColSendenBez), QString("zweite"));
    QCOMPARE(x.panel.LSendStatus->text(), QString("Senden Ok"));
    // Without a first byte nothing is queued, and the panel says why.
    x.panel.EDaten[0]->selectAll();
    QTest::keyClick(x.panel.EDaten[0], Qt::Key_Delete);
    QTest::mouseClick(x.panel.BtnCanSenden, Qt::LeftButton);
    x.f->drain();
    // Still three: the second "Senden" queued nothing, and drain() had nothing to pass on.
    QCOMPARE(x.adapter->sent.size(), size_t(3));
    QCOMPARE(x.panel.LSendStatus->text(), QString("Nicht gesendet: kein Datenbyte."));
  }

  // Identifiers are checked where they are typed: 11 bits, as every adapter family sends them.
  void identifierRange_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("sent");
    // Eleven bits reach up to 7FF, decimal 2047. 800 is the first value beyond, so these two rows
    // mark both sides of the limit.
    QTest::newRow("7FF") << "7FF" << true;
    QTest::newRow("0000") << "0000" << true;
    QTest::newRow("800") << "800" << false;
    QTest::newRow("12FFFFF") << "12FFFFF" << false;
    // Fills 32 bits completely; it has to be refused as too large and not be read as a negative or
    // shortened number.
    QTest::newRow("FFFFFFFF") << "FFFFFFFF" << false;
  }
  void identifierRange() {
    QFETCH(QString, address);
    QFETCH(bool, sent);
    Fixture x;
    x.show();
    x.type(x.panel.EAdresse, address);
    x.type(x.panel.EDaten[0], "F0");
    QTest::mouseClick(x.panel.BtnCanSenden, Qt::LeftButton);
    x.f->drain();
    QCOMPARE(x.adapter->sent.size(), size_t(sent ? 1 : 0));
    QCOMPARE(x.f->notices.shown.size(), sent ? 0 : 1);
    if (!sent) {
      QCOMPARE(x.f->notices.shown[0].line1, QString("Nicht gesendet"));
      QVERIFY(x.f->notices.shown[0].line2.contains("7FF"));
      // The focus returns to the address, so the user can correct it at once.
      QVERIFY(x.panel.EAdresse->hasFocus());
      // The refused message blocks nothing: a right one goes next.
      x.type(x.panel.EAdresse, "12");
      QTest::mouseClick(x.panel.BtnCanSenden, Qt::LeftButton);
      x.f->drain();
      QCOMPARE(x.adapter->sent.size(), size_t(1));
    }
  }

  // Leaving a changed byte field completes it and forgets the description, also when emptied.
  void byteFieldsCompleteAndForgetTheDescription_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // A single digit gets a leading zero and letters become capitals; an emptied field stays empty
    // and is not turned into 00.
    QTest::newRow("7") << "7"
                       << "07";
    QTest::newRow("c") << "c"
                       << "0C";
    QTest::newRow("fe") << "fe"
                        << "FE";
    QTest::newRow("emptied") << ""
                             << "";
  }
  void byteFieldsCompleteAndForgetTheDescription() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    Fixture x;
    x.show();
    x.type(x.panel.EDaten[1], "AB");
    // Typed after the first byte, because leaving that changed field would otherwise have cleared
    // the description before the actual check.
    x.type(x.panel.EBezeichnung, "Start");
    x.type(x.panel.EDaten[1], typed);
    // Tab makes the field lose the focus, and completing the byte hangs on that.
    QTest::keyClick(x.panel.EDaten[1], Qt::Key_Tab);
    QCOMPARE(x.panel.EDaten[1]->text(), shown);
    QVERIFY(x.panel.EBezeichnung->text().isEmpty());
    // Passing through a field without changing it keeps the description.
    x.type(x.panel.EBezeichnung, "Start");
    x.panel.EDaten[1]->setFocus();
    QTest::keyClick(x.panel.EDaten[1], Qt::Key_Tab);
    QCOMPARE(x.panel.EBezeichnung->text(), QString("Start"));
  }

  // Befehle.dat is loaded at start; choosing an entry fills description and bytes, not the address.
  void commandChoiceFillsTheFields() {
    Fixture x;
    x.show();
    QCOMPARE(x.panel.CBefehl->count(), 2);
    QCOMPARE(x.panel.CBefehl->currentIndex(), -1);
    x.type(x.panel.EAdresse, "0016");
    // The entry chosen below has two bytes. This one in the last field shows that unused fields
    // are emptied and not left over from before.
    x.type(x.panel.EDaten[7], "FF");
    x.panel.CBefehl->setFocus();
    // With no entry chosen (index -1), the first Down selects entry 0, "Start".
    QTest::keyClick(x.panel.CBefehl, Qt::Key_Down);
    QCOMPARE(x.panel.CBefehl->currentText(), QString("Start"));
    QCOMPARE(x.panel.EBezeichnung->text(), QString("Spiel starten"));
    QCOMPARE(x.panel.EDaten[0]->text(), QString("A0"));
    QCOMPARE(x.panel.EDaten[1]->text(), QString("01"));
    QVERIFY(x.panel.EDaten[7]->text().isEmpty());
    QCOMPARE(x.panel.EAdresse->text(), QString("0016"));
    // A received message is named from the library.
    x.receive(0x12, 2, 0xA0);
    // The frame holds A0 01, since the fixture puts 1 into the second byte. Together with length 2
    // this matches the bytes of "Start".
    x.session().pump().ReceiveMessages();
    QCOMPARE(x.panel.LEmpfAdresse->text(), QString("$0012"));
    QCOMPARE(x.panel.LEmpfArt1->text(), QString("Start"));
    QCOMPARE(x.panel.LEmpfArt2->text(), QString("Spiel starten"));
  }

  // "&Übernehmen" in the library fills the send block with the entry, also the one already chosen,
  // and "&Senden" then sends it.
  void takenOverEntryIsSent() {
    Fixture x;
    x.show();
    x.panel.CBefehl->setFocus();
    QTest::keyClick(x.panel.CBefehl, Qt::Key_Down); // "Start" chosen
    // Emptied while "Start" remains chosen. Taking the same entry over does not change the combo
    // box's index, so the fields must be refilled without relying on an index change.
    for (QLineEdit *field : x.panel.EDaten)
      field->clear();
    x.panel.EBezeichnung->clear();
    x.type(x.panel.EAdresse, "12");
    QTest::mouseClick(x.panel.EBefehl, Qt::LeftButton);
    TBefehle *library = x.panel.commandLibraryWindow();
    QVERIFY(library->isVisible());
    auto *grid = library->findChild<QTableView *>("GridView");
    // The row is searched by name, so the test does not depend on the order in which the grid
    // lists the entries.
    int row = 0;
    while (grid->model()->index(row, 0).data().toString() != "Start")
      ++row;
    // Table views take mouse events on their viewport, so the click goes there, into the middle of
    // the cell.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(row, 0)).center());
    QTest::mouseClick(library->findChild<QPushButton *>("BtnUebernehmen"), Qt::LeftButton);
    QVERIFY(!library->isVisible());
    QCOMPARE(x.panel.CBefehl->currentText(), QString("Start"));
    QCOMPARE(x.panel.EBezeichnung->text(), QString("Spiel starten"));
    QCOMPARE(x.panel.EDaten[0]->text(), QString("A0"));
    QTest::mouseClick(x.panel.BtnCanSenden, Qt::LeftButton);
    x.f->drain();
    QCOMPARE(x.adapter->sent.size(), size_t(1));
    QCOMPARE(int(x.adapter->sent[0].Length), 2);
    QCOMPARE(x.session().monitor().sendLog().cellText(0, SendLog::ColSendenBez), QString("Spiel starten"));
  }

  void laneTreeFillsAddress() {
    Fixture x;
    x.panel.TreeBahnMouseDown(x.panel.TreeBahn->topLevelItem(2));
    QCOMPARE(x.panel.EAdresse->text(), QString("0016"));
    // Gives lane 3 another address. The tree item, third from the top and so at index 2, has to
    // deliver 0418 from now on instead of 0016.
    QVERIFY(x.f->choose(3, 0x418));
    x.panel.TreeBahnMouseDown(x.panel.TreeBahn->topLevelItem(2));
    QCOMPARE(x.panel.EAdresse->text(), QString("0418"));
    // A received message clears the tree's selection.
    QVERIFY(!x.panel.TreeBahn->selectedItems().isEmpty());
    // The selection marks where the address came from; the check before it ensures there is one to
    // be cleared.
    x.receive(0x12, 1, 0);
    x.session().pump().ReceiveMessages();
    QVERIFY(x.panel.TreeBahn->selectedItems().isEmpty());
  }

  void deleteAsksAndKeepsOnNo() {
    Fixture x;
    // The payload equals the row number, so the rows that remain after a deletion can be
    // recognised by their first byte.
    for (int i = 0; i < 10; ++i)
      x.session().pump().QueueMessage(0x12, 1, {uint8_t(i)});
    x.f->drain();
    SendLog &log = x.session().monitor().sendLog();
    QCOMPARE(log.rowCount(), 10);
    // Set by hand so that its clearing can be seen. The status line is emptied even when the
    // question is answered with No.
    x.panel.LSendStatus->setText("Senden Ok");
    x.f->notices.answers = {Notices::Answer::No};
    x.panel.BtnSendenLoeschen->click();
    QCOMPARE(x.f->notices.shown.last().line1, QString("Wirklich alles löschen ?"));
    QCOMPARE(log.rowCount(), 10);
    QVERIFY(x.panel.LSendStatus->text().isEmpty());

    // Rows with gaps between them: removing one shifts those below, and the wrong ones would go if
    // the positions were not kept in step. After 1, 4 and 7 are gone, row 1 holds the message with
    // payload 2.
    for (int row : {1, 4, 7})
      x.panel.GridSenden->selectionModel()->select(log.index(row, 0),
                                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Puts something on the reception display, which the confirmed deletion has to clear along
    // with the rows.
    x.receive(0x12, 1, 0xA1);
    x.session().pump().ReceiveMessages();
    x.f->notices.answers = {Notices::Answer::Yes};
    x.panel.BtnSendenLoeschen->click();
    QCOMPARE(x.f->notices.shown.last().line1, QString("Ausgewählte Zeilen löschen ?"));
    QCOMPARE(log.rowCount(), 7);
    QCOMPARE(log.cellText(1, SendLog::ColSendenCode1), QString("2"));
    QVERIFY(x.panel.LEmpfAdresse->text().isEmpty());
    x.f->notices.answers = {Notices::Answer::Yes};
    // Without a selection the button empties the whole log.
    x.panel.GridSenden->clearSelection();
    x.panel.BtnSendenLoeschen->click();
    QCOMPARE(log.rowCount(), 0);
  }

  void sendLogExport() {
    Fixture x;
    x.session().pump().QueueMessage(0x12, 1, {0xA4});
    x.f->drain();
    const QString path = x.f->dir.filePath("senden.xls");
    // The first export gets a path, the second the cancelled dialog.
    x.f->files.paths = {path, QString()};
    x.panel.exportSendLog();
    QCOMPARE(x.f->files.captions.last(), QString("Liste exportieren"));
    QVERIFY(QFileInfo(path).size() > 4096);
    x.panel.exportSendLog(); // cancelled: nothing happens
    QVERIFY(x.f->notices.shown.isEmpty());
  }

  // The receive log keeps the newest rows up to the setting; a limit below 1000 is taken for a typo.
  void rowLimitFromSettings() {
    QCOMPARE(Fixture().session().monitor().receiveLog().rowLimit(), 4000000);
    // 5000 is taken as it stands. 12 lies below 1000, so the default of 4000000 applies again.
    QCOMPARE(Fixture("[Programm]\r\nEmpfangMaxZeilen=5000\r\n").session().monitor().receiveLog().rowLimit(),
             5000);
    QCOMPARE(Fixture("[Programm]\r\nEmpfangMaxZeilen=12\r\n").session().monitor().receiveLog().rowLimit(),
             4000000);
  }

  // The receive protocol window: delete, width steps, save, stop and record.
  void receiveLogWindow() {
    Fixture x;
    for (int i = 0; i < 10; ++i)
      x.receive(0x300, 2, uint8_t(i));
    x.session().pump().ReceiveMessages();
    // Opened after the ten messages have arrived, so its counter has to start from the rows
    // already in the log.
    TProtokoll window(x.session().monitor(), x.f->notices, x.f->files);
    window.show();
    // At least 330 wide, more where the font needs it for the time and code columns.
    QVERIFY(window.width() >= 330);
    QCOMPARE(window.GridEmpf->width(), window.width() - 24);
    QCOMPARE(window.LAnzahl->text(), QString("10"));
    ReceiveLog &log = x.session().monitor().receiveLog();
    // First, middle and last row. Three of ten go, and the new first row is the message that began
    // with $01.
    for (int row : {0, 4, 9})
      window.GridEmpf->selectionModel()->select(log.index(row, 0),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
    window.BtnLoeschenClick();
    QCOMPARE(window.LAnzahl->text(), QString("7"));
    QCOMPARE(log.cellText(0, ReceiveLog::ColCode1), QString("$01"));

    const QString path = x.f->dir.filePath("empfang");
    x.f->files.paths = {path};
    window.BtnNeuClick();
    // The dialog leaves a name typed without extension as it is.
    QCOMPARE(x.f->files.typedNames.last(), TypedName::AsTyped);
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // One line end per remaining row, so the file has no heading line.
    QCOMPARE(saved.readAll().count("\r\n"), 7);

    // Stops the recording for the log; the panel goes on showing what arrives.
    window.BtnPanelSendenClick();
    x.receive(0x300, 2, 0x55);
    x.session().pump().ReceiveMessages();
    QCOMPARE(x.panel.LEmpfDaten[0]->text(), QString("$55")); // still shown on the panel
    // Recording resumes. The message received in between is not added afterwards, so the count
    // rises from 7 to 8 and $66 follows directly.
    window.BtnZeitClick();
    x.receive(0x300, 2, 0x66);
    x.session().pump().ReceiveMessages();
    QCOMPARE(window.LAnzahl->text(), QString("8"));
    QCOMPARE(log.cellText(7, ReceiveLog::ColCode1), QString("$66"));

    // With nothing selected the whole log is emptied, here without a question, unlike the panel's
    // delete button.
    window.GridEmpf->clearSelection();
    window.BtnLoeschenClick();
    QCOMPARE(window.LAnzahl->text(), QString("0"));
    QVERIFY(x.f->notices.shown.isEmpty());

    // A step is 50 wide. From 350 a step down would give 300, so the width stops at 330; one step
    // up from there gives 380.
    window.resize(350, window.height());
    window.BtnPanelAcceptanceClick();
    QCOMPARE(window.width(), 330);
    window.BtnPanelAcceptanceClick();
    QCOMPARE(window.width(), 330);
    window.BtnProtokollfensterClick();
    QCOMPARE(window.width(), 380);
    // The grid follows the window with fixed margins: 380 less 24 is 356, and its height stays 90
    // below that of the window.
    QCOMPARE(window.GridEmpf->width(), 356);
    QCOMPARE(window.GridEmpf->height(), window.height() - 90);
  }
};

QTEST_MAIN(TestCanPanel)
#include "tst_can_panel.moc"
