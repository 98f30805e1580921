// The version-list dialog on a settings file of its own, and its drop-down from the options page.
#include "app/ini_file.h"
#include "app/settings.h"
#include "bus/connection_model.h"
#include "options/ui/toptionen.h"
#include "options/ui/twerte.h"
#include "options/ui/version_tree.h"
#include "options_fixture.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace {

// Gives each test an open dialog on a settings file, a combo box and a tool button of its own.
// Keep werte as the last member: members are destroyed in reverse order, so the dialog goes before
// the widgets, the notices and the directory it was set up with.
struct Lists {
  QTemporaryDir dir;
  ScriptedNotices notices;
  QComboBox list;
  QToolButton field;
  std::unique_ptr<TWerte> werte;

  explicit Lists(const QStringList &versions) {
    QByteArray ini = "[Device]\r\nVersionWQ4702=B\r\n[WQ4702]\r\n";
    // The keys count from 1, so {"A", "B"} is written as Version1=A and Version2=B.
    for (int i = 0; i < versions.size(); ++i)
      ini += "Version" + QByteArray::number(i + 1) + "=" + versions[i].toUtf8() + "\r\n";
    QFile f(file());
    if (f.open(QIODevice::WriteOnly))
      f.write(ini);
    // Closing flushes the buffered bytes. The dialog and stored() read the file by its path and
    // would otherwise find it short or empty.
    f.close();
    list.setEditable(true);
    list.addItems(versions);
    // Comes after addItems(), which makes the first entry current in an empty combo box. The text
    // need not match an entry: with numbered(50) there is no B in the list.
    list.setEditText("B");
    werte = std::make_unique<TWerte>(file(), notices);
    werte->setHost("WQ4702", &field, &list);
    werte->setUebernehmenVisible(true);
    werte->dropDown();
  }
  QString file() const { return dir.filePath("Tavrin.inf"); }
  QStringList stored() const { return ReadVersionList(file(), "WQ4702"); }
  VersionTree *tree() { return werte->tree(); }
  QTreeWidgetItem *root() { return tree()->root(); }
  void select(QTreeWidgetItem *node) { tree()->setCurrentItem(node); }
  void selectVersion(int i) { select(root()->child(i)); }
  template <typename T> T *w(const char *name) { return named<T>(werte.get(), name); }
  void click(const char *button) { QTest::mouseClick(w<QPushButton>(button), Qt::LeftButton); }
  QAction *menu(const char *name) { return named<QAction>(werte->popupMenu(), name); }
  QStringList items() const {
    QStringList all;
    for (int i = 0; i < list.count(); ++i)
      all.append(list.itemText(i));
    return all;
  }
};

// numbered(3) gives V1, V2, V3, and numbered(0) gives an empty list.
QStringList numbered(int count) {
  QStringList versions;
  for (int i = 1; i <= count; ++i)
    versions.append(QString("V%1").arg(i));
  return versions;
}

} // namespace

class TestVersionLists : public QObject {
  Q_OBJECT
private slots:
  // A double click takes the list over, on a version or on the empty area below the nodes.
  void doubleClickTakesOver_data() {
    QTest::addColumn<bool>("onVersion");
    QTest::newRow("on a version") << true;
    QTest::newRow("on the empty area") << false;
  }
  void doubleClickTakesOver() {
    QFETCH(bool, onVersion);
    Lists x({"A", "B", "C"});
    // The height has to leave free space below the four rows, the root and three versions; the
    // itemAt() check further down fails if the second point hits a node.
    x.werte->resize(300, 230);
    QVERIFY(QTest::qWaitForWindowExposed(x.werte.get()));
    QWidget *area = x.tree()->viewport();
    const QPoint at = onVersion ? x.tree()->visualItemRect(x.root()->child(2)).center()
                                : QPoint(area->width() / 2, area->height() - 4);
    QVERIFY(onVersion || !x.tree()->itemAt(at));
    // The single click sets the selection first, as the first half of a user's double click does.
    // On a version this makes C current, so C ends up in the combo box; on the empty area its text
    // stays B.
    QTest::mouseClick(area, Qt::LeftButton, {}, at);
    QTest::mouseDClick(area, Qt::LeftButton, {}, at);
    QVERIFY(!x.werte->isVisible());
    QCOMPARE(x.items(), QStringList({"A", "B", "C"}));
    QCOMPARE(x.list.currentText(), QString(onVersion ? "C" : "B"));
  }

  void loads() {
    Lists x({"A", "B", "C"});
    QCOMPARE(x.werte->windowTitle(), QString("WQ4702"));
    QCOMPARE(x.werte->height(), 230);
    QCOMPARE(x.root()->text(0), QString("WQ4702"));
    QCOMPARE(x.werte->versions(), QStringList({"A", "B", "C"}));
    QVERIFY(x.root()->isExpanded());
    // The root is current after dropping down, not the version B that the combo box shows. Tests
    // that need a version select it themselves.
    QCOMPARE(x.tree()->currentItem(), x.root());
    QVERIFY(!x.werte->changed());
    QVERIFY(x.w<QPushButton>("BtnSchliessen")->isDefault());
  }

  void neuOnRootAndBeforeVersion() {
    Lists x({"A", "B"});
    x.click("BtnNeu");
    QCOMPARE(x.werte->versions(), QStringList({"A", "B", "Neu"}));
    QVERIFY(x.werte->changed());
    auto *editor = x.tree()->viewport()->findChild<QLineEdit *>();
    QVERIFY(editor && editor->isVisible()); // the new version is edited in place
    QCOMPARE(editor->text(), QString("Neu"));
    // Escape ends the in-place editing but does not take the new node back: this "Neu" is still
    // the last entry in the next comparison.
    QTest::keyClick(editor, Qt::Key_Escape);
    // Index 1 is B. With a version selected the new one goes in before it, while with the root
    // selected it went to the end.
    x.selectVersion(1);
    x.click("BtnNeu");
    QCOMPARE(x.werte->versions(), QStringList({"A", "Neu", "B", "Neu"}));
    QCOMPARE(x.tree()->currentItem()->text(0), QString("Neu"));
  }

  // 50 versions: "Neu" is off as button and menu entry, paste still adds a 51st.
  void fiftyVersions() {
    Lists x(numbered(50));
    QVERIFY(!x.w<QPushButton>("BtnNeu")->isEnabled());
    // Calls the popup's handler directly, without showing the menu, before the state of the entry
    // is checked.
    x.werte->PopupBearbeitenPopup();
    QVERIFY(!x.menu("MNeu")->isEnabled());
    // Triggering a disabled QAction does nothing, so the count has to stay at 50.
    x.menu("MNeu")->trigger();
    QCOMPARE(x.werte->versions().size(), 50);
    x.selectVersion(0);
    x.menu("MKopieren")->trigger();
    // The selection decides where the paste lands: on the root it appends, so the copied V1
    // becomes the last entry. On a version it would go in before that one.
    x.select(x.root());
    x.menu("MEinfuegen")->trigger();
    QCOMPARE(x.werte->versions().size(), 51);
    QCOMPARE(x.werte->versions().last(), QString("V1"));
    // Deleting one by the menu lets "Neu" back in at the next mouse press in the tree.
    x.notices.answers = {Notices::Answer::Yes, Notices::Answer::Yes};
    x.selectVersion(3);
    x.menu("MLoeschen")->trigger();
    // V4 is gone and V5 has moved up to index 3, so the second round deletes another version. That
    // takes the count from 51 to 49, below the limit again.
    x.selectVersion(3);
    x.menu("MLoeschen")->trigger();
    QCOMPARE(x.werte->versions().size(), 49);
    QVERIFY(x.w<QPushButton>("BtnNeu")->isEnabled());
  }

  void fiftyOnePastedAreReportedOnSave() {
    Lists x(numbered(50));
    // Nothing was copied before, so the paste on the root appends an empty version as number 51.
    // After saving, the file and the combo box hold V1 to V50, and exactly one notice has been
    // shown.
    x.select(x.root());
    x.menu("MEinfuegen")->trigger();
    x.click("BtnUebernehmen");
    QCOMPARE(x.stored(), numbered(50));
    QCOMPARE(x.items(), numbered(50));
    QCOMPARE(x.notices.shown.size(), 1);
  }

  void uebernehmenWithRootSelected() {
    Lists x({"A", "B", "C"});
    x.field.setText("Feld");
    x.selectVersion(0);
    // Cutting takes A out although no Yes is scripted, unlike BtnLoeschen, which needs one.
    x.menu("MAusschneiden")->trigger();
    // With the root selected there is no version to hand over. Only the list is taken over, and
    // the combo box text and the tool button keep what they had.
    x.select(x.root());
    QVERIFY(x.werte->changed());
    x.click("BtnUebernehmen");
    QCOMPARE(x.stored(), QStringList({"B", "C"}));
    QCOMPARE(x.items(), QStringList({"B", "C"}));
    QCOMPARE(x.list.currentText(), QString("B")); // as it was
    QCOMPARE(x.field.text(), QString("Feld"));
    QVERIFY(!x.werte->changed());
    QVERIFY(!x.werte->isVisible());
  }

  void uebernehmenWithVersionSelected() {
    Lists x({"A", "B", "C"});
    x.selectVersion(2);
    // The selected version goes to both host widgets, the combo box and the tool button, although
    // the list itself has not changed.
    x.click("BtnUebernehmen");
    QCOMPARE(x.list.currentText(), QString("C"));
    QCOMPARE(x.field.text(), QString("C"));
    IniFile ini;
    QVERIFY(ini.load(x.file()));
    QCOMPARE(ini.value("WQ4702", "Version3"), QString("C")); // unchanged: not rewritten
  }

  void pasteBeforeCopyAddsEmptyVersion() {
    Lists x({"A"});
    x.selectVersion(0);
    // An empty version is an entry like the others: it goes in before the selected A and counts as
    // a change.
    x.menu("MEinfuegen")->trigger();
    QCOMPARE(x.werte->versions(), QStringList({"", "A"}));
    QVERIFY(x.werte->changed());
  }

  void renameThenSchliessenDiscards() {
    Lists x({"A", "B"});
    x.selectVersion(1);
    // Starting to edit is enough to set changed(), before any text differs.
    x.click("BtnAendern");
    QVERIFY(x.werte->changed());
    x.root()->child(1)->setText(0, "B neu"); // what the in-place editor leaves
    x.click("BtnSchliessen");
    QVERIFY(!x.werte->changed());
    QCOMPARE(x.stored(), QStringList({"A", "B"}));
    // Dropping down again loads the list from the file, which still says B, so the discarded "B
    // neu" does not come back.
    x.werte->dropDown();
    QCOMPARE(x.werte->versions(), QStringList({"A", "B"}));
  }

  void deleteAsks() {
    Lists x({"A", "B"});
    x.selectVersion(0);
    x.click("BtnLoeschen"); // unscripted: No
    QCOMPARE(x.notices.shown.last().line1, QString("Eintrag A wirklich löschen ?"));
    QCOMPARE(x.werte->versions(), QStringList({"A", "B"}));
    x.notices.answers = {Notices::Answer::Yes};
    x.click("BtnLoeschen");
    QCOMPARE(x.werte->versions(), QStringList({"B"}));
    x.select(x.root());
    // No question is asked for the root, so the number of notices stays at two, one for each click
    // while A was selected.
    x.click("BtnLoeschen"); // the family stays
    QCOMPARE(x.root()->childCount(), 1);
    QCOMPARE(x.notices.shown.size(), 2);
  }

  // Indices refer to the order A, B, C, D before the drop. Dragging 0 onto 1 moves A behind B and
  // gives B, A, C, D; dragging 3 onto 0 moves D behind A and gives A, D, B, C.
  void dropRules_data() {
    QTest::addColumn<int>("dragged");
    QTest::addColumn<int>("target"); // -1 root, -2 empty area, else a version
    QTest::addColumn<QStringList>("after");
    QTest::newRow("on the root: first") << 2 << -1 << QStringList({"C", "A", "B", "D"});
    QTest::newRow("on the last: last") << 0 << 3 << QStringList({"B", "C", "D", "A"});
    QTest::newRow("on another: after it") << 0 << 1 << QStringList({"B", "A", "C", "D"});
    QTest::newRow("upwards: after it") << 3 << 0 << QStringList({"A", "D", "B", "C"});
    QTest::newRow("below the nodes: last") << 1 << -2 << QStringList({"A", "C", "D", "B"});
    QTest::newRow("on itself: nothing") << 1 << 1 << QStringList({"A", "B", "C", "D"});
  }
  void dropRules() {
    QFETCH(int, dragged);
    QFETCH(int, target);
    QFETCH(QStringList, after);
    Lists x({"A", "B", "C", "D"});
    QTreeWidgetItem *on = target == -1 ? x.root() : target == -2 ? nullptr : x.root()->child(target);
    // Calls the drop rule itself, without drag events. A null target stands for the empty area,
    // where itemAt() finds no node.
    x.tree()->dropVersion(x.root()->child(dragged), on);
    QCOMPARE(x.werte->versions(), after);
    QVERIFY(!x.tree()->dropVersion(x.root(), x.root()->child(0))); // the family is never moved
  }

  void droppedDownFromOptions() {
    ScriptedFamilies families;
    QByteArray ini = SimSettingsFile() + "[Device]\r\nVersionQuendal=Q1\r\n[Quendal]\r\nVersion1=Q1\r\n";
    SessionFixture f(ini, families.make());
    f.session->start();
    // The connection is chosen before the options page is built, so the page comes up with the
    // Quendal fields.
    f.session->connection().CAnschlussChange(7); // Quendal - Touchsteuerung
    TOptionen dialog(*f.session);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::mouseClick(named<QToolButton>(&dialog, "EVersionQuendal"), Qt::LeftButton);
    TWerte *werte = dialog.versionListDialog();
    QVERIFY(werte->isVisible());
    QCOMPARE(werte->windowTitle(), QString("Quendal"));
    QVERIFY(named<QPushButton>(werte, "BtnUebernehmen")->isVisible());
    werte->tree()->setCurrentItem(werte->tree()->root());
    werte->MEinfuegenClick(); // empty clipboard
    // Stands in for the in-place editor. The paste on the root appended an empty version behind
    // Q1, at index 1, which now becomes Q2.
    werte->tree()->root()->child(1)->setText(0, "Q2");
    // Q2 has to be selected before taking over, or the combo box and the tool button would keep
    // Q1.
    werte->tree()->setCurrentItem(werte->tree()->root()->child(1));
    werte->BtnUebernehmenClick();
    QCOMPARE(ReadVersionList(f.session->locations().settingsFile(), "Quendal"), QStringList({"Q1", "Q2"}));
    auto *list = named<QComboBox>(&dialog, "CVersionQuendal");
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->currentText(), QString("Q2"));
    QCOMPARE(named<QToolButton>(&dialog, "EVersionQuendal")->text(), QString("Q2"));
    QCOMPARE(f.session->connection().layoutVersion().items, QStringList({"Q1", "Q2"}));
    // The list was found in the file before this click. The chosen version is read back from the
    // Device section after it.
    QTest::mouseClick(named<QPushButton>(&dialog, "BtnOk"), Qt::LeftButton);
    QCOMPARE(LoadSettings(f.session->locations().settingsFile(), QDateTime()).Device.VersionQuendal,
             QString("Q2"));
  }
};

QTEST_MAIN(TestVersionLists)
#include "tst_version_lists.moc"
