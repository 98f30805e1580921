#pragma once

#include "bus/bus_listener.h"
#include "protocol/device_link.h"
#include "protocol/test_link.h"
#include "protocol/test_panel_model.h"
#include "protocol/test_reply_decoder.h"

#include <functional>

// The installation test in one place: the test menu and the buttons of PanelTest, the test
// decoder and the panel's state. The session hands in how to reach the connection and the
// send queue. No record is kept of which test mode the controller is in.
class TestController : public BusListener {
public:
  TestController();

  // The connection and the panel in front, asked whenever an operation runs or a message arrives.
  void setLink(std::function<TestLink()> link);
  // QueueMessage of the pump.
  void setQueue(QueueMessageFunction queue) { m_queue = std::move(queue); }

  TestPanelModel &panel() { return m_panel; }
  TestReplyDecoder &decoder() { return m_decoder; }

  // The test menu PopupTest: each entry writes its heading line and queues one test message.
  void MTableauTastenfeldClick();
  void MTableauStatusClick();
  void MMaschineStatusClick();
  void MMaschineStellenClick();
  void MSpickmagneteClick();
  void MSpickschalterClick();
  void MSeilspannungClick();
  void MWettkTastenfeldClick();
  void MWettkSpielablaufClick();
  void MAnzeigetestClick();
  void MLichtschrankentestClick();
  void BtnDruckertestClick();
  void MVersionsdatenClick();
  // "Test aus", "Löschen", "Schalter".
  void BtnTestAusClick();
  void BtnTestLoeschenClick();
  void BtnSchalterClick();

  // PanelTest is brought to front: the sub-panels of the chosen controller, all switches off.
  void enterPanel();
  // The connection changed: another controller, lane or port hides the sub-panels, which show
  // the state of the controller last tested.
  void setConnection(const Connection &connection);

  // The second decoder of the receive step.
  void DecodeTestReply(const BusMessage &received) { m_decoder.DecodeTestReply(received); }
  void receiveTickStarted() override { m_panel.beginUpdate(); }
  void messageReceived(const BusMessage &message) override { DecodeTestReply(message); }
  void receiveTickFinished() override { m_panel.endUpdate(); }

private:
  TestLink currentLink() const;
  void startTest(const QString &heading, const ProtocolMessage &message);
  void queue(const TestLink &link, const ProtocolMessage &message);

  TestPanelModel m_panel;
  TestReplyDecoder m_decoder;
  std::function<TestLink()> m_link;
  QueueMessageFunction m_queue;
  Connection m_connection;
};
