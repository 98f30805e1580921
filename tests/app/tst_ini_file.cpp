/*
 * Checks reading, lookup, editing and saving of settings files, and the Windows-1252 conversion
 * beneath them. The table-driven cases work in memory: parse takes bytes, find or setValue acts on
 * the parsed content, and serialize returns bytes that are compared exactly, line ends and
 * byte-order mark included. The rule behind them is that whatever wasn't edited comes back byte
 * for byte. Each case starts with its own IniFile, and the tests that save or load files do so in
 * a temporary directory.
 */
#include "app/ini_file.h"
#include "app/windows_1252.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QByteArray fixture(const char *name) {
  // TAVRIN_TEST_DATA must be defined by the build as a string literal, because the compiler joins
  // it with the literal beside it. The file is opened without text mode, so its CRLF line ends
  // reach the parser unchanged.
  QFile f(QStringLiteral(TAVRIN_TEST_DATA "/settings/") + QLatin1String(name));
  if (!f.open(QIODevice::ReadOnly))
    qFatal("fixture %s missing", name);
  return f.readAll();
}

QByteArray cp1252(const QString &text) { return EncodeWindows1252(text); }

// The encoder writes no byte-order mark by default, so FF FE is put in front by hand. A text that
// itself starts with U+FEFF therefore ends up with two marks.
QByteArray utf16(const QString &text) {
  QStringEncoder encoder(QStringConverter::Utf16LE);
  return QByteArray("\xFF\xFE") + QByteArray(encoder.encode(text));
}

} // namespace

class TestIniFile : public QObject {
  Q_OBJECT
private slots:
  void readsWindowsAndUtf8Files_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<IniFile::Encoding>("encoding");
    const QByteArray windows = fixture("windows_1252_crlf.inf");
    const QByteArray utf8 = fixture("utf8_bom_lf.inf");
    // A later row cuts off the first three bytes to get the same file without its mark, which only
    // works if the fixture really starts with one.
    QVERIFY(utf8.startsWith("\xEF\xBB\xBF"));
    // The euro sign (0x80) and the dash (0x96) lie in the range where Windows-1252 differs from
    // Latin-1; decoded as Latin-1 they would turn into control characters.
    QTest::newRow("1252 euro sign") << windows << "email"
                                    << "EmailVon" << u"Jürgen Müller & Söhne €"_qs
                                    << IniFile::Encoding::Windows1252;
    QTest::newRow("1252 dash in unknown section")
        << windows << "Drucker"
        << "Schacht" << u"Fach 2 – oben"_qs << IniFile::Encoding::Windows1252;
    QTest::newRow("1252 sharp s") << windows << "Device"
                                  << "VersionWQ4700" << u"4.12 Straße"_qs << IniFile::Encoding::Windows1252;
    QTest::newRow("utf8 with bom") << utf8 << "email"
                                   << "EmailVon" << u"Jürgen Müller ☺ 東京"_qs
                                   << IniFile::Encoding::Utf8WithBom;
    QTest::newRow("utf8 without bom") << utf8.mid(3) << "email"
                                      << "EmailVon" << u"Jürgen Müller ☺ 東京"_qs << IniFile::Encoding::Utf8;
    QTest::newRow("utf16 as Notepad saves it")
        << utf16(u"[email]\r\nEmailVon=Jürgen ☺\r\n"_qs) << "email"
        << "EmailVon" << u"Jürgen ☺"_qs << IniFile::Encoding::Utf16LeWithBom;
    // If the mark were left in the text, the first header would no longer start with its bracket
    // and the section wouldn't be found.
    QTest::newRow("bom before first section")
        << utf8 << "EMAIL"
        << "emailhost" << u"mail.example.org"_qs << IniFile::Encoding::Utf8WithBom;
  }
  void readsWindowsAndUtf8Files() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    QFETCH(IniFile::Encoding, encoding);
    IniFile ini;
    ini.parse(bytes);
    QCOMPARE(ini.encoding(), encoding);
    QCOMPARE(ini.find(section, key), std::optional<QString>(expected));
    // Untouched, the file is written back byte for byte.
    QCOMPARE(ini.serialize(), bytes);
  }

  // A byte-order mark after the file's own is text: it survives reading and writing back.
  void keepsASecondByteOrderMark_data() {
    QTest::addColumn<QByteArray>("bytes");
    // The first two bytes are the file's mark; the other six are three U+FEFF characters of text
    // and must all be written again.
    QTest::newRow("utf16") << QByteArray("\xFF\xFE\xFF\xFE\xFF\xFE\xFF\xFE");
    QTest::newRow("utf16 before a section") << utf16(u"\uFEFF[a]\r\nk=v\r\n"_qs);
    QTest::newRow("utf8") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF[a]\nk=v\n");
  }
  void keepsASecondByteOrderMark() {
    QFETCH(QByteArray, bytes);
    IniFile ini;
    ini.parse(bytes);
    QCOMPARE(ini.serialize(), bytes);
  }

  void matchesNamesWithoutCase_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    // The result is optional because a missing key and an empty value are different answers: "k="
    // gives an empty text, an absent key gives no value.
    QTest::addColumn<std::optional<QString>>("expected");
    const QByteArray can = "[CanBus]\r\nCanBusKarte=3\r\n";
    QTest::newRow("exact") << can << "CanBus"
                           << "CanBusKarte" << std::optional<QString>("3");
    QTest::newRow("lower") << can << "canbus"
                           << "canbuskarte" << std::optional<QString>("3");
    QTest::newRow("upper") << can << "CANBUS"
                           << "CANBUSKARTE" << std::optional<QString>("3");
    QTest::newRow("other section") << can << "Time"
                                   << "CanBusKarte" << std::optional<QString>();
    QTest::newRow("key of another section") << QByteArray("[a]\r\nx=1\r\n[b]\r\ny=2\r\n") << "a"
                                            << "y" << std::optional<QString>();
    // Without regard to case, [a] and [A] are the same section twice. The first one answers, so x
    // is 1; duplicate keys within a section follow the same rule.
    QTest::newRow("first duplicate section wins") << QByteArray("[a]\r\nx=1\r\n[A]\r\nx=2\r\n") << "a"
                                                  << "x" << std::optional<QString>("1");
    QTest::newRow("first duplicate key wins") << QByteArray("[a]\r\nX=1\r\nx=2\r\n") << "a"
                                              << "x" << std::optional<QString>("1");
    // Blanks are trimmed around the section name inside its brackets, around the key and around
    // the value, but the blank within "v w" stays.
    QTest::newRow("blanks around names and value") << QByteArray("  [ a ]  \r\n  Key  =  v w  \r\n") << "a"
                                                   << "key" << std::optional<QString>("v w");
    // Only the outermost pair goes, so ""x"" still keeps one pair. Writing relies on this when it
    // protects a value with quotes of its own.
    QTest::newRow("one pair of quotes dropped") << QByteArray("[a]\r\nk=\"\"x\"\"\r\n") << "a"
                                                << "k" << std::optional<QString>("\"x\"");
    // The line is split at its first equal sign; the rest, further equal signs included, is the
    // value.
    QTest::newRow("value keeps later equal signs") << QByteArray("[a]\r\nk=x=y\r\n") << "a"
                                                   << "k" << std::optional<QString>("x=y");
    QTest::newRow("comment is no key") << QByteArray("[a]\r\n;k=1\r\n") << "a"
                                       << ";k" << std::optional<QString>();
    // A key above the first header belongs to no section, so it must not turn up in the one that
    // follows.
    QTest::newRow("key before any section") << QByteArray("k=1\r\n[a]\r\n") << "a"
                                            << "k" << std::optional<QString>();
    QTest::newRow("empty value") << QByteArray("[a]\r\nk=\r\n") << "a"
                                 << "k" << std::optional<QString>("");
  }
  void matchesNamesWithoutCase() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(std::optional<QString>, expected);
    IniFile ini;
    ini.parse(bytes);
    QCOMPARE(ini.find(section, key), expected);
  }

  void editsInPlace_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");
    // Only the value is exchanged: the key keeps the spelling of the file, not that of the caller,
    // and the blanks around the equal sign stay.
    QTest::newRow("existing key keeps spelling and blanks") << QByteArray("[a]\r\nKEY = 1\r\n") << "A"
                                                            << "key"
                                                            << "2" << QByteArray("[a]\r\nKEY = 2\r\n");
    // The blank line and the comment before [b] introduce that section, so the new key goes
    // directly after x, the last key of [a], and not at the very end of its lines.
    QTest::newRow("new key after the last key, not after the next section's comment")
        << QByteArray("; top\r\n[a]\r\nx=1\r\n\r\n; about b\r\n[b]\r\ny=1\r\n") << "a"
        << "z"
        << "2" << QByteArray("; top\r\n[a]\r\nx=1\r\nz=2\r\n\r\n; about b\r\n[b]\r\ny=1\r\n");
    QTest::newRow("new key in an empty section") << QByteArray("[a]\r\n[b]\r\n") << "a"
                                                 << "k"
                                                 << "v" << QByteArray("[a]\r\nk=v\r\n[b]\r\n");
    // A blank line is put between the old content and a new section; in an empty file, as in a
    // later row, the header comes first without one.
    QTest::newRow("new section at the end") << QByteArray("[a]\r\nx=1\r\n") << "b"
                                            << "y"
                                            << "2" << QByteArray("[a]\r\nx=1\r\n\r\n[b]\r\ny=2\r\n");
    QTest::newRow("unknown lines stay") << QByteArray("[a]\r\nfoo\r\nx=1\r\n# note\r\nbar=baz\r\n") << "a"
                                        << "x"
                                        << "9" << QByteArray("[a]\r\nfoo\r\nx=9\r\n# note\r\nbar=baz\r\n");
    QTest::newRow("LF file stays LF") << QByteArray("[a]\nx=1\n") << "a"
                                      << "y"
                                      << "2" << QByteArray("[a]\nx=1\ny=2\n");
    // Line ends are kept for each line, not for the file: x keeps its LF while its neighbours keep
    // CRLF.
    QTest::newRow("mixed line ends kept per line") << QByteArray("[a]\r\nx=1\ny=1\r\n") << "a"
                                                   << "x"
                                                   << "2" << QByteArray("[a]\r\nx=2\ny=1\r\n");
    // Changing a value doesn't add the missing line end; that would alter more than the value.
    QTest::newRow("last line without line end, changed") << QByteArray("[a]\r\nx=1") << "a"
                                                         << "x"
                                                         << "5" << QByteArray("[a]\r\nx=5");
    // Here the old last line must first get a line end, or the two keys would run together as
    // "x=1y=2".
    QTest::newRow("last line without line end, key added") << QByteArray("[a]\r\nx=1") << "a"
                                                           << "y"
                                                           << "2" << QByteArray("[a]\r\nx=1\r\ny=2\r\n");
    // Without any bytes to go by, a new file is written with CRLF and in Windows-1252.
    QTest::newRow("new file as Windows writes it")
        << QByteArray() << "email"
        << "EmailVon" << u"Jürgen €"_qs << cp1252(u"[email]\r\nEmailVon=Jürgen €\r\n"_qs);
    QTest::newRow("Windows-1252 file keeps its code page")
        << cp1252(u"[a]\r\nx=Grüße\r\n"_qs) << "a"
        << "y" << u"Öl"_qs << cp1252(u"[a]\r\nx=Grüße\r\ny=Öl\r\n"_qs);
    // One character without a Windows-1252 byte changes the encoding of the whole file, so the
    // umlauts already in it are written anew as UTF-8 too. The added mark lets the next reading
    // recognise the encoding.
    QTest::newRow("text outside Windows-1252 turns the file into UTF-8 with BOM")
        << cp1252(u"[a]\r\nx=Grüße\r\n"_qs) << "a"
        << "y" << u"Ω 東京"_qs << QByteArray("\xEF\xBB\xBF") + u"[a]\r\nx=Grüße\r\ny=Ω 東京\r\n"_qs.toUtf8();
    QTest::newRow("UTF-8 file stays UTF-8 without BOM") << u"[a]\nx=Grüße\n"_qs.toUtf8() << "a"
                                                        << "x" << u"Öl"_qs << u"[a]\nx=Öl\n"_qs.toUtf8();
    QTest::newRow("UTF-16 file stays UTF-16") << utf16(u"[a]\r\nx=1\r\n"_qs) << "a"
                                              << "y" << u"Öl"_qs << utf16(u"[a]\r\nx=1\r\ny=Öl\r\n"_qs);
    // Reading trims outer blanks, so the value is written in quotes, which reading then removes.
    QTest::newRow("outer blanks kept by quotes") << QByteArray("[a]\r\n") << "a"
                                                 << "k"
                                                 << "  v " << QByteArray("[a]\r\nk=\"  v \"\r\n");
    // The added double quotes are the one pair that reading drops, so the single quotes survive as
    // part of the value.
    QTest::newRow("enclosing quotes kept by quotes") << QByteArray("[a]\r\n") << "a"
                                                     << "k"
                                                     << "'v'" << QByteArray("[a]\r\nk=\"'v'\"\r\n");
    // CR and LF each become one blank, which is why two blanks follow the v. Written as they are,
    // they would start a section [b] with a key x of its own.
    QTest::newRow("a line break cannot start a new key")
        << QByteArray("[a]\r\n") << "a"
        << "k"
        << "v\r\n[b]\nx=1" << QByteArray("[a]\r\nk=v  [b] x=1\r\n");
  }
  void editsInPlace() {
    QFETCH(QByteArray, before);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);
    IniFile ini;
    ini.parse(before);
    ini.setValue(section, key, value);
    QCOMPARE(ini.serialize(), after);
    IniFile reread;
    reread.parse(after);
    // Reading the result back must give the value that was set, apart from line breaks turned into
    // blanks. The copy is needed because replace changes the string it is called on.
    QCOMPARE(reread.find(section, key),
             std::optional<QString>(QString(value).replace(u'\r', u' ').replace(u'\n', u' ')));
  }

  void replacedSectionKeepsItsPlace() {
    IniFile ini;
    ini.parse("[WQ4700]\r\nVersion1=a\r\n; note\r\nVersion5=b\r\n\r\n[Other]\r\nk=v\r\n");
    ini.replaceSection("wq4700", {{"Version1", "x"}, {"Version2", "y"}});
    // The new keys stand where the first old key stood, so both come before the comment although
    // Version5 was below it. Old keys missing from the new list vanish; the comment and the blank
    // line stay.
    QCOMPARE(ini.serialize(),
             QByteArray("[WQ4700]\r\nVersion1=x\r\nVersion2=y\r\n; note\r\n\r\n[Other]\r\nk=v\r\n"));
    QCOMPARE(ini.sectionValues("WQ4700"), QStringList({"x", "y"}));
    ini.replaceSection("WQ4700", {});
    // An empty list removes the keys but not the section: header, comment and blank line remain.
    QCOMPARE(ini.serialize(), QByteArray("[WQ4700]\r\n; note\r\n\r\n[Other]\r\nk=v\r\n"));
  }

  void windows1252CodePage() {
    QByteArray all;
    // The counter is an int because an 8-bit type could never reach 256 and the loop wouldn't end.
    for (int b = 0; b < 256; ++b)
      all.append(char(b));
    const QString text = DecodeWindows1252(all);
    QCOMPARE(text.size(), 256);
    QCOMPARE(text[0x80], QChar(0x20AC));
    QCOMPARE(text[0x8A], QChar(0x0160));
    QCOMPARE(text[0x96], QChar(0x2013));
    QCOMPARE(text[0x9F], QChar(0x0178));
    QCOMPARE(text[0x81], QChar(0x0081)); // undefined in the code page, kept as is
    QCOMPARE(text[0xE4], QChar(0x00E4));
    QVERIFY(CanEncodeWindows1252(text));
    QCOMPARE(EncodeWindows1252(text), all);
    QVERIFY(!CanEncodeWindows1252(u"Ω"_qs));
    // Byte 0x80 already stands for the euro sign, so U+0080 must be refused: written as 0x80 it
    // would come back as U+20AC. U+0081 is accepted because its byte has no other meaning.
    QVERIFY(!CanEncodeWindows1252(QString(QChar(0x80))));
  }

  void savedFilePermissions() {
    QTemporaryDir dir;
    const QString created = dir.filePath("new.inf");
    IniFile ini;
    ini.parse("[a]\r\nk=v\r\n");
    QVERIFY(ini.save(created));
    // Qt reports the rights of the current user beside those of the owner, hence both pairs. The
    // exact comparison also shows that group and others get no access to a new file.
    QCOMPARE(QFile::permissions(created), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ReadUser | QFileDevice::WriteUser);
    // A file the user made readable for others stays so.
    const QString existing = dir.filePath("shared.inf");
    const auto shared = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                        QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    QFile f(existing);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    // The permissions are set explicitly because those of a newly created file depend on the umask
    // of the process.
    QVERIFY(f.setPermissions(shared));
    QVERIFY(ini.save(existing));
    QCOMPARE(QFile::permissions(existing), shared);
  }

  void unreadablePathIsReported() {
    QTemporaryDir dir;
    IniFile ini;
    QVERIFY(!ini.load(dir.path())); // a directory in the file's place
    QVERIFY(!ini.errorString().isEmpty());
    // A missing file is not an error, unlike an unreadable one: loading succeeds and leaves empty
    // settings, which serialize to no bytes.
    QVERIFY(ini.load(dir.filePath("missing.inf")));
    QCOMPARE(ini.serialize(), QByteArray());
  }
};

QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_ini_file.moc"
