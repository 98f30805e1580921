// The entry point canlink calls when the program first opens the "sim" bus device: build
// the installation (standard, or from Simulation.ini), attach it to the virtual bus, and
// keep demo events coming while the program's event loop runs.

#include "sim_export.h"
#include "sim_installation.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

sim::SimInstallation *g_installation = nullptr; // lives as long as the process: it is on the bus

std::string configPath(bool &explicitPath) {
  explicitPath = false;
  if (const char *path = std::getenv("TAVRIN_SIM_CONFIG"); path && *path) {
    explicitPath = true;
    return path;
  }
  if (const char *dir = std::getenv("TAVRIN_PROGRAM_DIR"); dir && *dir)
    return std::string(dir) + "/Simulation.ini";
  return {};
}

sim::InstallationSetup loadSetup() {
  bool explicitPath = false;
  const std::string path = configPath(explicitPath);
  if (path.empty())
    return sim::InstallationSetup::standard();
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    if (explicitPath)
      std::fprintf(stderr, "Simulation: %s lässt sich nicht lesen – Standardanlage\n", path.c_str());
    return sim::InstallationSetup::standard();
  }
  std::ostringstream text;
  text << file.rdbuf();
  std::vector<std::string> problems;
  sim::InstallationSetup setup = sim::readInstallationSetup(text.str(), path, problems);
  for (const std::string &p : problems)
    std::fprintf(stderr, "Simulation: %s\n", p.c_str());
  return setup;
}

} // namespace

extern "C" TAVRIN_SIM_EXPORT int tavrin_sim_join(void) {
  if (g_installation)
    return 0;
  try {
    g_installation = new sim::SimInstallation(loadSetup());
    if (const char *trace = std::getenv("TAVRIN_SIM_TRACE"); trace && *trace) {
      std::string error;
      if (!g_installation->openTrace(trace, error))
        std::fprintf(stderr, "Simulation: %s\n", error.c_str());
    }
    g_installation->attach(canlink::VirtualBus::instance());
    if (QCoreApplication *app = QCoreApplication::instance(); app && g_installation->demoEvents()) {
      auto *timer = new QTimer(app);
      QObject::connect(timer, &QTimer::timeout, app, [] { g_installation->poll(); });
      timer->start(250);
    }
    return 0;
  } catch (const std::exception &e) {
    std::fprintf(stderr, "Simulation: %s\n", e.what());
    return -1;
  }
}
