#pragma once

#include "sim_controller.h"
#include "sim_export.h"
#include "sim_setup.h"
#include "sim_trace.h"

#include "canlink.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sim {

// The simulated lane electronics as one node of canlink's virtual bus. Every frame on the
// bus goes to the controllers listening on its identifier; their answers go out on their
// own identifiers and arrive at the next bus step. Nothing here waits or keeps a thread.
class TAVRIN_SIM_EXPORT SimInstallation : public canlink::Node {
public:
  explicit SimInstallation(const InstallationSetup &setup = InstallationSetup::standard());
  ~SimInstallation() override;
  SimInstallation(const SimInstallation &) = delete;
  SimInstallation &operator=(const SimInstallation &) = delete;

  void attach(canlink::VirtualBus &bus);
  void detach();
  // Without a bus: answers go to `sink` (tests of the model alone).
  void setSink(std::function<void(const canlink::Frame &)> sink);

  void deliver(const canlink::Frame &frame) override;
  // One step of the attached bus: what was sent arrives, answers wait for the next step.
  void step();

  // The clock the controllers' real-time clocks, the trace and the demo run on.
  void setTimeSource(TimeSource now);
  TimePoint now() const;
  bool openTrace(const std::string &path, std::string &error);

  // Demo events: while a test mode is on, a fitting event every `interval` of the time
  // source. poll() emits what is due; the demo calls it from a timer.
  void setDemoEvents(bool on, std::chrono::milliseconds interval = std::chrono::milliseconds(2500));
  bool demoEvents() const { return m_demo; }
  void poll();

  // The controllers, by place. Null where the installation has none.
  SimController *scoreboard(int lane) const;
  SimController *machineBehind(int lane) const;
  SimController *competitionUnit(int unit) const;
  SimController *directMachine() const;
  const std::vector<std::unique_ptr<SimController>> &controllers() const { return m_controllers; }

private:
  void transmit(uint16_t id, const ProtocolMessage &message);
  SimController *find(Model model, int number) const;

  std::vector<std::unique_ptr<SimController>> m_controllers;
  canlink::VirtualBus *m_bus = nullptr;
  std::function<void(const canlink::Frame &)> m_sink;
  TimeSource m_now;
  SimTrace m_trace;
  bool m_demo = false;
  std::chrono::milliseconds m_interval{2500};
  TimePoint m_nextDemo{};
  uint32_t m_random = 0x2545F491;
};

} // namespace sim
