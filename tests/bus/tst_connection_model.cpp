/*
 * Calls the handlers of ConnectionModel with list entries, as a user's choices would, and compares
 * the resulting lists, identifiers, captions and published Connection with fixed values. The model
 * works on the settings object handed to it, so a test changes m_settings before building the
 * model and reads the same object again after a take-over. A scripted store stands in for files
 * and records the saves; one test goes through a real settings file instead. The last tests check
 * how the two CAN timing bytes split into dialog entries and go back together.
 */
#include "app/settings.h"
#include "bus/can_timing.h"
#include "bus/connection_model.h"
#include "connection_fixture.h"
#include "protocol/device_data.h"
#include "protocol/device_panel_model.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

class TestConnectionModel : public QObject {
  Q_OBJECT

  Settings m_settings;
  // Supplies the layout version lists and records every take-over in serialSaves and
  // busSpeedSaves. With saveSucceeds set to false it plays a failing save.
  ScriptedConnectionStore m_store;

  // A model after start-up with the stored port kind.
  std::unique_ptr<ConnectionModel> started() {
    auto model = std::make_unique<ConnectionModel>(m_settings);
    // The store has to be attached before the port kind is selected, because that selection
    // already picks a controller and looks up its layout version.
    m_store.attach(*model);
    model->selectStoredPortKind();
    return model;
  }

private slots:
  // QtTest runs this before every test function and again before every data row, so changed
  // settings or recorded saves never leak into the next row.
  void init() {
    m_settings = standardSettings();
    m_store = ScriptedConnectionStore();
  }

  void startWithCanChoosesFirstScoreboardOnLaneOne() {
    m_settings.CanBus.Takt = 3;
    m_settings.CanBus.Takt0 = 0x00;
    // The rate entry and the register pair are stored separately. Entry 3 must still be shown
    // while the pair stays 0x00/0x1C; deriving one from the other would lose a hand-tuned pair.
    m_settings.CanBus.Takt1 = 0x1C; // written by hand: differs from the table's pair
    ConnectionModel model(m_settings);
    m_store.attach(model);
    // Created before the port kind is selected, so the count below covers the whole start-up.
    QSignalSpy published(&model, &ConnectionModel::connectionChanged);
    QCOMPARE(model.caption(), QString("Port und Anschluss"));
    QCOMPARE(model.connection().caption, QString("Port und Anschluss"));
    model.selectStoredPortKind();

    QCOMPARE(model.portKind(), Connection::PortCan);
    QCOMPARE(model.schnittstelle().text(), QString("Can"));
    // Under CAN this list offers the controller kinds; under a serial port the same list offers
    // COM1 to COM4.
    QCOMPARE(model.anschluss().items, ConnectionModel::controllerTexts());
    QVERIFY(model.anschluss().enabled);
    QCOMPARE(model.controllerKind(), ControllerKind::TQ4700);
    QCOMPARE(model.bahn().items.size(), 16);
    QCOMPARE(model.bahn().text(), QString("Bahn 1"));
    // In the expected values, scoreboard lanes lie 8 apart and the reply identifier is 4 below the
    // send identifier: lane 1 has 0x006/0x002, lane 16 has 0x006 + 15 * 8 = 0x07E and 0x07A.
    QCOMPARE(model.sendId(), 0x006);
    QCOMPARE(model.replyId(), 0x002);
    QCOMPARE(model.layoutVersion().text(), QString("1.20"));
    QCOMPARE(model.canBusTakt().index, 3);
    QCOMPARE(model.timingPair(), (CanTimingPair{0x00, 0x1C}));
    QVERIFY(model.panelCanBusVisible());
    QVERIFY(!model.panelSeriellVisible());
    QCOMPARE(model.caption(), QString("Can TQ4700 - Tableausteuerung Version 1.20 für Bahn 1"));
    // The handlers call each other; the connection is published once, complete.
    QCOMPARE(published.size(), 1);
    const Connection c = model.connection();
    QCOMPARE(c.portKind, Connection::PortCan);
    QCOMPARE(c.kind, ControllerKind::TQ4700);
    // The lane is counted from zero, so "Bahn 1" is 0.
    QCOMPARE(c.lane, 0);
    QCOMPARE(c.sendId, 0x006);
    QCOMPARE(c.replyId, 0x002);
    QCOMPARE(c.caption, model.caption());
    // The signal must carry the final state: if a handler changed anything after publishing, the
    // receiver's copy would differ from connection().
    QCOMPARE(published.last().at(0).value<Connection>(), c);
  }

  void controllerAndLaneSetIdentifiersAndCaptions_data() {
    QTest::addColumn<int>("controller");
    QTest::addColumn<int>("lane"); // -1: keep what the controller choice selected
    QTest::addColumn<int>("sendId");
    QTest::addColumn<int>("replyId");
    QTest::addColumn<bool>("laneListEnabled");
    QTest::addColumn<bool>("devBahnen");   // the device panel's CDevBahnen enabled
    QTest::addColumn<bool>("volumeShown"); // the device panel shows the volume, not the start lane
    QTest::addColumn<QString>("caption");

    // Lane entry 2 means unit 3 here. Competition units have their own identifiers, 0x418/0x018,
    // and the caption names no unit.
    QTest::newRow("WQ4700 unit 3") << 3 << 2 << 0x418 << 0x018 << true << true << false
                                   << "Can WQ4700 - Wettkampfsteuerung Version 1.20";
    QTest::newRow("Quendal lane 5") << 7 << 4 << 0x026 << 0x022 << true << true << true
                                    << "Can Quendal - Touchsteuerung Version 3.1";
    // A direct machine connection has no lane to choose: the identifiers are fixed at 1 and 5, and
    // the caption ends after "von " with nothing filled in.
    QTest::newRow("MQ4702 direct") << 6 << -1 << 1 << 5 << false << false << true
                                   << "Can MQ4702 - Maschinensteuerung direkt Version 2.05 für Maschine von ";
    // The two enabled flags are independent: the connection's lane list is usable because the
    // route goes over a scoreboard, while the device panel's lanes stay disabled for a machine.
    QTest::newRow("MQ4700 via scoreboard lane 16")
        << 1 << 15 << 0x07E << 0x07A << true << false << true
        << "Can MQ4700 - Maschinensteuerung über Tableau Version 1.20 für Bahn 16";
    QTest::newRow("TQ4702 lane 2") << 4 << 1 << 0x00E << 0x00A << true << true << true
                                   << "Can TQ4702 - Tableausteuerung Version 2.05 für Bahn 2";
  }
  void controllerAndLaneSetIdentifiersAndCaptions() {
    QFETCH(int, controller);
    QFETCH(int, lane);
    QFETCH(int, sendId);
    QFETCH(int, replyId);
    QFETCH(bool, laneListEnabled);
    QFETCH(bool, devBahnen);
    QFETCH(bool, volumeShown);
    QFETCH(QString, caption);
    auto model = started();
    DeviceData data;
    DevicePanelModel device(data);
    // The panel is connected after start-up and has missed the first publication. It gets its
    // state from the choices below, so in the row without a lane the controller choice alone must
    // publish everything.
    QObject::connect(model.get(), &ConnectionModel::connectionChanged, &device, &DevicePanelModel::setConnection);

    // The controller comes first because its choice fills the lane list and selects an entry in
    // it; the lane is then picked from that list.
    model->CAnschlussChange(controller);
    if (lane >= 0)
      model->CBahnChange(lane);

    QCOMPARE(model->controllerKind(), controllerKindFromEntry(controller));
    QCOMPARE(model->connection().kind, controllerKindFromEntry(controller));
    QCOMPARE(model->sendId(), sendId);
    QCOMPARE(model->replyId(), replyId);
    QCOMPARE(model->bahn().enabled, laneListEnabled);
    if (!model->bahn().enabled)
      QCOMPARE(model->bahn().index, -1);
    QCOMPARE(model->connection().sendId, sendId);
    QCOMPARE(model->connection().replyId, replyId);
    QCOMPARE(device.bahnenEnabled(), devBahnen);
    QCOMPARE(device.volumeFieldShown(), volumeShown);
    QCOMPARE(model->caption(), caption);
    QCOMPARE(device.anschluss(), caption);
  }

  void unitListForCompetitionController() {
    auto model = started();
    // controllerKindEntry turns a kind into its list position, the reverse of
    // controllerKindFromEntry, so the test does not depend on the order of the list.
    model->CAnschlussChange(controllerKindEntry(ControllerKind::WQ4700));
    QCOMPARE(model->bahn().items, QStringList({"Einheit 1", "Einheit 2", "Einheit 3", "Einheit 4"}));
    QCOMPARE(model->bahn().text(), QString("Einheit 1"));
    // Back to a scoreboard: the lanes return and the lane list is usable again.
    model->CAnschlussChange(controllerKindEntry(ControllerKind::MQ4700Direct));
    // The detour over the direct connection disables the lane list first, so the next choice has
    // to enable it again and not merely leave it enabled.
    QVERIFY(!model->bahn().enabled);
    model->CAnschlussChange(controllerKindEntry(ControllerKind::TQ4700));
    QVERIFY(model->bahn().enabled);
    QCOMPARE(model->bahn().items.size(), 16);
    QCOMPARE(model->sendId(), 0x006);
  }

  void versionFollowsFamilyAndMayBeMissing() {
    m_store.versionLists["Quendal"] = {"2.9"}; // without the current 3.1
    auto model = started();
    model->CAnschlussChange(controllerKindEntry(ControllerKind::Quendal));
    QCOMPARE(model->layoutVersion().items, QStringList({"2.9"}));
    // When the family's current version is absent, no other one is chosen in its place: the index
    // is -1 and the caption ends after "Version ", until the user picks 2.9 by hand.
    QCOMPARE(model->layoutVersion().index, -1);
    QCOMPARE(model->caption(), QString("Can Quendal - Touchsteuerung Version "));

    model->CLayoutVersionChange(0);
    QCOMPARE(model->caption(), QString("Can Quendal - Touchsteuerung Version 2.9"));

    // Another family brings its own version list, so the hand-picked 2.9 must not carry over.
    model->CAnschlussChange(controllerKindEntry(ControllerKind::TQ4702));
    QCOMPARE(model->layoutVersion().text(), QString("2.05"));
    QCOMPARE(model->caption(), QString("Can TQ4702 - Tableausteuerung Version 2.05 für Bahn 1"));
  }

  void addressTableOfZerosIsUsedAsItIs() {
    m_settings.Adressen = LaneAddressTable();
    auto model = started();
    // Zero counts as an ordinary identifier here. The value for "no controller chosen" is -1, as
    // the serial start shows.
    QCOMPARE(model->sendId(), 0);
    QCOMPARE(model->replyId(), 0);
  }

  void usbKeepsControllerAndIdentifiers() {
    auto model = started();
    model->CAnschlussChange(controllerKindEntry(ControllerKind::WQ4700));
    model->CBahnChange(2);
    // A copy taken before the port changes, to prove that USB leaves the controller list and its
    // selection alone.
    const ConnectionList controllers = model->anschluss();
    QSignalSpy published(model.get(), &ConnectionModel::connectionChanged);

    // List entries count from zero, with 2 for USB, whereas the stored Schnittstelle uses 0 for
    // none, 1 for serial and 2 for CAN.
    model->CSchnittstelleChange(2);
    QCOMPARE(model->portKind(), Connection::PortUsb);
    QVERIFY(!model->panelCanBusVisible());
    QVERIFY(!model->panelSeriellVisible());
    QCOMPARE(model->anschluss().items, controllers.items);
    QCOMPARE(model->anschluss().index, controllers.index);
    QCOMPARE(model->controllerKind(), ControllerKind::WQ4700);
    QCOMPARE(model->bahn().text(), QString("Einheit 3"));
    QCOMPARE(model->sendId(), 0x418);
    QCOMPARE(model->replyId(), 0x018);
    // The flash panel learns of the new port kind.
    QCOMPARE(published.size(), 1);
    QCOMPARE(model->connection().portKind, Connection::PortUsb);

    // A controller choice outside CAN changes no identifier.
    model->CAnschlussChange(controllerKindEntry(ControllerKind::TQ4700));
    // Under CAN the same choice would give 0x006; here the competition unit's 0x418 has to stay.
    QCOMPARE(model->sendId(), 0x418);
  }

  void serialStartShowsStoredLine() {
    m_settings.Schnittstelle = 1;
    // The order is port, baud, data bits, stop bits, parity, mode. Port, parity and mode count
    // from 1, so port 2 is list entry 1, "COM2", and parity 3 is entry 2, "ungerade".
    m_settings.Serial = {2, 14400, 7, 2, 3, 2}; // a rate that is not in the list
    auto model = started();
    QCOMPARE(model->portKind(), Connection::PortSerial);
    QVERIFY(model->panelSeriellVisible());
    QVERIFY(!model->panelCanBusVisible());
    QCOMPARE(model->anschluss().items, QStringList({"COM1", "COM2", "COM3", "COM4"}));
    QCOMPARE(model->anschluss().text(), QString("COM2"));
    QCOMPARE(model->connection().serialPort, 1);
    QVERIFY(model->bahn().items.isEmpty());
    QVERIFY(!model->bahn().enabled);
    QCOMPARE(model->baud().text(), QString("14400"));
    // A rate missing from the list is kept as free text with index -1. The take-over below reads
    // the text, so 14400 survives the save.
    QCOMPARE(model->baud().index, -1);
    QCOMPARE(model->datenbit().text(), QString("7"));
    QCOMPARE(model->stopbit().text(), QString("2"));
    QCOMPARE(model->parity().text(), QString("ungerade"));
    QCOMPARE(model->mode().text(), QString("CTS prüfen"));
    QCOMPARE(model->caption(), QString("Port und Anschluss")); // no controller chosen yet
    QCOMPARE(model->sendId(), -1);

    model->BtnUebernSeriellClick();
    QCOMPARE(m_store.serialSaves.size(), 1);
    QCOMPARE(m_store.serialSaves[0].Baud, uint16_t(14400));
  }

  void noStoredPortKind() {
    m_settings.Schnittstelle = 0;
    ConnectionModel model(m_settings);
    m_store.attach(model);
    QSignalSpy published(&model, &ConnectionModel::connectionChanged);
    model.selectStoredPortKind();
    QCOMPARE(model.portKind(), 0);
    QCOMPARE(model.schnittstelle().index, -1);
    QVERIFY(!model.anschluss().enabled);
    QVERIFY(!model.panelCanBusVisible());
    QVERIFY(!model.panelSeriellVisible());
    // With no port kind stored, nothing is selected and receivers hear nothing; activate() must
    // not enable the list either.
    QCOMPARE(published.size(), 0);
    QCOMPARE(model.connection().portKind, Connection::PortNone);
    model.activate();
    QVERIFY(!model.anschluss().enabled);
    QCOMPARE(model.caption(), QString("Port und Anschluss"));
  }

  void activationShowsSubPanelOfPortKindAndRefreshesCaptions() {
    auto model = started();
    model->activate();
    QVERIFY(model->panelCanBusVisible());
    model->CSchnittstelleChange(2);
    model->activate(); // the captions now name the port kind in use
    // USB keeps the controller, version and lane chosen under CAN; just the port name at the front
    // of the caption changes.
    QCOMPARE(model->caption(), QString("USB TQ4700 - Tableausteuerung Version 1.20 für Bahn 1"));
    QCOMPARE(model->connection().caption, model->caption());
  }

  void serialTakeOver_data() {
    QTest::addColumn<QString>("baud");
    QTest::addColumn<QString>("datenbit");
    QTest::addColumn<QString>("stopbit");
    QTest::addColumn<int>("parity");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("wantBaud");
    QTest::addColumn<int>("wantDatenbit");
    QTest::addColumn<int>("wantStopbit");
    QTest::addColumn<int>("wantParity");
    QTest::addColumn<int>("wantMode");

    // Parity and mode are given as list entries and saved one higher: entries 2 and 1 become 3 and
    // 2.
    QTest::newRow("listed values") << "19200"
                                   << "7"
                                   << "2" << 2 << 1 << 19200 << 7 << 2 << 3 << 2;
    // Text that cannot be read as a number ends as 9600, 8 and 1, which are also the values stored
    // beforehand.
    QTest::newRow("not numbers") << "schnell"
                                 << "acht"
                                 << "" << 0 << 0 << 9600 << 8 << 1 << 1 << 1;
    // The baud field has 16 bits, so 115200 cannot fit and a plain cast would save 115200 - 65536
    // = 49664. Such numbers are treated like unreadable text.
    QTest::newRow("too large for the field") << "115200"
                                             << "300"
                                             << "-1" << 4 << 0 << 9600 << 8 << 1 << 5 << 1;
    QTest::newRow("typed with spaces") << " 4800 "
                                       << "5"
                                       << "1" << 1 << 1 << 4800 << 5 << 1 << 2 << 2;
    // Entry -1 means nothing is selected. Adding one would save 0, so the stored parity 4 and mode
    // 2 are kept instead.
    QTest::newRow("no list entry keeps stored") << "9600"
                                                << "8"
                                                << "1" << -1 << -1 << 9600 << 8 << 1 << 4 << 2;
  }
  void serialTakeOver() {
    m_settings.Schnittstelle = 1;
    m_settings.Serial = {3, 9600, 8, 1, 4, 2};
    QFETCH(QString, baud);
    QFETCH(QString, datenbit);
    QFETCH(QString, stopbit);
    QFETCH(int, parity);
    QFETCH(int, mode);
    QFETCH(int, wantBaud);
    QFETCH(int, wantDatenbit);
    QFETCH(int, wantStopbit);
    QFETCH(int, wantParity);
    QFETCH(int, wantMode);
    auto model = started();
    model->setBaudText(baud);
    model->setDatenbitText(datenbit);
    model->setStopbitText(stopbit);
    model->setParityEntry(parity);
    model->setModeEntry(mode);
    model->BtnUebernSeriellClick();

    QCOMPARE(m_store.serialSaves.size(), 1);
    const SerialSettings saved = m_store.serialSaves[0];
    QCOMPARE(int(saved.Port), 3); // set only in the options dialog
    QCOMPARE(int(saved.Baud), wantBaud);
    QCOMPARE(int(saved.Datenbit), wantDatenbit);
    QCOMPARE(int(saved.Stopbit), wantStopbit);
    QCOMPARE(int(saved.Parity), wantParity);
    QCOMPARE(int(saved.Mode), wantMode);
    // A take-over reaches both the store and the settings in memory, so the two must agree.
    QCOMPARE(int(m_settings.Serial.Baud), int(saved.Baud));
    QCOMPARE(int(m_settings.Serial.Parity), int(saved.Parity));
  }

  void busSpeedTakeOverKeepsAdapterChoice() {
    m_settings.CanBus.Karte = CardPeakUsb;
    m_settings.CanBus.Geraet = QStringLiteral("socketcan:can0");
    auto model = started();
    model->CCanBusTaktChange(5);
    // Choosing entry 5 replaces the pair with the one from the rate table, 0x03/0x2B for 125
    // kBaud.
    QCOMPARE(model->timingPair(), (CanTimingPair{0x03, 0x2B}));
    model->BtnUebernehmenClick();

    QCOMPARE(m_store.busSpeedSaves.size(), 1);
    QCOMPARE(int(m_store.busSpeedSaves[0].Takt), 5);
    QCOMPARE(int(m_settings.CanBus.Takt), 5);
    QCOMPARE(int(m_settings.CanBus.Takt0), 3);
    QCOMPARE(int(m_settings.CanBus.Takt1), 43);
    // Adapter and device belong to the same CanBus settings but are not part of the take-over;
    // saving a speed must not reset them.
    QCOMPARE(m_settings.CanBus.Karte, int(CardPeakUsb));
    QCOMPARE(m_settings.CanBus.Geraet, QString("socketcan:can0"));
  }

  void busSpeedTakeOverWithoutRateEntryKeepsStoredIndex() {
    m_settings.CanBus.Takt = 9; // outside the eight rates
    m_settings.CanBus.Takt0 = 0x05;
    m_settings.CanBus.Takt1 = 0x1C;
    auto model = started();
    QCOMPARE(model->canBusTakt().index, -1);
    QCOMPARE(model->timingPair(), (CanTimingPair{0x05, 0x1C}));
    // With no entry selected the take-over must write neither -1 nor a guessed rate: index 9
    // stays, and so does the first timing byte.
    model->BtnUebernehmenClick();
    QCOMPARE(int(m_settings.CanBus.Takt), 9);
    QCOMPARE(int(m_settings.CanBus.Takt0), 5);
  }

  void failedSaveIsReported() {
    m_store.saveSucceeds = false;
    auto model = started();
    QSignalSpy failed(model.get(), &ConnectionModel::saveFailed);
    model->BtnUebernehmenClick();
    model->CSchnittstelleChange(0);
    model->BtnUebernSeriellClick();
    // One report for the bus speed and one for the serial line; the first must also carry a text
    // to show.
    QCOMPARE(failed.size(), 2);
    QVERIFY(!failed[0].at(0).toString().isEmpty());
  }

  void realSettingsFile() {
    QTemporaryDir dir;
    const QString file = dir.filePath("Tavrin.inf");
    QVERIFY(SaveSettings(file, m_settings));
    // The model gets a loaded copy and, further down, the file is read once more, so the checks
    // see what was written and not what is in memory.
    Settings loaded = LoadSettings(file, QDateTime::currentDateTime());
    ConnectionModel model(loaded);
    model.setSettingsFile(file);
    model.selectStoredPortKind();
    QCOMPARE(model.sendId(), 0x006);

    model.CCanBusTaktChange(5);
    model.BtnUebernehmenClick();
    model.CSchnittstelleChange(0);
    model.setBaudText("kein Wert");
    model.setParityEntry(1);
    model.BtnUebernSeriellClick();

    const Settings reread = LoadSettings(file, QDateTime::currentDateTime());
    QCOMPARE(int(reread.CanBus.Takt), 5);
    QCOMPARE(int(reread.CanBus.Takt0), 3);
    QCOMPARE(int(reread.CanBus.Takt1), 43);
    // "kein Wert" is no number, so 9600 is saved. The CAN values above must also survive this
    // second save to the same file.
    QCOMPARE(int(reread.Serial.Baud), 9600);
    QCOMPARE(int(reread.Serial.Parity), 2);
    QCOMPARE(reread.Schnittstelle, 2); // the port kind is the options dialog's
    // Index 2 is unit 3. Both saves must leave the address table in the file untouched.
    QCOMPARE(reread.Adressen.MessageWQOut[2], uint16_t(0x418));
  }

  void timingSplitAndCompose_data() {
    QTest::addColumn<int>("btr0");
    QTest::addColumn<int>("btr1");
    QTest::addColumn<QList<int>>("entries"); // Teiler, SJW, Timing1, Timing2, Samples

    // 0x03 holds the divider in its low six bits and SJW in the top two. 0x2B is 0 010 1011 in
    // bits: Samples 0, Timing2 2, Timing1 11.
    QTest::newRow("125 kBaud") << 0x03 << 0x2B << QList<int>{3, 0, 11, 2, 0};
    QTest::newRow("1 MBaud") << 0x00 << 0x14 << QList<int>{0, 0, 4, 1, 0};
    QTest::newRow("every field at its end") << 0xC7 << 0xFF << QList<int>{7, 3, 15, 7, 1};
    // 0x4F has SJW 1 and divider bits 15, for which the list has no entry, so Teiler becomes -1
    // while the other fields still split normally.
    QTest::newRow("prescaler beyond the list") << 0x4F << 0xAB << QList<int>{-1, 1, 11, 2, 1};
  }
  void timingSplitAndCompose() {
    QFETCH(int, btr0);
    QFETCH(int, btr1);
    QFETCH(QList<int>, entries);
    const CanTimingPair pair{uint8_t(btr0), uint8_t(btr1)};
    const CanTimingFields f = SplitCanTiming(pair);
    QCOMPARE((QList<int>{f.Teiler, f.SJW, f.Timing1, f.Timing2, f.Samples}), entries);
    // The pair is passed along as well because a field of -1 has no value of its own; its bits are
    // taken from there.
    QCOMPARE(ComposeCanTiming(f, pair), pair); // Ok without changes gives the pair back
  }

  void timingEveryTableRateSurvives() {
    for (const BusSpeed &speed : BusSpeedTable) {
      const CanTimingPair pair{speed.btr0, speed.btr1};
      const CanTimingFields f = SplitCanTiming(pair);
      QVERIFY2(f.Teiler >= 0, speed.text);
      // Composing onto an empty pair forces every bit to come from the fields. That is why each
      // divider must have a list entry, checked just before.
      QCOMPARE(ComposeCanTiming(f, CanTimingPair{}), pair);
    }
  }

  void timingOutOfListFieldKeepsItsBits() {
    const CanTimingPair original{0x4F, 0xAB};
    CanTimingFields f = SplitCanTiming(original);
    f.Timing1 = 3; // the user changes one field; the unlisted prescaler stays as it was
    // Timing1 is the low half of the second byte, so 0xAB becomes 0xA3; the first byte keeps 0x4F
    // although its divider is -1.
    QCOMPARE(ComposeCanTiming(f, original), (CanTimingPair{0x4F, 0xA3}));
    f.Teiler = 1; // choosing a divider replaces it
    // Just the low six bits of the first byte change, from 15 to 1. SJW 1 remains as 0x40, which
    // gives 0x41.
    QCOMPARE(ComposeCanTiming(f, original), (CanTimingPair{0x41, 0xA3}));
  }

  void modelTimingDialogResult() {
    auto model = started();
    model->CCanBusTaktChange(5);
    CanTimingFields f = model->timingFields();
    QCOMPARE(f.Teiler, 3);
    f.Samples = 1;
    model->applyTimingFields(f);
    // Samples is the top bit of the second byte: 0x2B + 0x80 = 0xAB.
    QCOMPARE(model->timingPair(), (CanTimingPair{0x03, 0xAB}));
    QCOMPARE(model->canBusTakt().index, 5); // the rate entry stays as chosen
  }
};

// The models need no window, so a core application without a GUI is enough. The moc include below
// is required because the Q_OBJECT class is defined in a source file; QtTest finds the test slots
// through that generated code.
QTEST_GUILESS_MAIN(TestConnectionModel)
#include "tst_connection_model.moc"
