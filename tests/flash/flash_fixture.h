#pragma once

#include "app/settings.h"
#include "fake_flash_library.h"
#include "flash/flash_session.h"
#include "scripted_notices.h"
#include "scripted_seams.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// A flash session in a program directory of its own, on the serial port "COM1", over the
// scripted flash library.
struct FlashFixture {
  QTemporaryDir dir;
  ScriptedNotices notices;
  ScriptedFileChooser files;
  Settings settings;
  FakeFlashLibrary *library = nullptr;
  std::unique_ptr<FlashSession> session;

  explicit FlashFixture(std::unique_ptr<FlashLibrary> real = nullptr) {
    Script().reset();
    std::unique_ptr<FlashLibrary> lib = std::move(real);
    if (!lib) {
      auto fake = std::make_unique<FakeFlashLibrary>();
      library = fake.get();
      lib = std::move(fake);
    }
    session = std::make_unique<FlashSession>(ProgramLocations::fromProgramDirectory(dir.path()), settings,
                                             notices, files, std::move(lib));
    setPort(Connection::PortSerial, 0);
  }

  void setPort(int kind, int serialPort) {
    Connection c;
    c.portKind = kind;
    c.serialPort = kind == Connection::PortSerial ? serialPort : -1;
    session->setConnection(c);
  }

  QString write(const QString &relative, const QByteArray &content) {
    const QString path = dir.filePath(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
      file.write(content);
    return path;
  }

  // Lets a call off the window's thread finish and hand back its result.
  bool waitForWorker(int ms = 10000) {
    QElapsedTimer timer;
    timer.start();
    while ((session->workerRunning()) && timer.elapsed() < ms)
      QTest::qWait(5);
    QCoreApplication::processEvents();
    return !session->workerRunning();
  }

  // The notices shown (questions apart).
  QStringList noticeLines() const {
    QStringList out;
    for (const auto &n : notices.shown)
      if (n.kind != QLatin1String("yesno"))
        out << n.line1 + QLatin1Char('|') + n.line2 + QLatin1Char('|') + n.detail;
    return out;
  }
  QStringList questions() const {
    QStringList out;
    for (const auto &n : notices.shown)
      if (n.kind == QLatin1String("yesno"))
        out << n.line1 + QLatin1Char('|') + n.line2;
    return out;
  }
  // "Verbinden" of "STM32 Serie" erases only after a yes.
  void yesToErase(int times = 1) {
    for (int i = 0; i < times; ++i)
      notices.answers.append(Notices::Answer::Yes);
  }
};
