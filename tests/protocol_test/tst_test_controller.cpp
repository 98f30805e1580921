// The test menu, "Test aus", "Löschen", "Schalter" and entering the panel.
#include "test_fixture.h"

#include <QtTest>

using Handler = void (TestController::*)();
// Qt stores test column values in QVariant, so a member function pointer and an optional
// controller kind each need a metatype declaration before addColumn and QFETCH can carry them.
Q_DECLARE_METATYPE(Handler)
Q_DECLARE_METATYPE(std::optional<ControllerKind>)

namespace {
// Copies exactly Length bytes out of the message. Comparing the result therefore checks the length
// as well as the content, and whatever lies in Data behind Length does not count.
QByteArray sent(const BusMessage &message) {
  return QByteArray(reinterpret_cast<const char *>(message.Data.data()), message.Length);
}
} // namespace

// Each slot builds its own TestFixture, so log lines, queued messages and shown sub-panels never
// carry over from one row or slot to the next.
class TestTestController : public QObject {
  Q_OBJECT
private slots:
  void menuEntriesHeadAndQueue_data();
  void menuEntriesHeadAndQueue();
  void schalterByKind_data();
  void schalterByKind();
  void enteringShowsTheSubPanelsOfTheKind_data();
  void enteringShowsTheSubPanelsOfTheKind();
  void anotherControllerHidesTheSubPanels();
};

// One row per menu entry: the handler, the line it logs and the bytes it queues. Some entries
// queue identical bytes, for example both keyboard tests send 07 20 and both "Wettkampf
// Spielablauf" and "Versionsdaten" send 07 40. For those the heading alone tells the handlers
// apart.
void TestTestController::menuEntriesHeadAndQueue_data() {
  QTest::addColumn<Handler>("handler");
  QTest::addColumn<QString>("heading");
  QTest::addColumn<QByteArray>("message");
  QTest::newRow("Tableau Tastenfeld")
      << &TestController::MTableauTastenfeldClick << "Tableau Tastenfeld" << bytes({0x07, 0x20});
  QTest::newRow("Tableau Status") << &TestController::MTableauStatusClick << "Tableautest"
                                  << bytes({0x07, 0x01});
  QTest::newRow("Maschine Status") << &TestController::MMaschineStatusClick << "Maschinentest"
                                   << bytes({0x07, 0xFF, 0x02, 0x00});
  QTest::newRow("Maschine Stellen") << &TestController::MMaschineStellenClick << "Maschine stellen"
                                    << bytes({0x07, 0xFF, 0x02, 0x02});
  QTest::newRow("Spickmagnete") << &TestController::MSpickmagneteClick << "Maschine Spickmagnete"
                                << bytes({0x07, 0xFF, 0x02, 0x04});
  QTest::newRow("Spickschalter") << &TestController::MSpickschalterClick << "Maschine Spickschalter"
                                 << bytes({0x07, 0xFF, 0x02, 0x08});
  QTest::newRow("Seilspannung") << &TestController::MSeilspannungClick << "Maschine Seilspannung"
                                << bytes({0x07, 0xFF, 0x10, 0x00});
  QTest::newRow("Wettkampf Tastenfeld")
      << &TestController::MWettkTastenfeldClick << "Wettkampf Programmiertasten" << bytes({0x07, 0x20});
  QTest::newRow("Wettkampf Spielablauf")
      << &TestController::MWettkSpielablaufClick << "Wettkampf Programmablauf" << bytes({0x07, 0x40});
  QTest::newRow("Anzeige") << &TestController::MAnzeigetestClick << "Anzeigetest" << bytes({0x07, 0x80});
  QTest::newRow("Lichtschranken") << &TestController::MLichtschrankentestClick << "Lichtschrankentest"
                                  << bytes({0x07, 0x04});
  QTest::newRow("Drucker") << &TestController::BtnDruckertestClick << "Druckertest" << bytes({0x07, 0x08});
  QTest::newRow("Versionsdaten") << &TestController::MVersionsdatenClick << "Versionsdaten"
                                 << bytes({0x07, 0x40});
  QTest::newRow("Test aus") << &TestController::BtnTestAusClick << "Test ausgeschaltet"
                            << bytes({0x07, 0x00});
}

void TestTestController::menuEntriesHeadAndQueue() {
  QFETCH(Handler, handler);
  QFETCH(QString, heading);
  QFETCH(QByteArray, message);
  // Neither the port nor the controller kind matters: the message goes to SendId as it is.
  TestFixture f;
  // A forwarded kind would show up as a 0x70 prefix if the handler addressed its message by kind,
  // as the switch request below does. The serial port and the inactive panel would likewise show
  // any check on the connection.
  f.link.kind = ControllerKind::MQ4700Forwarded;
  f.link.portKind = Connection::PortSerial;
  f.link.testPanelActive = false;
  (f.test.*handler)();
  QCOMPARE(f.lines(), QStringList{heading});
  // One click queues one message on the identifier 0x006.
  QCOMPARE(f.queued.size(), size_t(1));
  QCOMPARE(f.queued[0].Id, 0x006u);
  QCOMPARE(sent(f.queued[0]), message);
  // A second entry appends its line below.
  (f.test.*handler)();
  QCOMPARE(f.lines(), QStringList({heading, heading}));
  // Without identifiers only the line is written.
  f.link.sendId = -1;
  (f.test.*handler)();
  QCOMPARE(f.lines().size(), 3);
  // Two of the three calls had an identifier, so the queue stays at two messages while the log has
  // reached three lines.
  QCOMPARE(f.queued.size(), size_t(2));
}

// A message is expected where the port kind is 2 and the controller is one of the 4700 models. The
// panels column separates two silent outcomes: an empty string means that all sub-panels get
// hidden, while "=" means that the handler leaves them as they were.
void TestTestController::schalterByKind_data() {
  QTest::addColumn<int>("portKind");
  QTest::addColumn<std::optional<ControllerKind>>("kind");
  QTest::addColumn<QByteArray>("message");
  QTest::addColumn<QString>("panels"); // T, M, W shown; "=" unchanged
  QTest::newRow("TQ4700") << 2 << std::optional(ControllerKind::TQ4700) << bytes({0xF0}) << "T";
  // A machine behind the scoreboard gets the same request 0xF0 with 0x70 in front, while the
  // directly attached machine in the next row gets the bare 0xF0. Both show the machine sub-panel.
  QTest::newRow("MQ4700 ueber Tableau")
      << 2 << std::optional(ControllerKind::MQ4700Forwarded) << bytes({0x70, 0xF0}) << "M";
  QTest::newRow("MQ4700 direkt") << 2 << std::optional(ControllerKind::MQ4700Direct) << bytes({0xF0}) << "M";
  QTest::newRow("WQ4700") << 2 << std::optional(ControllerKind::WQ4700) << bytes({0xF0}) << "W";
  // This kind sends nothing and still changes the display: all three sub-panels disappear.
  QTest::newRow("TQ4702") << 2 << std::optional(ControllerKind::TQ4702) << QByteArray() << "";
  QTest::newRow("MQ4702 ueber Tableau")
      << 2 << std::optional(ControllerKind::MQ4702Forwarded) << QByteArray() << "=";
  QTest::newRow("MQ4702 direkt") << 2 << std::optional(ControllerKind::MQ4702Direct) << QByteArray() << "=";
  QTest::newRow("Quendal") << 2 << std::optional(ControllerKind::Quendal) << QByteArray() << "=";
  QTest::newRow("serial port") << 1 << std::optional(ControllerKind::TQ4700) << QByteArray() << "=";
  QTest::newRow("USB") << 3 << std::optional(ControllerKind::WQ4700) << QByteArray() << "=";
}

// Presses the switch button for one port and controller kind, then checks the queue, the visible
// sub-panels and that the log stays empty.
void TestTestController::schalterByKind() {
  QFETCH(int, portKind);
  QFETCH(std::optional<ControllerKind>, kind);
  QFETCH(QByteArray, message);
  QFETCH(QString, panels);
  TestFixture f;
  // The start state T and W matches none of the expected single-panel results. A handler that
  // fails to switch the panels is noticed, and so is one that touches them in the "=" rows, which
  // are resolved to "TW" further down.
  f.panel().showSubPanels(true, false, true); // whatever was shown before
  f.link.portKind = portKind;
  f.link.kind = kind;
  f.test.BtnSchalterClick();
  QCOMPARE(f.queued.size(), size_t(message.isEmpty() ? 0 : 1));
  if (!message.isEmpty()) {
    QCOMPARE(sent(f.queued[0]), message);
    QCOMPARE(f.queued[0].Id, 0x006u);
  }
  const QString expected = panels == "=" ? QStringLiteral("TW") : panels;
  QCOMPARE(f.panel().tableauShown(), expected.contains('T'));
  QCOMPARE(f.panel().maschineShown(), expected.contains('M'));
  QCOMPARE(f.panel().wettkstShown(), expected.contains('W'));
  QCOMPARE(f.lines(), QStringList{});
}

// Differs from the switch button for the kinds without a sub-panel of their own: entering with a
// 4702 machine, Quendal or no kind at all shows all three sub-panels, where the button leaves them
// unchanged. TQ4702 hides all three in both cases.
void TestTestController::enteringShowsTheSubPanelsOfTheKind_data() {
  QTest::addColumn<std::optional<ControllerKind>>("kind");
  QTest::addColumn<QString>("panels");
  QTest::newRow("TQ4700") << std::optional(ControllerKind::TQ4700) << "T";
  QTest::newRow("MQ4700 ueber Tableau") << std::optional(ControllerKind::MQ4700Forwarded) << "M";
  QTest::newRow("MQ4700 direkt") << std::optional(ControllerKind::MQ4700Direct) << "M";
  QTest::newRow("WQ4700") << std::optional(ControllerKind::WQ4700) << "W";
  QTest::newRow("TQ4702") << std::optional(ControllerKind::TQ4702) << "";
  QTest::newRow("MQ4702 ueber Tableau") << std::optional(ControllerKind::MQ4702Forwarded) << "TMW";
  QTest::newRow("MQ4702 direkt") << std::optional(ControllerKind::MQ4702Direct) << "TMW";
  QTest::newRow("Quendal") << std::optional(ControllerKind::Quendal) << "TMW";
  QTest::newRow("none chosen") << std::optional<ControllerKind>() << "TMW";
}

void TestTestController::enteringShowsTheSubPanelsOfTheKind() {
  QFETCH(std::optional<ControllerKind>, kind);
  QFETCH(QString, panels);
  TestFixture f;
  // The indicators are made non-zero beforehand, so reading sixteen zeros after entering proves
  // that they were reset and not merely never set.
  f.panel().ShowSwitches(QStringLiteral("1111111111111111"));
  // The scoreboard sub-panel has to be visible before the reply comes in, because a status reply
  // fills the fields of a shown sub-panel. Otherwise the comparison with the saved status would
  // compare nothing but defaults.
  f.panel().showSubPanels(true, false, false);
  f.reply(bytes({0xF0, 0x08, 0x60, 1, 0, 0, 1}));
  const TableauStatus before = f.panel().tableau();
  f.enter(kind);
  QCOMPARE(f.panel().tableauShown(), panels.contains('T'));
  QCOMPARE(f.panel().maschineShown(), panels.contains('M'));
  QCOMPARE(f.panel().wettkstShown(), panels.contains('W'));
  QCOMPARE(f.switches(), QString("0000000000000000"));
  QCOMPARE(f.panel().tableau(), before); // the fields keep their last values
  // Entering the panel by itself sends nothing to the controller.
  QVERIFY(f.queued.empty());
}

// setConnection compares the new connection with the previous one: a changed caption leaves the
// sub-panels alone, while a changed lane or kind hides them until the panel is entered again.
void TestTestController::anotherControllerHidesTheSubPanels() {
  TestFixture f;
  Connection connection{Connection::PortCan, ControllerKind::TQ4700, 0, 0x006, 0x002, -1, {}, true};
  f.test.setConnection(connection);
  f.enter(ControllerKind::TQ4700);
  connection.caption = QStringLiteral("Port: Can  Anschluss: TQ4700"); // the caption alone
  f.test.setConnection(connection);
  QVERIFY(f.panel().tableauShown());
  connection.lane = 3;
  f.test.setConnection(connection);
  QVERIFY(!f.panel().tableauShown());
  // Entering again brings the scoreboard sub-panel back, so the change of kind below has something
  // to hide.
  f.enter(ControllerKind::TQ4700);
  connection.kind = ControllerKind::WQ4700;
  f.test.setConnection(connection);
  // The sub-panel of the new kind must not appear either. A change of connection only hides, and
  // showing is left to entering.
  QVERIFY(!f.panel().tableauShown() && !f.panel().wettkstShown());
}

// The guiless main runs the slots without a window system. The .moc include after it is needed
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestTestController)
#include "tst_test_controller.moc"
