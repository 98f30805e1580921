// The entry point canlink calls when the program first opens the "sim" bus device: build
// the installation (standard, or from Simulation.ini, on the identifiers of the program's
// Tavrin.inf), attach it to the virtual bus, and
// keep demo events coming while the program's event loop runs.

#include "sim_export.h"
#include "sim_installation.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace {

sim::SimInstallation *g_installation = nullptr; // lives as long as the process: it is on the bus

// The program's directory, found the way the program finds it: TAVRIN_PROGRAM_DIR, else the
// folder of the running program.
std::filesystem::path programDirectory() {
  if (const char *dir = std::getenv("TAVRIN_PROGRAM_DIR"); dir && *dir)
    return dir;
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : self.parent_path();
}

std::optional<std::string> readFile(const std::filesystem::path &path) {
  std::ifstream file(path, std::ios::binary);
  if (!file)
    return std::nullopt;
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

std::string configPath(const std::filesystem::path &programDir, bool &explicitPath) {
  explicitPath = false;
  if (const char *path = std::getenv("TAVRIN_SIM_CONFIG"); path && *path) {
    explicitPath = true;
    return path;
  }
  if (!programDir.empty())
    return (programDir / "Simulation.ini").string();
  return {};
}

sim::InstallationSetup loadSetup() {
  const std::filesystem::path programDir = programDirectory();
  // The controllers answer on the identifiers the program is set up for (its PC unit and lane
  // table in Tavrin.inf), so the program finds them whichever PC unit it is.
  sim::AddressTable addresses = sim::AddressTable::standard(1);
  if (!programDir.empty())
    if (const auto settings = readFile(programDir / "Tavrin.inf"))
      addresses = sim::readProgramAddresses(*settings);

  bool explicitPath = false;
  const std::string path = configPath(programDir, explicitPath);
  const std::optional<std::string> text = path.empty() ? std::nullopt : readFile(path);
  if (!text) {
    if (explicitPath)
      std::fprintf(stderr, "Simulation: %s lässt sich nicht lesen – Standardanlage\n", path.c_str());
    return sim::InstallationSetup::standard(addresses);
  }
  std::vector<std::string> problems;
  sim::InstallationSetup setup = sim::readInstallationSetup(*text, path, problems, addresses);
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
