/*
 * Writes a backup of the controllers as an INI-like UTF-8 text, reads it back and lists the
 * differences between two backups. BackupText() and ParseBackup() must agree on section names,
 * keys and order, since the parser rejects what it does not know. The parser goes through the
 * lines with a small state: the header first, then for each controller its own block followed by
 * its value sections. Values are held as pairs of "section/key" and text, the form that
 * BackupText(), configuration() and CompareBackups() all rely on.
 */
#include "backup/backup_file.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringDecoder>

// The context of the backup file's messages in the catalogue.
struct BackupFileTexts {
  Q_DECLARE_TR_FUNCTIONS(BackupFileTexts)
};

namespace {

const QString Header = QStringLiteral("Sicherung");
// Used for both writing and parsing, so a change here makes existing files with the old form
// unreadable.
const QString DateTimeFormat = QStringLiteral("dd.MM.yyyy HH:mm:ss");
// The names a controller block may have.
const QRegularExpression
    ControllerName(QStringLiteral("^(Bahn ([1-9]|1[0-6]) (Tableau|Maschine)|Einheit [1-4]|Maschine)$"));
// The sections of a controller's values, as `read` writes them.
const QStringList ValueSections = {QStringLiteral("Geraet"),       QStringLiteral("Seriell1"),
                                   QStringLiteral("Drucker"),      QStringLiteral("Parameter"),
                                   QStringLiteral("Anzeige"),      QStringLiteral("Wurfvorwahl1"),
                                   QStringLiteral("Wurfvorwahl2"), QStringLiteral("Wurfvorwahl3"),
                                   QStringLiteral("Wurfvorwahl4"), QStringLiteral("Wurfvorwahl5")};

QByteArray line(const QString &key, const QString &value) { return (key + u'=' + value).toUtf8() + '\n'; }
QString yesNo(bool on) { return on ? QStringLiteral("ja") : QStringLiteral("nein"); }
// A difference's text with its values filled in at once (a value may hold "%1"); an empty
// value shows as "(leer)", in the window in the program's language.
QString filled(const QString &text, QStringList values, bool translated) {
  for (QString &value : values)
    if (value.isEmpty())
      value = translated ? BackupFileTexts::tr("(leer)") : QStringLiteral("(leer)");
  // The overloads of arg() with several values replace in one pass. With the values "%2" and "x",
  // "Version %1 → %2" becomes "Version %2 → x"; chained calls would also have replaced the "%2"
  // that came from the value.
  switch (values.size()) {
  case 1:
    return text.arg(values[0]);
  case 2:
    return text.arg(values[0], values[1]);
  case 3:
    return text.arg(values[0], values[1], values[2]);
  default:
    return text;
  }
}

// How a difference names a key: the device panel's keys bare, the others with their section.
QString keyName(const QString &sectionAndKey) {
  // The 7 is the length of "Geraet/".
  return sectionAndKey.startsWith(QLatin1String("Geraet/")) ? sectionAndKey.mid(7) : sectionAndKey;
}

} // namespace

// Splits each name at its first slash and runs the value through the same check as the parser.
// Entries that fail are left out and their error text is dropped, so the result may hold fewer
// values than the controller.
ConfigurationFile BackupController::configuration() const {
  ConfigurationFile file;
  file.kind = kind;
  for (const auto &[name, value] : values) {
    ConfigurationValue checked;
    QString error;
    if (CheckConfigurationValue(name.section(u'/', 0, 0), name.section(u'/', 1), value, checked, error))
      file.values.append(checked);
  }
  return file;
}

// Compares the exact name and gives null when there is none. The pointer leads into the
// controllers list and does not outlive a change to it.
const BackupController *BackupFile::find(const QString &name) const {
  for (const BackupController &c : controllers)
    if (c.name == name)
      return &c;
  return nullptr;
}

QByteArray BackupText(const BackupFile &backup) {
  QByteArray out;
  out += "; Tavrin: Sicherung einer Kegelbahnanlage. Aufbau: docs/backup.md\n";
  out += "[" + Header.toUtf8() + "]\n";
  out += line(QStringLiteral("Format"), QString::number(backup.format));
  // An invalid time is left out, which the parser accepts; an unreadable Datum line it would
  // refuse.
  if (backup.written.isValid())
    out += line(QStringLiteral("Datum"), backup.written.toString(DateTimeFormat));
  out += line(QStringLiteral("PcEinheit"), QString::number(backup.pcUnit));
  out += line(QStringLiteral("Programm"), backup.program);
  for (const BackupController &c : backup.controllers) {
    out += "\n[" + c.name.toUtf8() + "]\n";
    out += line(QStringLiteral("Art"), ControllerKindName(c.kind));
    out += line(QStringLiteral("ArtErkannt"), yesNo(c.kindKnown));
    // Has to precede the value sections, because the parser looks at it when it meets the first of
    // them.
    out += line(QStringLiteral("Antwort"), yesNo(c.answered));
    // A controller without an answer gets the three lines above and nothing more.
    if (!c.answered)
      continue;
    out += line(QStringLiteral("Version"), c.version);
    out += line(QStringLiteral("Uhrzeit"), c.zeit);
    out += line(QStringLiteral("Datum"), c.datum);
    QString section;
    for (const auto &[name, value] : c.values) {
      const QString valueSection = name.section(u'/', 0, 0);
      // A new heading is written whenever the section changes, so values must be grouped by
      // section. With the order Anzeige, Drucker, Anzeige the heading for Anzeige would appear
      // twice and ParseBackup() would reject the file.
      if (valueSection != section) {
        section = valueSection;
        out += "\n[" + c.name.toUtf8() + '/' + section.toUtf8() + "]\n";
      }
      out += line(name.section(u'/', 1), value);
    }
  }
  return out;
}

// Stops at the first problem, puts the reason in error and returns false. The backup may then be
// partly filled, so use it just after true.
bool ParseBackup(const QByteArray &bytes, BackupFile &backup, QString &error) {
  backup = {};
  QByteArray body = bytes;
  // An UTF-8 byte order mark, as some editors write it, would otherwise stick to the first line
  // and hide its "[" or ";".
  if (body.startsWith("\xEF\xBB\xBF"))
    body.remove(0, 3);
  QStringDecoder utf8(QStringDecoder::Utf8);
  const QString text = utf8.decode(body);
  // The test for a null character catches files such as UTF-16 text, whose zero bytes are valid
  // UTF-8.
  if (utf8.hasError() || text.contains(QChar(0))) {
    error = BackupFileTexts::tr("keine Sicherung von Tavrin (kein UTF-8-Text)");
    return false;
  }
  // A carriage return stays at the end of its line here and goes with trimmed() below, so both
  // kinds of line ending work.
  const QStringList lines = text.split(u'\n');
  enum class In { Nothing, Header, Controller, Values } in = In::Nothing;
  QString valueSection;
  QStringList seenSections;
  QStringList seenKeys;
  bool sawFormat = false;
  for (int i = 0; i < lines.size(); ++i) {
    auto fail = [&](const QString &why) {
      // The line number counts from 1 and is filled in first, so a "%1" inside why is left as it
      // is. The lambda returns false to let callers write "return fail(...)".
      error = BackupFileTexts::tr("Zeile %1: %2").arg(i + 1).arg(why);
      return false;
    };
    const QString t = lines.at(i).trimmed();
    if (t.isEmpty() || t.startsWith(u';') || t.startsWith(u'#'))
      continue;
    if (t.startsWith(u'[')) {
      // The length test refuses "[]", which has no name.
      if (!t.endsWith(u']') || t.size() < 3)
        return fail(BackupFileTexts::tr("\"]\" fehlt"));
      const QString section = t.mid(1, t.size() - 2).trimmed();
      if (seenSections.contains(section, Qt::CaseInsensitive))
        return fail(BackupFileTexts::tr("[%1] steht doppelt").arg(section));
      seenSections.append(section);
      // Keys must be unique within one section, whereas seenSections covers the whole file.
      seenKeys.clear();
      if (section.compare(Header, Qt::CaseInsensitive) == 0) {
        if (in != In::Nothing)
          return fail(BackupFileTexts::tr("[Sicherung] muss am Anfang stehen"));
        in = In::Header;
        continue;
      }
      if (in == In::Nothing)
        return fail(BackupFileTexts::tr("keine Sicherung von Tavrin: [Sicherung] fehlt am Anfang"));
      // "Bahn 3 Tableau/Anzeige" splits into the controller "Bahn 3 Tableau" and the value section
      // "Anzeige"; a heading without a slash opens the controller itself.
      const qsizetype slash = section.indexOf(u'/');
      const QString controller = slash < 0 ? section : section.left(slash);
      if (!ControllerName.match(controller).hasMatch())
        return fail(BackupFileTexts::tr("unbekannte Steuerung [%1]").arg(controller));
      if (slash < 0) {
        BackupController c;
        c.name = controller;
        backup.controllers.append(c);
        in = In::Controller;
        continue;
      }
      // Value sections must follow their own controller's block; once another controller has
      // begun, there is no way back to an earlier one.
      if (backup.controllers.isEmpty() || backup.controllers.last().name != controller)
        return fail(BackupFileTexts::tr("[%1] steht nicht unter [%2]").arg(section, controller));
      if (!backup.controllers.last().answered)
        return fail(BackupFileTexts::tr("[%1]: %2 hat nicht geantwortet, hat also keine Werte")
                        .arg(section, controller));
      valueSection = section.mid(slash + 1);
      const qsizetype known = ValueSections.indexOf(valueSection);
      if (known < 0)
        return fail(BackupFileTexts::tr("unbekannter Abschnitt [%1]").arg(section));
      in = In::Values;
      continue;
    }
    if (in == In::Nothing)
      return fail(BackupFileTexts::tr("keine Sicherung von Tavrin: [Sicherung] fehlt am Anfang"));
    const qsizetype eq = t.indexOf(u'=');
    // Covers both a missing "=" (-1) and an empty key (0). The first "=" separates, so "A=b=c"
    // gives the key "A" and the value "b=c".
    if (eq <= 0)
      return fail(BackupFileTexts::tr("erwartet wird Schlüssel=Wert"));
    const QString key = t.left(eq).trimmed();
    const QString value = t.mid(eq + 1).trimmed();
    // Duplicates are found regardless of case, although the header and controller keys below must
    // be spelled exactly.
    if (seenKeys.contains(key, Qt::CaseInsensitive))
      return fail(BackupFileTexts::tr("%1 steht doppelt").arg(key));
    seenKeys.append(key);
    if (in == In::Header) {
      if (key == QLatin1String("Format")) {
        bool ok = false;
        backup.format = value.toInt(&ok);
        if (!ok || backup.format < 1)
          return fail(BackupFileTexts::tr("Format=%1 ist keine Formatnummer").arg(value));
        // Older formats pass; a newer one is refused outright rather than read in part.
        if (backup.format > BackupFormatVersion)
          return fail(BackupFileTexts::tr("Format %1 ist neuer als dieses Programm (liest Format %2)")
                          .arg(backup.format)
                          .arg(BackupFormatVersion));
        sawFormat = true;
      } else if (key == QLatin1String("Datum")) {
        backup.written = QDateTime::fromString(value, DateTimeFormat);
        if (!backup.written.isValid())
          return fail(BackupFileTexts::tr("Datum=%1: erwartet wird TT.MM.JJJJ hh:mm:ss").arg(value));
      } else if (key == QLatin1String("PcEinheit")) {
        bool ok = false;
        backup.pcUnit = value.toInt(&ok);
        if (!ok || backup.pcUnit < 1 || backup.pcUnit > 4)
          return fail(BackupFileTexts::tr("PcEinheit=%1: erlaubt sind 1 bis 4").arg(value));
      } else if (key == QLatin1String("Programm")) {
        backup.program = value;
      } else {
        return fail(BackupFileTexts::tr("unbekannter Schlüssel %1 in [Sicherung]").arg(key));
      }
      continue;
    }
    // The list cannot be empty here: the states Controller and Values are entered after a
    // controller was appended.
    BackupController &c = backup.controllers.last();
    if (in == In::Controller) {
      // Accepts exactly "ja" or "nein" and leaves the target untouched otherwise, so the caller
      // can report the bad value.
      auto flag = [&](bool &target) {
        if (value == QLatin1String("ja") || value == QLatin1String("nein")) {
          target = value == QLatin1String("ja");
          return true;
        }
        return false;
      };
      if (key == QLatin1String("Art")) {
        const std::optional<ControllerKind> kind = ControllerKindByName(value);
        if (!kind)
          return fail(BackupFileTexts::tr("unbekannte Steuerungsart \"%1\"").arg(value));
        c.kind = *kind;
      } else if (key == QLatin1String("ArtErkannt")) {
        if (!flag(c.kindKnown))
          return fail(BackupFileTexts::tr("ArtErkannt=%1: erlaubt sind \"ja\" und \"nein\"").arg(value));
      } else if (key == QLatin1String("Antwort")) {
        if (!flag(c.answered))
          return fail(BackupFileTexts::tr("Antwort=%1: erlaubt sind \"ja\" und \"nein\"").arg(value));
      } else if (key == QLatin1String("Version")) {
        c.version = value.left(VersionLength).trimmed(); // as the read shows it: no trailing blank
      } else if (key == QLatin1String("Uhrzeit")) {
        c.zeit = value;
      } else if (key == QLatin1String("Datum")) {
        c.datum = value;
      } else {
        return fail(BackupFileTexts::tr("unbekannter Schlüssel %1 in [%2]").arg(key, c.name));
      }
      continue;
    }
    ConfigurationValue checked;
    QString why;
    if (!CheckConfigurationValue(valueSection, key, value, checked, why))
      return fail(why);
    // Uhrzeit and Datum are keys of the controller's own block, so they are turned away here even
    // though they passed the value check.
    if (checked.key == QLatin1String("Uhrzeit") || checked.key == QLatin1String("Datum"))
      return fail(BackupFileTexts::tr("die Uhr steht in [%1], nicht unter den Werten").arg(c.name));
    // The name comes from the check's result, but the value is kept as the text in the file.
    c.values.append({checked.section + u'/' + checked.key, value});
  }
  // Can be decided after the last line at the earliest, as the header's keys may come in any
  // order. An empty file also ends up here.
  if (!sawFormat) {
    error = BackupFileTexts::tr("keine Sicherung von Tavrin: Format fehlt in [Sicherung]");
    return false;
  }
  return true;
}

// Gives one line per difference, so an empty list means that nothing compared differs. The
// controllers' clocks and the header data of the two backups are not compared. If shownTexts is
// given, it grows in step with the result, one entry per line.
QStringList CompareBackups(const BackupFile &saved, const BackupFile &now, QStringList *shownTexts) {
  QStringList lines;
  // Each line in German (the report scripts read) and, for the window, in the program's language.
  auto add = [&](const QString &name, const char *source, const QStringList &values = {}) {
    lines.append(QStringLiteral("%1: %2").arg(name, filled(QString::fromUtf8(source), values, false)));
    // The window's text comes without the controller's name, unlike the line above.
    if (shownTexts)
      shownTexts->append(filled(BackupFileTexts::tr(source), values, true));
  };
  for (const BackupController &was : saved.controllers) {
    const BackupController *is = now.find(was.name);
    auto say = [&](const char *source, const QStringList &values = {}) { add(was.name, source, values); };
    if (!is) {
      // The macro marks the text for the catalogue but passes it on unchanged, as add() needs the
      // source both for the German line and as the key for tr().
      say(QT_TRANSLATE_NOOP("BackupFileTexts", "fehlt in der Anlage (nur in der Sicherung)"));
      continue;
    }
    // Reported with one line and no more: one side has no values, and comparing would list every
    // value as missing.
    if (was.answered != is->answered) {
      say(was.answered
              ? QT_TRANSLATE_NOOP("BackupFileTexts", "antwortet nicht (in der Sicherung hat sie geantwortet)")
              : QT_TRANSLATE_NOOP("BackupFileTexts", "antwortet jetzt (in der Sicherung ohne Antwort)"));
      continue;
    }
    if (!was.answered)
      continue;
    // An unrecognised kind on either side says nothing about a change, so both must be known.
    if (was.kindKnown && is->kindKnown && was.kind != is->kind)
      say(QT_TRANSLATE_NOOP("BackupFileTexts", "Art %1 → %2"),
          {ControllerKindName(was.kind), ControllerKindName(is->kind)});
    if (was.version != is->version)
      say(QT_TRANSLATE_NOOP("BackupFileTexts", "Version %1 → %2"), {was.version, is->version});
    // A working copy from which each matched value is removed; what is left exists in the new
    // state alone. With A=1, B=2 saved and B=3, C=4 now, the output is A missing, B from 2 to 3,
    // then C as added.
    QList<std::pair<QString, QString>> rest = is->values;
    for (const auto &entry : was.values) {
      const QString &name = entry.first;
      const QString &value = entry.second;
      // Matched by name, so a different order of the values is no difference.
      const auto it = std::find_if(rest.begin(), rest.end(), [&](const auto &v) { return v.first == name; });
      if (it == rest.end()) {
        say(QT_TRANSLATE_NOOP("BackupFileTexts", "%1 %2 → (fehlt)"), {keyName(name), value});
        continue;
      }
      if (it->second != value)
        say(QT_TRANSLATE_NOOP("BackupFileTexts", "%1 %2 → %3"), {keyName(name), value, it->second});
      // Comes after the report, which still reads the new value through the iterator.
      rest.erase(it);
    }
    for (const auto &[name, value] : rest)
      say(QT_TRANSLATE_NOOP("BackupFileTexts", "%1 (fehlt) → %2"), {keyName(name), value});
  }
  // The first loop walks the saved controllers, so those that are new in the installation need
  // this second pass.
  for (const BackupController &is : now.controllers)
    if (!saved.find(is.name))
      add(is.name, QT_TRANSLATE_NOOP("BackupFileTexts", "fehlt in der Sicherung"));
  return lines;
}
