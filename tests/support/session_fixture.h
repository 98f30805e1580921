#pragma once

#include "app/session.h"
#include "bus/adapter_families.h"
#include "bus/bus_pump.h"
#include "bus/connection_model.h"
#include "scripted_notices.h"
#include "scripted_seams.h"

#include <QFile>
#include <QTemporaryDir>
#include <memory>

// A Tavrin.inf for the LAWICEL family on the simulated bus with the standard identifiers of
// PC 1, written out here so the tests do not lean on the code under test.
inline QByteArray SimSettingsFile() {
  QByteArray ini =
      "[CanBus]\r\nCanBusKarte=7\r\nCanBusTakt=3\r\nCanBusGeraet=sim\r\n[Adressen]\r\nPcEinheit=0\r\n";
  for (int n = 1; n <= 16; ++n)
    ini +=
        QStringLiteral("MessageTQIn%1=%2\r\nMessageTQOut%1=%3\r\nMessageWQIn%1=%4\r\nMessageWQOut%1=%5\r\n")
            .arg(n)
            .arg(8 * (n - 1) + 2)
            .arg(6 + 8 * (n - 1))
            .arg(8 * (n - 1) + 8)
            .arg(0x408 + 8 * (n - 1))
            .toLatin1();
  return ini + "MessageMaschIn=5\r\nMessageMaschOut=1\r\n";
}

// The program's session without a window, in a program directory of its own, with scripted
// notices and file dialogs. Empty settings leave the directory without a Tavrin.inf.
struct SessionFixture {
  QTemporaryDir dir;
  ScriptedNotices notices;
  ScriptedFileChooser files;
  RecordingShell shell;
  FixedClock clock;
  std::unique_ptr<Session> session;

  explicit SessionFixture(const QByteArray &settings = SimSettingsFile(),
                          AdapterFamilies families = MakeAdapterFamilies()) {
    if (!settings.isEmpty()) {
      QFile file(dir.filePath(QStringLiteral("Tavrin.inf")));
      if (file.open(QIODevice::WriteOnly))
        file.write(settings);
    }
    session = std::make_unique<Session>(ProgramLocations::fromProgramDirectory(dir.path()),
                                        SessionSeams{&notices, &files, &shell, &clock}, std::move(families));
  }

  // Chooses the controller list entry and the lane or unit whose identifiers are `sendId`;
  // false when no lane has them.
  bool choose(int controllerEntry, int sendId) {
    ConnectionModel &connection = session->connection();
    connection.CAnschlussChange(controllerEntry);
    for (int lane = 0; connection.sendId() != sendId && lane < connection.bahn().items.size(); ++lane)
      connection.CBahnChange(lane);
    return connection.sendId() == sendId;
  }

  // Runs the send tick every 10 ms and the receive tick every 50 ms of simulated time until the
  // queue is drained and a receive tick brings nothing more; the simulated milliseconds it took.
  int drain() {
    BusPump &pump = session->pump();
    int ms = 0;
    int quietReceives = 0;
    while (quietReceives < 2 && ms < 10000) {
      ms += BusPump::SendInterval;
      if (pump.SendingActive())
        pump.SendQueuedMessage();
      if (ms % BusPump::ReceiveInterval == 0)
        quietReceives = pump.ReceiveMessages() == 0 && !pump.SendingActive() ? quietReceives + 1 : 0;
    }
    return ms;
  }
};
