/*
 * Runs the installation test: the click handlers write a heading to the log and queue one test
 * message for the connected controller, and its answers are decoded into the same panel model. The
 * link function is called afresh whenever a handler needs the connection, so nothing here works
 * with a stale identifier. setLink() and setQueue() have to come first; until then headings still
 * appear but nothing is sent.
 */
#include "protocol/test_controller.h"

#include <QCoreApplication>

// The decoder keeps a reference to m_panel, so m_panel has to stay declared before m_decoder in
// the class.
TestController::TestController() : m_decoder(m_panel) {}

void TestController::setLink(std::function<TestLink()> link) {
  m_link = std::move(link);
  // Copied from m_link, because link has just been moved from and may be empty.
  m_decoder.link = m_link;
}

// With no link set, the default answer has sendId -1 and no port, so queue() and
// BtnSchalterClick() stop by themselves.
TestLink TestController::currentLink() const { return m_link ? m_link() : TestLink{}; }

void TestController::queue(const TestLink &link, const ProtocolMessage &message) {
  // Without identifiers there is no controller to address; the heading line still shows.
  if (!m_queue || link.sendId < 0)
    return;
  m_queue(static_cast<uint32_t>(link.sendId), message.length, message.data);
}

void TestController::startTest(const QString &heading, const ProtocolMessage &message) {
  // Logged before queueing, so the heading stands above the replies it announces.
  m_panel.appendLine(heading);
  queue(currentLink(), message);
}

void TestController::MTableauTastenfeldClick() {
  startTest(QCoreApplication::translate("TestController", "Tableau Tastenfeld"), packTest(TestTastenfeld));
}

void TestController::MTableauStatusClick() {
  startTest(QCoreApplication::translate("TestController", "Tableautest"), packTest(TestTableauStatus));
}

void TestController::MMaschineStatusClick() {
  startTest(QCoreApplication::translate("TestController", "Maschinentest"),
            packMachineTest(MachineTestStatus));
}

void TestController::MMaschineStellenClick() {
  startTest(QCoreApplication::translate("TestController", "Maschine stellen"),
            packMachineTest(MachineTestStellen));
}

void TestController::MSpickmagneteClick() {
  startTest(QCoreApplication::translate("TestController", "Maschine Spickmagnete"),
            packMachineTest(MachineTestSpickmagnete));
}

void TestController::MSpickschalterClick() {
  startTest(QCoreApplication::translate("TestController", "Maschine Spickschalter"),
            packMachineTest(MachineTestSpickschalter));
}

void TestController::MSeilspannungClick() {
  startTest(QCoreApplication::translate("TestController", "Maschine Seilspannung"),
            packMachineTest(MachineTestSeilspannung));
}

void TestController::MWettkTastenfeldClick() {
  startTest(QCoreApplication::translate("TestController", "Wettkampf Programmiertasten"),
            packTest(TestTastenfeld));
}

void TestController::MWettkSpielablaufClick() {
  startTest(QCoreApplication::translate("TestController", "Wettkampf Programmablauf"),
            packTest(TestSpielablauf));
}

void TestController::MAnzeigetestClick() {
  startTest(QCoreApplication::translate("TestController", "Anzeigetest"), packTest(TestAnzeige));
}

void TestController::MLichtschrankentestClick() {
  startTest(QCoreApplication::translate("TestController", "Lichtschrankentest"),
            packTest(TestLichtschranken));
}

void TestController::BtnDruckertestClick() {
  startTest(QCoreApplication::translate("TestController", "Druckertest"), packTest(TestDrucker));
}

void TestController::MVersionsdatenClick() {
  // Sends the same message as MWettkSpielablaufClick(); only the heading differs.
  startTest(QCoreApplication::translate("TestController", "Versionsdaten"), packTest(TestSpielablauf));
}

void TestController::BtnTestAusClick() {
  startTest(QCoreApplication::translate("TestController", "Test ausgeschaltet"), packTest(TestAus));
}

void TestController::BtnTestLoeschenClick() { m_panel.clearMemo(); }

void TestController::BtnSchalterClick() {
  // Taken once, so the kind checked below and the identifier sent to come from the same answer.
  const TestLink link = currentLink();
  if (link.portKind != Connection::PortCan || !link.kind)
    return;
  const ControllerKind kind = *link.kind;
  bool tableau = false;
  bool maschine = false;
  bool wettkst = false;
  switch (kind) {
  case ControllerKind::TQ4700:
    tableau = true;
    break;
  case ControllerKind::MQ4700Forwarded:
  case ControllerKind::MQ4700Direct:
    maschine = true;
    break;
  case ControllerKind::WQ4700:
    wettkst = true;
    break;
  case ControllerKind::TQ4702:
    // This scoreboard reports its switches in no form the panel knows.
    m_panel.showSubPanels(false, false, false);
    return;
  default:
    return; // the newer machines and the touch controller are not asked
  }
  queue(link, packSwitchRequest(kind));
  // The decoder fills only the sub-panels shown here, so this choice decides how the switch word
  // of the reply is read.
  m_panel.showSubPanels(tableau, maschine, wettkst);
}

void TestController::enterPanel() {
  const std::optional<ControllerKind> kind = currentLink().kind;
  const int entry = kind ? controllerKindEntry(*kind) : -1;
  // Entry 0 shows the scoreboard panel, 1 and 2 the machine panel, 3 the competition panel and 4
  // none; an unknown kind (-1) or an entry from 5 up shows all three.
  const bool all = entry < 0 || entry > 4;
  m_panel.showSubPanels(entry == 0 || all, entry == 1 || entry == 2 || all, entry == 3 || all);
  m_panel.setAllSwitchesOff();
}

void TestController::setConnection(const Connection &connection) {
  // m_connection serves only this comparison; a change of sendId or replyId alone leaves the
  // sub-panels as they are.
  if (connection.portKind != m_connection.portKind || connection.kind != m_connection.kind ||
      connection.lane != m_connection.lane)
    m_panel.showSubPanels(false, false, false);
  m_connection = connection;
}
