#pragma once

#include "bus/bus_listener.h"

#include <functional>
#include <utility>

// A bus listener that hands every received message to a function.
class ReceiveFunction : public BusListener {
public:
  explicit ReceiveFunction(std::function<void(const BusMessage &)> function) : m_function(std::move(function)) {}
  void messageReceived(const BusMessage &message) override { m_function(message); }

private:
  std::function<void(const BusMessage &)> m_function;
};
