#pragma once

#include "backup/installation_backup.h"
#include "bus/bus_pump.h"
#include "session_fixture.h"
#include "sim_installation.h"

#include <QSignalSpy>
#include <QTest>
#include <memory>

// The settings of the simulated installation with the version lists a technician keeps: the
// firmware of the first generation (4.x) and of the TQ4702 (2.x), as the demo's Tavrin.inf.
inline QByteArray BackupSettingsFile() {
  return SimSettingsFile() +
         "[WQ4700]\r\nVersion1=V 4.00\r\nVersion2=V 4.10\r\n[WQ4702]\r\nVersion1=V 2.03\r\n";
}

// The program's session on the LAWICEL library and the virtual bus, with a simulated
// installation of the test's own on that bus, so the test can look into the controllers.
struct BackupFixture : SessionFixture {
  std::unique_ptr<sim::SimInstallation> installation;

  // Without `start` the session is left for the main window to start.
  explicit BackupFixture(const sim::InstallationSetup &setup = sim::InstallationSetup::standard(),
                         bool start = true)
      : SessionFixture(BackupSettingsFile()) {
    canlink::VirtualBus &bus = canlink::VirtualBus::instance();
    bus.markInstallationJoined();
    installation = std::make_unique<sim::SimInstallation>(setup);
    installation->setDemoEvents(false);
    installation->attach(bus);
    if (start)
      session->start(false);
  }
  ~BackupFixture() {
    session.reset();
    installation->detach();
  }

  InstallationBackup &backup() { return session->installation(); }
  // Waits for the running task; false when it did not end in time.
  bool finish(int ms = 20000) {
    if (!backup().running())
      return true;
    QSignalSpy done(&backup(), &InstallationBackup::finished);
    return done.wait(ms);
  }
  QString path(const QString &name) const { return dir.filePath(name); }
};
