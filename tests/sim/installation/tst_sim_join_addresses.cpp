#include "app/settings.h"
#include "canlink.h"
#include "catalogue.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QTest>

// The simulation joins once per process, so this runs apart from tst_sim_join: with PC 3
// chosen in the program directory's Tavrin.inf (written by the program itself) and no
// Simulation.ini, the scoreboards answer on PC 3's identifiers and no longer on PC 1's.
class TestSimJoinAddresses : public QObject {
  Q_OBJECT

  static std::vector<canlink::Frame> ask(canlink::Device &device, uint32_t id) {
    canlink::Frame request;
    request.id = id;
    request.len = 1;
    request.data[0] = CmdLeseAnfrage1;
    if (device.send(request) != canlink::SendResult::Ok)
      return {};
    std::vector<canlink::Frame> got;
    canlink::Frame f;
    while (device.receive(f))
      got.push_back(f);
    return got;
  }

private slots:
  void scoreboardsFollowThePcUnitOfTavrinInf() {
    QTemporaryDir dir;
    Settings settings;
    settings.Adressen = LaneAddressTable::standard(2); // "PC 3"
    settings.Adressen.MessageTQIn[6] = 0x7F2;          // lane 7 answers on an identifier of its own
    const QString file = dir.filePath("Tavrin.inf");
    QVERIFY(SaveSettings(file, settings));
    QCOMPARE(LoadSettings(file, QDateTime::currentDateTime()).Adressen.PCEinheit, 2);
    qputenv("TAVRIN_PROGRAM_DIR", dir.path().toUtf8());
    qunsetenv("TAVRIN_SIM_CONFIG");
    qunsetenv("TAVRIN_SIM_TRACE");
    qunsetenv("TAVRIN_SIM_INSTALLATION");

    std::string error;
    auto device = canlink::open("sim", 0, 0x14, error);
    QVERIFY2(device, error.c_str());

    const std::vector<canlink::Frame> lane1 = ask(*device, 0x106);
    QCOMPARE(lane1.size(), std::size_t(1 + 30 + 2)); // status, 30 values, version
    for (const canlink::Frame &f : lane1)
      QCOMPARE(f.id, 0x002u);
    QCOMPARE(lane1.front().data[1], ReadStatusOpen);
    const std::vector<canlink::Frame> lane7 = ask(*device, 0x106 + 6 * 8);
    QVERIFY(!lane7.empty());
    QCOMPARE(lane7.front().id, 0x7F2u);
    QVERIFY(ask(*device, 0x006).empty()); // PC 1's identifier of lane 1
  }
};

QTEST_GUILESS_MAIN(TestSimJoinAddresses)
#include "tst_sim_join_addresses.moc"
