/*
 * Works the connection panel and the CAN timing dialog through their widgets, found by object
 * name. The first test takes one panel through CAN, serial and USB in turn, so later steps rely on
 * earlier choices. A choice goes from a combo box into the model and, on a take-over click, into a
 * scripted store whose recorded saves are compared. The second test hands register pairs to the
 * dialog directly and checks that they come back unchanged.
 */
#include "bus/ui/can_timing_dialog.h"
#include "bus/ui/connection_panel.h"
#include "connection_fixture.h"
#include "scripted_notices.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// A missing widget ends the whole run through qFatal, so callers use the returned pointer without
// a null check. It stays owned by its parent.
template <typename T> T *named(QWidget *root, const char *name) {
  T *widget = root->findChild<T *>(QString::fromLatin1(name));
  if (!widget)
    qFatal("no widget named %s", name);
  return widget;
}

// Chooses an entry as a technician does: open the list, pick the entry, press Enter.
void choose(QComboBox *box, const QString &text) {
  const int target = box->findText(text);
  QVERIFY2(target >= 0, qPrintable(text));
  QVERIFY(box->isEnabled());
  box->showPopup();
  QAbstractItemView *view = box->view();
  // This only highlights the row in the open list. The box takes it over with the Return key
  // below, so the popup must be open and the index is compared afterwards.
  view->setCurrentIndex(box->model()->index(target, 0));
  QTest::keyClick(view, Qt::Key_Return);
  QCOMPARE(box->currentIndex(), target);
}

// Needs an editable box, since lineEdit() is null otherwise. The old text is removed first, or the
// typed keys would join it.
void type(QComboBox *box, const QString &text) {
  box->lineEdit()->selectAll();
  QTest::keyClick(box->lineEdit(), Qt::Key_Delete);
  QTest::keyClicks(box->lineEdit(), text);
}

QStringList texts(const QComboBox *box) {
  QStringList all;
  for (int i = 0; i < box->count(); ++i)
    all.append(box->itemText(i));
  return all;
}

// Pictures for a look at the layout, taken only when asked for.
void screenshot(QWidget *widget, const QString &name) {
  const QString dir = qEnvironmentVariable("TAVRIN_SCREENSHOT_DIR");
  if (!dir.isEmpty())
    widget->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

QStringList timingTexts(TCanTiming &dialog) {
  QStringList shown;
  for (const char *name : {"CTeiler", "CSJW", "CTiming1", "CTiming2", "CSamples"})
    shown.append(named<QComboBox>(&dialog, name)->currentText());
  return shown;
}

} // namespace

class TestConnectionPanel : public QObject {
  Q_OBJECT
private slots:
  void panelDrivenByName() {
    Settings settings = standardSettings();
    ScriptedNotices notices;
    ConnectionModel model(settings);
    ConnectionPanel panel(model, &notices);
    ScriptedConnectionStore store;
    store.attach(*panel.model());
    panel.model()->selectStoredPortKind();
    panel.resize(750, 500);
    panel.show();
    // isVisible() is true only when the parents are shown too, so the panel must be up before the
    // group boxes are checked.
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QCOMPARE(panel.objectName(), QString("PanelVerbindung"));

    auto *schnittstelle = named<QComboBox>(&panel, "CSchnittstelle");
    auto *anschluss = named<QComboBox>(&panel, "CAnschluss");
    auto *bahn = named<QComboBox>(&panel, "CBahn");
    auto *version = named<QComboBox>(&panel, "CLayoutVersion");
    auto *takt = named<QComboBox>(&panel, "CCanBusTakt");
    auto *canBus = named<QGroupBox>(&panel, "PanelCanBus");
    auto *seriell = named<QGroupBox>(&panel, "PanelSeriell");
    auto *timing = named<QPushButton>(&panel, "BtnTiming");

    QCOMPARE(schnittstelle->currentText(), QString("Can"));
    QCOMPARE(texts(anschluss), ConnectionModel::controllerTexts());
    QCOMPARE(anschluss->currentIndex(), 0);
    QCOMPARE(bahn->currentText(), QString("Bahn 1"));
    QCOMPARE(version->currentText(), QString("1.20"));
    QCOMPARE(takt->currentText(), QString("500 kBaud"));
    QVERIFY(canBus->isVisible());
    QVERIFY(!seriell->isVisible());
    QCOMPARE(timing->text(), QString("Timing"));
    QCOMPARE(timing->toolTip(), QString("Timing Feinabstimmung"));
    screenshot(&panel, "panel_can");

    choose(anschluss, "WQ4700 - Wettkampfsteuerung");
    QCOMPARE(texts(bahn), QStringList({"Einheit 1", "Einheit 2", "Einheit 3", "Einheit 4"}));
    choose(bahn, "Einheit 3");
    QCOMPARE(panel.model()->sendId(), 0x418);
    QCOMPARE(panel.model()->replyId(), 0x018);

    choose(anschluss, "MQ4702 - Maschinensteuerung direkt");
    QVERIFY(!bahn->isEnabled());
    QCOMPARE(bahn->currentIndex(), -1);
    QCOMPARE(version->currentText(), QString("2.05"));

    choose(takt, "125 kBaud");
    QStringList shownInDialog;
    // Takes the place of the panel's own way of showing the dialog, so no modal loop waits for a
    // user. The texts are read before the change, while the lists still show 125 kBaud.
    panel.showTimingDialog = [&](TCanTiming &dialog) {
      shownInDialog = timingTexts(dialog);
      choose(named<QComboBox>(&dialog, "CSamples"), "3");
      screenshot(&dialog, "can_timing");
      named<QPushButton>(&dialog, "BtnOk")->click();
      return dialog.result() == QDialog::Accepted;
    };
    timing->click();
    QCOMPARE(shownInDialog, QStringList({"4", "1", "12", "3", "1"}));
    // Three samples set the top bit of the second register and leave the rest alone: 0x2B | 0x80 =
    // 0xAB.
    QCOMPARE(panel.model()->timingPair(), (CanTimingPair{0x03, 0xAB}));

    named<QPushButton>(&panel, "BtnUebernehmen")->click();
    QCOMPARE(store.busSpeedSaves.size(), 1);
    QCOMPARE(int(store.busSpeedSaves[0].Takt), 5);
    QCOMPARE(int(store.busSpeedSaves[0].Takt0), 0x03);
    QCOMPARE(int(store.busSpeedSaves[0].Takt1), 0xAB);

    choose(schnittstelle, "seriell");
    QVERIFY(seriell->isVisible());
    QVERIFY(!canBus->isVisible());
    QCOMPARE(texts(anschluss), QStringList({"COM1", "COM2", "COM3", "COM4"}));
    QVERIFY(!bahn->isEnabled());
    QCOMPARE(bahn->count(), 0);
    QCOMPARE(named<QComboBox>(&panel, "CBaud")->currentText(), QString("9600"));
    QCOMPARE(named<QComboBox>(&panel, "CParity")->currentText(), QString("keine"));
    screenshot(&panel, "panel_seriell");
    type(named<QComboBox>(&panel, "CBaud"), "schnell");
    type(named<QComboBox>(&panel, "CDatenbit"), "7");
    choose(named<QComboBox>(&panel, "CMode"), "CTS prüfen");
    named<QPushButton>(&panel, "BtnUebernSeriell")->click();
    QCOMPARE(store.serialSaves.size(), 1);
    // The typed "schnell" is no number, so the save still holds the 9600 shown before.
    QCOMPARE(int(store.serialSaves[0].Baud), 9600);
    QCOMPARE(int(store.serialSaves[0].Datenbit), 7);
    QCOMPARE(int(store.serialSaves[0].Mode), 2);

    choose(schnittstelle, "USB");
    QVERIFY(!seriell->isVisible());
    QVERIFY(!canBus->isVisible());
    QCOMPARE(anschluss->currentText(), QString("COM1"));
    QVERIFY(notices.shown.isEmpty());

    store.saveSucceeds = false;
    // The handler is called on the model itself, without the button. The refused save brings one
    // notice, where the earlier saves brought none.
    panel.model()->BtnUebernSeriellClick();
    QCOMPARE(notices.shown.size(), 1);
  }

  void timingDialogKeepsPairs_data() {
    QTest::addColumn<int>("btr0");
    QTest::addColumn<int>("btr1");
    QTest::addColumn<QStringList>("shown");
    // In 0x03 the low six bits hold 3, shown as 4, and the top two hold 0, shown as 1. In 0x2B the
    // low four bits hold 11, shown as 12, the next three hold 2, shown as 3, and a clear top bit
    // means one sample.
    QTest::newRow("125 kBaud") << 0x03 << 0x2B << QStringList({"4", "1", "12", "3", "1"});
    // 0x4F is 01 001111 in binary: jump width 1 + 1 = 2, prescaler 15 + 1 = 16. The list has no
    // 16, so its box is blank, yet the pair must come back unchanged.
    QTest::newRow("prescaler beyond the list") << 0x4F << 0x2B << QStringList({"", "2", "12", "3", "1"});
  }
  void timingDialogKeepsPairs() {
    QFETCH(int, btr0);
    QFETCH(int, btr1);
    QFETCH(QStringList, shown);
    TCanTiming dialog;
    QCOMPARE(dialog.windowTitle(), QString("CAN Bus Timing"));
    QVERIFY(named<QPushButton>(&dialog, "BtnOk")->isDefault());
    QCOMPARE(named<QPushButton>(&dialog, "BtnAbbrechen")->text(), QString("&Abbrechen"));

    const CanTimingPair original{uint8_t(btr0), uint8_t(btr1)};
    CanTimingPair pair = original;
    QStringList seen;
    QVERIFY(dialog.editPair(pair, [&](TCanTiming &d) {
      seen = timingTexts(d);
      named<QPushButton>(&d, "BtnOk")->click();
      return d.result() == QDialog::Accepted;
    }));
    QCOMPARE(seen, shown);
    QCOMPARE(pair, original);

    // Cancel drops a change made in the lists.
    QVERIFY(!dialog.editPair(pair, [&](TCanTiming &d) {
      // Taken over, an 8 would put 7 into bits 4 to 6 and turn 0x2B into 0x7B.
      choose(named<QComboBox>(&d, "CTiming2"), "8");
      named<QPushButton>(&d, "BtnAbbrechen")->click();
      return d.result() == QDialog::Accepted;
    }));
    QCOMPARE(pair, original);
  }
};

QTEST_MAIN(TestConnectionPanel)
#include "tst_connection_panel.moc"
