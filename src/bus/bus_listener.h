#pragma once

#include "bus/bus_message.h"

#include <QString>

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
  // The adapter is gone for good (a connection ended, a cable pulled): told once per open.
  virtual void adapterLost(const QString &why) { (void)why; }
  // On a quiet bus the receive ticks rest; a listener that measures time in them (time-outs,
  // quiet spells) keeps them coming while it says so.
  virtual bool awaitsTicks() const { return false; }
};
