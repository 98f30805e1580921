#pragma once

#include "bus/bus_message.h"

// What the bus pump tells the parts of the program that follow the traffic: the logs, the
// receive display and the reply decoders. Listeners are called in the order they were added.
class BusListener {
public:
  virtual ~BusListener() = default;

  // A receive tick begins; the messages it takes follow, then receiveTickFinished().
  virtual void receiveTickStarted() {}
  virtual void messageReceived(const BusMessage &message) { (void)message; }
  virtual void receiveTickFinished() {}
  // The adapter accepted `message`.
  virtual void messageSent(const BusMessage &message) { (void)message; }
  // The adapter refused `message` for good (it can never carry it); it was dropped from the queue.
  virtual void messageRefused(const BusMessage &message) { (void)message; }
};
