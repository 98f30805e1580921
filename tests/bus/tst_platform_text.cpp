// The platform libraries' German texts in the program's language: real texts come out English
// with the bus catalogue, unchanged without it; the table stays in step with the libraries.
#include "bus/platform_text.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTranslator>
#include <QtTest>

namespace {

// The contents of every string literal in the libraries' sources, escapes resolved as far as
// the texts use them.
QStringList LibraryLiterals() {
  QStringList literals;
  static const QRegularExpression literal(QStringLiteral("\"((?:[^\"\\\\\\n]|\\\\.)*)\""));
  for (const char *folder : {"/platform", "/common/intel_hex"}) {
    QDirIterator it(QStringLiteral(TAVRIN_SOURCE_ROOT) + QLatin1String(folder), {"*.cpp", "*.h"}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      QFile file(it.next());
      if (!file.open(QIODevice::ReadOnly))
        continue;
      const QString text = QString::fromUtf8(file.readAll());
      for (auto m = literal.globalMatch(text); m.hasNext();) {
        QString body = m.next().captured(1);
        body.replace(QLatin1String("\\\""), QLatin1String("\""))
            .replace(QLatin1String("\\\\"), QLatin1String("\\"));
        literals.append(body);
      }
    }
  }
  return literals;
}

// Whether `rest` is what literals glued one after another begin with.
bool StartsAChain(const QString &rest, const QStringList &literals) {
  if (rest.isEmpty())
    return true;
  for (const QString &l : literals) {
    if (l.startsWith(rest))
      return true;
    if (!l.isEmpty() && rest.startsWith(l) && StartsAChain(rest.mid(l.size()), literals))
      return true;
  }
  return false;
}

// Whether the sources can glue `piece`: inside one literal, or the end of one followed by others.
bool Glued(const QString &piece, const QStringList &literals) {
  for (const QString &l : literals)
    if (l.contains(piece))
      return true;
  for (qsizetype cut = 1; cut < piece.size(); ++cut)
    for (const QString &l : literals)
      if (l.endsWith(piece.left(cut)) && StartsAChain(piece.mid(cut), literals))
        return true;
  return false;
}

} // namespace

class TstPlatformText : public QObject {
  Q_OBJECT

  QTranslator m_english;

private slots:
  void initTestCase() {
    QVERIFY2(m_english.load(QStringLiteral("tavrin_en"), QStringLiteral(TAVRIN_BUILT_TRANSLATIONS)),
             "tavrin_en.qm is not built");
  }

  // Texts as the libraries send them: their pieces (an interface, a path, a system error, a
  // library text inside a library text) are kept or translated in turn; a count picks the wording.
  void libraryTextsInEnglish_data() {
    QTest::addColumn<QString>("german");
    QTest::addColumn<QString>("english");
    QTest::newRow("piece") << "CAN-Gerät socketcan:can0 getrennt"
                           << "CAN device socketcan:can0 disconnected";
    QTest::newRow("piece twice") << "CAN-Schnittstelle can1 ist nicht aktiv (ip link set can1 up)"
                                 << "CAN interface can1 is down (ip link set can1 up)";
    QTest::newRow("specific before general")
        << "Serielle Schnittstelle /dev/ttyUSB0 lässt sich nicht öffnen: Permission denied"
        << "Cannot open serial interface /dev/ttyUSB0: Permission denied";
    QTest::newRow("general") << "/dev/ttyS0 lässt sich nicht öffnen: Permission denied"
                             << "Cannot open /dev/ttyS0: Permission denied";
    QTest::newRow("library text inside") << "Fehler beim Senden auf can0: Network is down"
                                         << "Send error on can0: Network is down";
    QTest::newRow("two deep") << "Keine gültige Intel-Hex-Datei: Zeile 12: Prüfsumme falsch"
                              << "Not a valid Intel hex file: line 12: checksum wrong";
    QTest::newRow("one lost") << "Empfangspuffer übergelaufen: 1 Nachrichten verloren"
                              << "Receive buffer overflow: 1 message lost";
    QTest::newRow("many lost") << "Empfangspuffer übergelaufen: 250 Nachrichten verloren"
                               << "Receive buffer overflow: 250 messages lost";
    QTest::newRow("piece with a placeholder") << "CAN-Gerät %2 getrennt"
                                              << "CAN device %2 disconnected";
    QTest::newRow("unknown") << "Ein Text, den keine Bibliothek kennt"
                             << "Ein Text, den keine Bibliothek kennt";
    QTest::newRow("glue without a library text") << "Fehler beim Flashen auf can0: x"
                                                 << "Fehler beim Flashen auf can0: x";
    QTest::newRow("count with a leading zero") << "Empfangspuffer übergelaufen: 07 Nachrichten verloren"
                                               << "Empfangspuffer übergelaufen: 07 Nachrichten verloren";
  }
  void libraryTextsInEnglish() {
    QFETCH(QString, german);
    QFETCH(QString, english);
    QCOMPARE(PlatformText::translate(german), german);
    QVERIFY(QCoreApplication::installTranslator(&m_english));
    const QString shown = PlatformText::translate(german);
    QCoreApplication::removeTranslator(&m_english);
    QCOMPARE(shown, english);
  }

  // Every shape is recognised: English with the catalogue, byte for byte German without.
  void everyShapeIsRecognised() {
    for (const QString &shape : PlatformText::shapes()) {
      QString text = shape;
      text.replace(QLatin1String("%n"), QLatin1String("3"));
      for (int n = 1; n <= 9; ++n)
        text.replace(QStringLiteral("%%1").arg(n), QStringLiteral("Fehler beim Senden"));
      QCOMPARE(PlatformText::translate(text), text);
      QVERIFY(QCoreApplication::installTranslator(&m_english));
      const QString shown = PlatformText::translate(text);
      QCoreApplication::removeTranslator(&m_english);
      QVERIFY2(shown != text, qPrintable(text));
    }
  }

  // A library text that changes leaves its shape behind: the pieces between the placeholders
  // must still be what the libraries' sources glue.
  void everyShapeIsInTheLibraries() {
    const QStringList literals = LibraryLiterals();
    QVERIFY(literals.size() > 100);
    static const QRegularExpression placeholder(QStringLiteral("%[1-9n]"));
    for (const QString &shape : PlatformText::shapes())
      for (const QString &piece : shape.split(placeholder, Qt::SkipEmptyParts))
        QVERIFY2(Glued(piece, literals), qPrintable(QStringLiteral("\"%1\" of \"%2\"").arg(piece, shape)));
  }
};

QTEST_GUILESS_MAIN(TstPlatformText)
#include "tst_platform_text.moc"
