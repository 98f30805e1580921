/*
 * Runs one read request through the simulated bus and checks the result from two sides: the frames
 * the device hands back and the trace file written along the way. The setup file and environment
 * variables must be in place before the device is opened, since the simulation picks them up then.
 */
#include "canlink.h"

#include "catalogue.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The program's way in: opening "sim" loads libtavrin_sim.so next to canlink, which reads
// its setup file and answers on the bus; its trace records the session.
class TestSimJoin : public QObject {
  Q_OBJECT
private slots:
  void openSimAnswersARead() {
    QTemporaryDir dir;
    QFile ini(dir.filePath("Simulation.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[Anlage]\nDemo = nein\n[Bahn 1]\nAnlage = Aus der Datei\nHelligkeit = nicht hell\n");
    // Closing flushes the buffered text to disk, so the simulation finds the full file.
    ini.close();
    qputenv("TAVRIN_PROGRAM_DIR", dir.path().toUtf8());
    qputenv("TAVRIN_SIM_TRACE", dir.filePath("trace.log").toUtf8());
    qunsetenv("TAVRIN_SIM_CONFIG");
    qunsetenv("TAVRIN_SIM_INSTALLATION");

    std::string error;
    auto device = canlink::open("sim", 0, 0x14, error);
    QVERIFY2(device, error.c_str());
    QVERIFY(canlink::VirtualBus::instance().installationPresent());

    canlink::Frame request;
    request.id = 0x006;
    request.len = 1;
    request.data[0] = CmdLeseAnfrage1;
    QCOMPARE(device->send(request), canlink::SendResult::Ok);
    std::vector<canlink::Frame> got;
    canlink::Frame f;
    // Nothing waits here: the loop stops at the first failed receive, so all replies must already
    // be queued when send returns.
    while (device->receive(f))
      got.push_back(f);
    QCOMPARE(got.size(), std::size_t(1 + 30 + 2)); // status, 30 values, version
    QCOMPARE(got.front().id, 0x002u);
    QCOMPARE(got.front().data[1], ReadStatusOpen);
    // Pieces are stored by index, so their arrival order does not matter.
    std::array<NamePiece, NamePieceCount> pieces{};
    for (const canlink::Frame &r : got)
      if (const auto p = namePieceIndex(r.data[0])) {
        MessageBytes bytes{};
        std::copy(r.data, r.data + 8, bytes.begin());
        pieces[*p] = unpackNamePiece(bytes);
      }
    QCOMPARE(assembleName(pieces), std::string("Aus der Datei"));

    QFile trace(dir.filePath("trace.log"));
    QVERIFY(trace.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = trace.readAll().split('\n');
    // Identifier 006 and the single byte C6 are the request sent above; the next line is the first
    // reply, whose second byte 1A is ReadStatusOpen.
    QVERIFY(lines[0].endsWith(" vcan0 006#C6"));
    QVERIFY(lines[1].endsWith(" vcan0 002#C91A"));
  }
};

QTEST_GUILESS_MAIN(TestSimJoin)
#include "tst_sim_join.moc"
