// The English catalogues: complete for every text the sources show, placeholders and mnemonics
// kept; which language a desktop gets; the catalogues the programs load.
#include "app/language.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <algorithm>

namespace {
// One translated form of one text. A text with plural forms gives several of these, with the same
// context and source.
struct Message {
  QString context;
  QString source;
  QString translation;
  bool finished = false;
};

// One translation catalogue. The name becomes part of the file name tavrin_<name>_en.ts, and the
// folders, relative to the source root, are where lupdate looks for its texts.
struct Part {
  QString name;
  QStringList folders;
};

// Each line holds a name followed by its folders, separated by white space: "ui app/ui options/ui"
// gives the part "ui" with two folders. Blank lines and lines starting with # are skipped. An
// unreadable file gives an empty list, which everyShownTextHasEnglish() reports.
QList<Part> Parts() {
  QFile file(QStringLiteral(TAVRIN_SOURCE_ROOT "/translations/parts.txt"));
  if (!file.open(QIODevice::ReadOnly))
    return {};
  QList<Part> parts;
  for (const QByteArray &raw : file.readAll().split('\n')) {
    const QString line = QString::fromUtf8(raw).trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
      continue;
    QStringList words = line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    // There is at least one word, since empty lines were skipped above. What remains in words are
    // the folders.
    const QString name = words.takeFirst();
    parts.append({name, words});
  }
  return parts;
}

// Reads a .ts file in a single pass and returns its messages in file order. error is written on
// failure and otherwise left alone, so callers pass an empty string and test it afterwards. After
// an XML error the list holds what was read up to that point.
QList<Message> ReadCatalogue(const QString &path, QString &error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    error = file.errorString();
    return {};
  }
  QList<Message> messages;
  QXmlStreamReader xml(&file);
  QString context;
  Message message;
  while (!xml.atEnd()) {
    xml.readNext();
    if (!xml.isStartElement())
      continue;
    // In a catalogue the context's name stands before its messages, so the last one read applies
    // to each message that follows. The source test keeps a name element met inside a message,
    // after its source, from replacing it.
    if (xml.name() == QLatin1String("name") && message.source.isNull()) {
      context = xml.readElementText();
    } else if (xml.name() == QLatin1String("message")) {
      message = Message{context, QString(), QString(), false};
    } else if (xml.name() == QLatin1String("source")) {
      message.source = xml.readElementText();
    } else if (xml.name() == QLatin1String("translation")) {
      // A finished entry has no type attribute; any value, such as "unfinished", marks it as not
      // done.
      const QString type = xml.attributes().value(QStringLiteral("type")).toString();
      // A text with a number (%n) has one translation per plural form.
      QStringList forms;
      // Collects the text of a translation without plural forms. With plural forms it just gathers
      // the white space between them and is not used.
      QString plain;
      // Reads on to the closing translation tag. readElementText() consumes the end tag of each
      // numerusform, so that one does not reach this test. atEnd() stops the loop in a file that
      // breaks off.
      while (!xml.atEnd() && !(xml.readNext() == QXmlStreamReader::EndElement &&
                               xml.name() == QLatin1String("translation"))) {
        if (xml.isStartElement() && xml.name() == QLatin1String("numerusform"))
          forms.append(xml.readElementText());
        else if (xml.isCharacters())
          plain += xml.text();
      }
      // Guarantees at least one form, so an empty translation still yields a message and can be
      // reported.
      if (forms.isEmpty())
        forms.append(plain);
      // An empty text counts as unfinished even if the type says nothing, and one empty plural
      // form makes the whole entry unfinished.
      message.finished = type.isEmpty() && std::none_of(forms.begin(), forms.end(),
                                                        [](const QString &f) { return f.isEmpty(); });
      // Each plural form becomes a message of its own, so the later checks look at every form and
      // not just the first.
      for (const QString &form : forms) {
        message.translation = form;
        messages.append(message);
      }
      // Clears the source again, which the test for a context name above relies on.
      message = Message{};
    }
  }
  if (xml.hasError())
    error = xml.errorString();
  return messages;
}

// %1..%99 and %n, as a sorted list (a text may use one twice).
QStringList Placeholders(const QString &text) {
  // One or two digits are taken greedily, so "%10" is one placeholder and not "%1" followed by a
  // 0.
  static const QRegularExpression pattern(QStringLiteral("%(\\d{1,2}|n)"));
  QStringList found;
  for (auto it = pattern.globalMatch(text); it.hasNext();)
    found.append(it.next().captured());
  // A translation may change the order: "%1 von %2" and "%2: %1" both give %1, %2. Repeats are
  // kept, so using %1 once instead of twice is a difference.
  found.sort();
  return found;
}

// One "&" before a character gives a mnemonic; "&&" is a plain ampersand.
bool HasMnemonic(const QString &text) {
  // Stops one short of the end, because a final "&" has no character to underline and text.at(i +
  // 1) must exist.
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text.at(i) != QLatin1Char('&'))
      continue;
    if (text.at(i + 1) == QLatin1Char('&')) {
      // Steps over both characters of the pair. In "&&&Ok" the third "&" is thus seen as the start
      // of a mnemonic.
      ++i;
      continue;
    }
    // A lone "&" before a space, as in "Save & close", does not count.
    if (!text.at(i + 1).isSpace())
      return true;
  }
  return false;
}

// The run of colons and white space at the end: "Name: " gives ": " and "a: b" gives an empty
// string. The pattern can match nothing at all, so there is a match for any text.
QString Ending(const QString &text) {
  static const QRegularExpression tail(QStringLiteral("[\\s:]*$"));
  return tail.match(text).captured();
}

// The white space at the start, the counterpart of Ending(). Colons do not count here.
QString Beginning(const QString &text) {
  static const QRegularExpression head(QStringLiteral("^\\s*"));
  return head.match(text).captured();
}
} // namespace

class TstTranslations : public QObject {
  Q_OBJECT

private slots:
  // The catalogues brought up to date with the sources: a text shown without a finished
  // English translation fails here, named with its class, so it is found and translated.
  void everyShownTextHasEnglish() {
    const QList<Part> parts = Parts();
    QVERIFY2(!parts.isEmpty(), "translations/parts.txt is missing or empty");
    // lupdate rewrites the file it is given, so it works on copies in a temporary folder and the
    // catalogues in the source tree stay as they are.
    QTemporaryDir work;
    QVERIFY(work.isValid());
    QStringList faults;
    for (const Part &part : parts) {
      const QString name = QStringLiteral("tavrin_%1_en.ts").arg(part.name);
      const QString catalogue = QStringLiteral(TAVRIN_SOURCE_ROOT "/translations/") + name;
      const QString updated = work.filePath(name);
      QVERIFY2(QFile::copy(catalogue, updated), qPrintable(catalogue + QStringLiteral(" is missing")));
      // QFile::copy() takes over the permissions of the original. If the source tree is read-only,
      // lupdate could not write to the copy without this.
      QFile::setPermissions(updated, QFile::ReadOwner | QFile::WriteOwner);
      // Texts that have disappeared from the sources are dropped from the copy, so they are not
      // reported. New ones enter it without a translation and are found as unfinished below.
      QStringList arguments = {QStringLiteral("-silent"),
                               QStringLiteral("-locations"),
                               QStringLiteral("none"),
                               QStringLiteral("-no-obsolete"),
                               QStringLiteral("-source-language"),
                               QStringLiteral("de"),
                               QStringLiteral("-target-language"),
                               QStringLiteral("en")};
      for (const QString &folder : part.folders)
        arguments.append(QStringLiteral(TAVRIN_SOURCE_ROOT "/") + folder);
      arguments << QStringLiteral("-ts") << updated;
      QProcess lupdate;
      // Passes lupdate's error output on to the test log, where it explains a failure.
      lupdate.setProcessChannelMode(QProcess::ForwardedErrorChannel);
      lupdate.start(QStringLiteral(TAVRIN_LUPDATE), arguments);
      // waitForFinished() is false if the program could not be started or runs longer than two
      // minutes; the exit code is looked at only after that.
      QVERIFY2(lupdate.waitForFinished(120000) && lupdate.exitCode() == 0,
               qPrintable(QStringLiteral("lupdate failed for ") + part.name));
      QString error;
      const QList<Message> messages = ReadCatalogue(updated, error);
      QVERIFY2(error.isEmpty(), qPrintable(name + QStringLiteral(": ") + error));
      // Faults are collected over all parts and reported together at the end, so one run names
      // every missing text.
      for (const Message &m : messages)
        if (!m.finished)
          faults.append(QStringLiteral("%1 %2: \"%3\"").arg(name, m.context, m.source));
    }
    if (!faults.isEmpty())
      QFAIL(qPrintable(QStringLiteral("%1 texts without a finished English translation (build the target "
                                      "tavrin_lupdate, then translate them):\n")
                           .arg(faults.size()) +
                       faults.join(QLatin1Char('\n'))));
  }

  // What the code builds on a text survives its translation: arguments, the mnemonic, the
  // colon and spaces the text is joined with.
  void translationsKeepWhatTheCodeUses() {
    // Reads the catalogues of the source tree directly, without lupdate.
    QStringList faults;
    for (const Part &part : Parts()) {
      const QString name = QStringLiteral("tavrin_%1_en.ts").arg(part.name);
      QString error;
      const QList<Message> messages =
          ReadCatalogue(QStringLiteral(TAVRIN_SOURCE_ROOT "/translations/") + name, error);
      QVERIFY2(error.isEmpty(), qPrintable(name + QStringLiteral(": ") + error));
      for (const Message &m : messages) {
        // Unfinished texts are the other test's concern; reporting them here would name the same
        // gap twice.
        if (!m.finished)
          continue;
        QStringList lost;
        // This holds for each plural form: an English singular that leaves out %n while the source
        // has it is reported as well.
        if (Placeholders(m.source) != Placeholders(m.translation))
          lost.append(QStringLiteral("placeholders"));
        // Only the presence is compared, as the letter may change: "&Datei" may become "&File".
        if (HasMnemonic(m.source) != HasMnemonic(m.translation))
          lost.append(QStringLiteral("mnemonic"));
        // "Name: " translated as "Name:" is a fault, because text put behind it would lose its
        // gap.
        if (Ending(m.source) != Ending(m.translation) || Beginning(m.source) != Beginning(m.translation))
          lost.append(QStringLiteral("leading or trailing colon/space"));
        if (!lost.isEmpty())
          faults.append(QStringLiteral("%1 %2: \"%3\" -> \"%4\" (%5)")
                            .arg(name, m.context, m.source, m.translation, lost.join(QStringLiteral(", "))));
      }
    }
    if (!faults.isEmpty())
      QFAIL(qPrintable(faults.join(QLatin1Char('\n'))));
  }

  void desktopLanguage_data() {
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<int>("expected");
    const int de = int(ProgramLanguage::German);
    const int en = int(ProgramLanguage::English);
    // German is the language of the source texts and the result when the environment names no real
    // language, as with C or POSIX.
    QTest::newRow("nothing set") << QStringList{} << de;
    QTest::newRow("C") << QStringList{QStringLiteral("LANG=C")} << de;
    QTest::newRow("C.UTF-8") << QStringList{QStringLiteral("LANG=C.UTF-8")} << de;
    QTest::newRow("POSIX, LANGUAGE ignored")
        << QStringList{QStringLiteral("LC_ALL=POSIX"), QStringLiteral("LANGUAGE=en")} << de;
    QTest::newRow("German") << QStringList{QStringLiteral("LANG=de_DE.UTF-8")} << de;
    QTest::newRow("Austrian") << QStringList{QStringLiteral("LANG=de_AT.UTF-8@euro")} << de;
    QTest::newRow("English") << QStringList{QStringLiteral("LANG=en_GB.UTF-8")} << en;
    // A language the program has no texts for gets English, not German.
    QTest::newRow("Swedish") << QStringList{QStringLiteral("LANG=sv_SE.UTF-8")} << en;
    QTest::newRow("LC_MESSAGES over LANG")
        << QStringList{QStringLiteral("LANG=de_DE.UTF-8"), QStringLiteral("LC_MESSAGES=en_US.UTF-8")} << en;
    QTest::newRow("LC_ALL over all") << QStringList{QStringLiteral("LC_ALL=de_CH.UTF-8"),
                                                    QStringLiteral("LC_MESSAGES=en_US.UTF-8")}
                                     << de;
    // The list is searched in order: fr is passed over and de is the first one the program has.
    // LANG with its French is not consulted.
    QTest::newRow("LANGUAGE list, German second")
        << QStringList{QStringLiteral("LANG=fr_FR.UTF-8"), QStringLiteral("LANGUAGE=fr:de")} << de;
    QTest::newRow("LANGUAGE list, English first")
        << QStringList{QStringLiteral("LANG=de_DE.UTF-8"), QStringLiteral("LANGUAGE=en_GB:de")} << en;
    // LANGUAGE replaces LANG even if none of its entries fits. The German LANG does not help here,
    // and the result is English.
    QTest::newRow("LANGUAGE of others only")
        << QStringList{QStringLiteral("LANG=de_DE.UTF-8"), QStringLiteral("LANGUAGE=pl:cs")} << en;
  }
  void desktopLanguage() {
    QFETCH(QStringList, environment);
    QFETCH(int, expected);
    // Starts empty and is handed over as an argument, so the language of the machine that runs the
    // test has no influence.
    QProcessEnvironment env;
    // Splits at the first "=": "LANG=C" gives the name LANG and the value C. Any further "=" stays
    // in the value.
    for (const QString &pair : environment)
      env.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
    QCOMPARE(int(DesktopLanguage(env)), expected);
  }

  // The explicit choice (command line, TAVRIN_LANGUAGE) over the setting over the desktop.
  void choiceOrder() {
    QProcessEnvironment english;
    english.insert(QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8"));
    QProcessEnvironment neutral;
    neutral.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    // The first two calls leave the choice to the desktop; the next two show the setting winning
    // against a desktop that would give the opposite result.
    QCOMPARE(ResolveLanguage({}, LanguageChoice::Automatic, neutral), ProgramLanguage::German);
    QCOMPARE(ResolveLanguage({}, LanguageChoice::Automatic, english), ProgramLanguage::English);
    QCOMPARE(ResolveLanguage({}, LanguageChoice::English, neutral), ProgramLanguage::English);
    QCOMPARE(ResolveLanguage({}, LanguageChoice::German, english), ProgramLanguage::German);
    QCOMPARE(ResolveLanguage(QStringLiteral("en"), LanguageChoice::German, english),
             ProgramLanguage::English);
    // From here on the environment itself asks for German through the program's variable, while
    // its LANG still says English.
    english.insert(QString::fromLatin1(LanguageVariable), QStringLiteral("de"));
    QCOMPARE(ResolveLanguage({}, LanguageChoice::English, english), ProgramLanguage::German);
    // The variable alone would give German, so English shows that the explicit argument ranks
    // above it.
    QCOMPARE(ResolveLanguage(QStringLiteral("en"), LanguageChoice::Automatic, english),
             ProgramLanguage::English);
    // A typo in the file is the desktop's choice, not an unreadable program.
    QCOMPARE(ParseLanguageChoice(QStringLiteral("klingonisch")), LanguageChoice::Automatic);
    // Spaces around the value and its case do not matter.
    QCOMPARE(ParseLanguageChoice(QStringLiteral(" EN ")), LanguageChoice::English);
    // Automatic is stored as an empty value, not as a word of its own.
    QCOMPARE(LanguageChoiceValue(LanguageChoice::Automatic), QString());
  }

  // The built catalogues turn the program's texts and Qt's own into the chosen language.
  void catalogues() {
    // Set before the first InstallTranslations(), so the catalogues of this build are looked up
    // and not those of an installed program.
    qputenv("TAVRIN_TRANSLATIONS_DIR", TAVRIN_BUILT_TRANSLATIONS);
    QString problem;
    QVERIFY2(InstallTranslations(ProgramLanguage::German, &problem), qPrintable(problem));
    // Qt's own texts are English, so German needs Qt's catalogue, whereas the program's own texts
    // are German already.
    QCOMPARE(QCoreApplication::translate("QLineEdit", "&Undo"), QStringLiteral("&Rückgängig"));
    QVERIFY2(InstallTranslations(ProgramLanguage::English, &problem), qPrintable(problem));
    // Here it is the reverse: the program's text needs its English catalogue. The second
    // installation also has to take the place of the German one.
    QCOMPARE(QCoreApplication::translate("TOptionen", "Programmoptionen"), QStringLiteral("Program Options"));
    QCOMPARE(CurrentLanguage(), ProgramLanguage::English);
  }
};

// No widgets are created; the QCoreApplication from this macro is enough to install translators.
QTEST_GUILESS_MAIN(TstTranslations)
#include "tst_translations.moc"
