/*
 * Routes frames between a set of simulated controllers and a virtual bus, a sink or both. An
 * incoming frame is traced, reduced to its length and data, and handed to the controllers
 * listening on its identifier. What they send comes back through transmit, which puts their reply
 * identifier on it. Apart from that traffic, poll raises demo events, timed by the same
 * replaceable clock that the trace and the controllers read.
 */
#include "sim_installation.h"

namespace sim {

SimInstallation::SimInstallation(const InstallationSetup &setup)
    : m_now([] { return std::chrono::system_clock::now(); }) {
  // Controllers read the time through the installation, so a replaced source reaches them.
  TimeSource shared = [this] { return m_now(); };
  for (const ControllerSetup &c : setup.controllers) {
    auto controller = std::make_unique<SimController>(c, shared);
    const uint16_t replyId = c.replyId;
    controller->setSender([this, replyId](const ProtocolMessage &m) { transmit(replyId, m); });
    m_controllers.push_back(std::move(controller));
  }
  m_demo = setup.demoEvents;
}

// The bus was given a plain pointer to this node, so it has to let go before the node is gone.
SimInstallation::~SimInstallation() { detach(); }

void SimInstallation::attach(canlink::VirtualBus &bus) {
  detach();
  m_bus = &bus;
  bus.attach(this);
}

void SimInstallation::detach() {
  if (m_bus)
    m_bus->detach(this);
  m_bus = nullptr;
}

void SimInstallation::setSink(std::function<void(const canlink::Frame &)> sink) { m_sink = std::move(sink); }

// An empty source is ignored, so m_now stays callable.
void SimInstallation::setTimeSource(TimeSource now) {
  if (now)
    m_now = std::move(now);
}

TimePoint SimInstallation::now() const { return m_now(); }

bool SimInstallation::openTrace(const std::string &path, std::string &error) {
  return m_trace.open(path, error);
}

void SimInstallation::deliver(const canlink::Frame &frame) {
  m_trace.write(m_now(), frame);
  // The trace is written before this check, so frames dropped here still show up in it.
  if (frame.len == 0 || frame.len > 8 || frame.id > 0x7FF)
    return;
  ProtocolMessage m;
  m.length = frame.len;
  std::copy(frame.data, frame.data + frame.len, m.data.begin());
  // Several controllers may share an identifier; each answers for itself. The list cannot
  // change while they answer: answers only go out on the bus.
  for (const auto &c : m_controllers)
    if (c->receiveId() == frame.id)
      c->receive(m);
}

void SimInstallation::step() {
  if (m_bus)
    m_bus->step();
}

void SimInstallation::transmit(uint16_t id, const ProtocolMessage &message) {
  canlink::Frame f;
  f.id = id;
  f.len = message.length;
  std::copy(message.data.begin(), message.data.begin() + message.length, f.data);
  m_trace.write(m_now(), f);
  if (m_bus)
    m_bus->transmit(this, f);
  if (m_sink)
    m_sink(f);
}

void SimInstallation::setDemoEvents(bool on, std::chrono::milliseconds interval) {
  m_demo = on;
  m_interval = interval.count() > 0 ? interval : std::chrono::milliseconds(2500);
  // Clearing the due time makes the next poll start a fresh interval instead of firing at once.
  m_nextDemo = {};
}

void SimInstallation::poll() {
  if (!m_demo)
    return;
  const TimePoint t = m_now();
  if (m_nextDemo == TimePoint{})
    m_nextDemo = t + m_interval;
  if (t < m_nextDemo)
    return;
  // Counted from now and not from the missed time, so a late poll gives one round of events, not a
  // burst.
  m_nextDemo = t + m_interval;
  for (const auto &c : m_controllers) {
    m_random ^= m_random << 13; // xorshift: the same demo on every run
    m_random ^= m_random >> 17;
    m_random ^= m_random << 5;
    c->demoEvent(m_random);
  }
}

SimController *SimInstallation::find(Model model, int number) const {
  for (const auto &c : m_controllers)
    if (c->model() == model && c->number() == number)
      return c.get();
  return nullptr;
}

SimController *SimInstallation::scoreboard(int lane) const {
  if (SimController *c = find(Model::Scoreboard, lane))
    return c;
  return find(Model::Touch, lane);
}

// A lane with a touch unit gives null here, unlike in scoreboard().
SimController *SimInstallation::machineBehind(int lane) const {
  SimController *c = find(Model::Scoreboard, lane);
  return c ? c->machine() : nullptr;
}

SimController *SimInstallation::competitionUnit(int unit) const { return find(Model::Competition, unit); }

SimController *SimInstallation::directMachine() const { return find(Model::Machine, 0); }

} // namespace sim
