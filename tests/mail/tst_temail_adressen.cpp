// The address book window: activation, sorting, taking entries, editing and deleting.
#include "mail/ui/temail_adressen.h"
#include "scripted_notices.h"
#include "scripted_seams.h"

#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

class TestEmailAdressen : public QObject {
  Q_OBJECT
  QTemporaryDir m_dir;
  ScriptedNotices m_notices;
  ScriptedFileChooser m_files;

  QString bookFile() const { return m_dir.filePath("Mailadresse.inf"); }
  void writeBook(const QByteArray &bytes) {
    QFile f(bookFile());
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
  }
  QByteArray readBook() {
    QFile f(bookFile());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  template <typename T> static T *child(QWidget &w, const char *name) {
    T *found = w.findChild<T *>(QString::fromLatin1(name));
    if (!found)
      qFatal("no widget %s", name);
    return found;
  }
  // The names in the table's shown order.
  static QStringList shownNames(TEmailAdressen &book) {
    QStringList names;
    QAbstractItemModel *m = child<QTableView>(book, "GridAdressen")->model();
    for (int r = 0; r < m->rowCount(); ++r)
      names << m->index(r, 0).data().toString();
    return names;
  }

private slots:
  void init() {
    m_notices.shown.clear();
    m_notices.answers.clear();
    writeBook("Zeta;z@x.de;Betreff Z;\r\nAlpha;c@x.de;Betreff A;\r\nMitte;a@x.de;;C:\\t.rtf\r\n");
  }

  void activationSortsByNameAndCounts() {
    TEmailAdressen book(bookFile(), m_notices, m_files);
    book.FormActivate(TEmailAdressen::Mode::Single, {}, true);
    QCOMPARE(book.windowTitle(), QStringLiteral("eMail Adressen"));
    QCOMPARE(shownNames(book), (QStringList{"Alpha", "Mitte", "Zeta"}));
    QCOMPARE(child<QLabel>(book, "LAnzahl")->text(), QStringLiteral("3 Einträge"));
    QCOMPARE(child<QLabel>(book, "LSortierung")->text(), QStringLiteral("aufsteigend sortiert nach Name"));
  }

  // Header clicks cycle ascending → descending → unsorted; writing keeps the file's order.
  void sortingCycleKeepsFileOrder() {
    TEmailAdressen book(bookFile(), m_notices, m_files);
    book.FormActivate(TEmailAdressen::Mode::Single, {}, true);
    book.GridTitleClick(AddressBookModel::ColMailadresse);
    QCOMPARE(child<QLabel>(book, "LSortierung")->text(),
             QStringLiteral("aufsteigend sortiert nach Mailadresse"));
    book.GridTitleClick(AddressBookModel::ColMailadresse);
    QCOMPARE(child<QLabel>(book, "LSortierung")->text(),
             QStringLiteral("absteigend sortiert nach Mailadresse"));
    QCOMPARE(shownNames(book), (QStringList{"Zeta", "Alpha", "Mitte"}));
    // An edit rewrites the file in file order, not in the shown order.
    book.selectViewRows({0});
    book.BtnAendernClick();
    child<QLineEdit>(book, "EBetreff")->setText("Neu Z");
    book.BtnOkClick();
    QCOMPARE(readBook(),
             QByteArray("Zeta;z@x.de;Neu Z;\r\nAlpha;c@x.de;Betreff A;\r\nMitte;a@x.de;;C:\\t.rtf\r\n"));
    book.GridTitleClick(AddressBookModel::ColMailadresse);
    QCOMPARE(child<QLabel>(book, "LSortierung")->text(), QStringLiteral("unsortiert"));
    QCOMPARE(shownNames(book), (QStringList{"Zeta", "Alpha", "Mitte"}));
  }

  void takingInSingleAndListMode() {
    TEmailAdressen book(bookFile(), m_notices, m_files);
    book.FormActivate(TEmailAdressen::Mode::Single, QStringLiteral("alt@x.de"), true);
    book.selectViewRows({1}); // Mitte
    book.BtnUebernehmenClick();
    QVERIFY(book.taken());
    QCOMPARE(book.taken()->targetText, QStringLiteral("a@x.de"));
    QCOMPARE(book.taken()->subjectText, std::optional<QString>(QString()));
    QCOMPARE(book.taken()->mailtext, QStringLiteral("C:\\t.rtf"));
    QCOMPARE(book.taken()->name, QStringLiteral("Mitte"));

    // Two entries into an empty CC field: one ";" between them, no subject.
    QString cc;
    for (int row : {0, 2}) {
      book.FormActivate(TEmailAdressen::Mode::List, cc, false);
      book.selectViewRows({row});
      book.BtnUebernehmenClick();
      QVERIFY(!book.taken()->subjectText);
      cc = book.taken()->targetText;
    }
    QCOMPARE(cc, QStringLiteral("c@x.de;z@x.de"));

    book.FormActivate(TEmailAdressen::Mode::List, cc, false);
    book.BtnSchliessenClick();
    QVERIFY(!book.taken());
  }

  void newEntryRules() {
    TEmailAdressen book(bookFile(), m_notices, m_files);
    book.FormActivate(TEmailAdressen::Mode::Single, {}, true);
    auto *name = child<QLineEdit>(book, "EName");
    auto *address = child<QLineEdit>(book, "EMailadresse");
    const QByteArray before = readBook();
    book.BtnNeuClick();
    QCOMPARE(book.model().rowCount(), 4);
    QVERIFY(!name->isReadOnly());
    // Empty name, empty address, a name the book has: the panel stays, nothing is written.
    for (const auto &[n, a] : {std::pair{"", "n@x.de"}, std::pair{"Neu", ""}, std::pair{"Alpha", "n@x.de"}}) {
      name->setText(n);
      address->setText(a);
      book.BtnOkClick();
      QVERIFY(!child<QWidget>(book, "PanelEdit")->isHidden());
      QCOMPARE(name->selectedText(), name->text());
      QCOMPARE(readBook(), before);
    }
    // A ";" cannot be typed into a field.
    name->clear();
    QTest::keyClicks(name, "Ne;u");
    QCOMPARE(name->text(), QStringLiteral("Neu"));
    book.BtnEditAbbrechenClick();
    QCOMPARE(book.model().rowCount(), 3); // the unconfirmed entry is gone

    book.selectViewRows({}); // none selected: appended
    book.BtnNeuClick();
    name->setText("Neu");
    address->setText("n@x.de");
    book.BtnOkClick();
    QVERIFY(child<QWidget>(book, "PanelEdit")->isHidden());
    QVERIFY(readBook().endsWith("Neu;n@x.de;;\r\n"));
    QCOMPARE(child<QLabel>(book, "LAnzahl")->text(), QStringLiteral("4 Einträge"));
    // The name button empties a name the book has.
    book.BtnNeuClick();
    name->setText("Neu");
    book.findChild<QToolButton *>("BtnNameSuchen")->click();
    QCOMPARE(name->text(), QString());
    book.BtnEditAbbrechenClick();
  }

  void deletingAsksForEachEntry() {
    TEmailAdressen book(bookFile(), m_notices, m_files);
    book.FormActivate(TEmailAdressen::Mode::Single, {}, true);
    book.selectViewRows({0, 1, 2});
    m_notices.answers = {Notices::Answer::Yes, Notices::Answer::No, Notices::Answer::Cancel};
    book.BtnLoeschenClick();
    QCOMPARE(m_notices.shown.size(), 3);
    QCOMPARE(m_notices.shown[0].line1, QStringLiteral("Name Alpha wirklich löschen ?"));
    QCOMPARE(readBook(), QByteArray("Zeta;z@x.de;Betreff Z;\r\nMitte;a@x.de;;C:\\t.rtf\r\n"));
  }

  void deletingAllSelectedSurvivesReopening() {
    TEmailAdressen book(bookFile(), m_notices, m_files);
    book.FormActivate(TEmailAdressen::Mode::Single, {}, true);
    book.selectViewRows({0, 2});
    m_notices.answers = {Notices::Answer::Yes};
    book.MAllesLoeschenClick();
    QCOMPARE(m_notices.shown.last().line1, QStringLiteral("ausgewählte Datensätze wirklich löschen ?"));
    book.FormActivate(TEmailAdressen::Mode::Single, {}, true);
    QCOMPARE(shownNames(book), QStringList{"Mitte"});
    QCOMPARE(child<QLabel>(book, "LAnzahl")->text(), QStringLiteral("1 Eintrag"));
  }

  void ownClipboard() {
    TEmailAdressen book(bookFile(), m_notices, m_files);
    book.FormActivate(TEmailAdressen::Mode::Single, {}, true);
    book.selectViewRows({0});
    book.MAusschneidenClick(); // Alpha leaves the file
    QVERIFY(!readBook().contains("Alpha"));
    book.MEinfuegenClick();
    QCOMPARE(child<QLineEdit>(book, "EName")->text(), QStringLiteral("Alpha"));
    QCOMPARE(child<QLineEdit>(book, "EBetreff")->text(), QStringLiteral("Betreff A"));
    book.BtnOkClick();
    QVERIFY(readBook().contains("Alpha;c@x.de;Betreff A;\r\n"));
  }

  void missingFileIsAnEmptyBook() {
    QFile::remove(bookFile());
    TEmailAdressen book(bookFile(), m_notices, m_files);
    book.FormActivate(TEmailAdressen::Mode::Single, {}, true);
    QCOMPARE(book.model().rowCount(), 0);
    QCOMPARE(child<QLabel>(book, "LAnzahl")->text(), QStringLiteral("0 Eintrag"));
    QVERIFY(m_notices.shown.isEmpty());
  }
};

QTEST_MAIN(TestEmailAdressen)
#include "tst_temail_adressen.moc"
