#include "backup/backup_file.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace {

const QString Header = QStringLiteral("Sicherung");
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
QString shown(const QString &value) { return value.isEmpty() ? QStringLiteral("(leer)") : value; }

// How a difference names a key: the device panel's keys bare, the others with their section.
QString keyName(const QString &sectionAndKey) {
  return sectionAndKey.startsWith(QLatin1String("Geraet/")) ? sectionAndKey.mid(7) : sectionAndKey;
}

} // namespace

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
  if (backup.written.isValid())
    out += line(QStringLiteral("Datum"), backup.written.toString(DateTimeFormat));
  out += line(QStringLiteral("PcEinheit"), QString::number(backup.pcUnit));
  out += line(QStringLiteral("Programm"), backup.program);
  for (const BackupController &c : backup.controllers) {
    out += "\n[" + c.name.toUtf8() + "]\n";
    out += line(QStringLiteral("Art"), ControllerKindName(c.kind));
    out += line(QStringLiteral("ArtErkannt"), yesNo(c.kindKnown));
    out += line(QStringLiteral("Antwort"), yesNo(c.answered));
    if (!c.answered)
      continue;
    out += line(QStringLiteral("Version"), c.version);
    out += line(QStringLiteral("Uhrzeit"), c.zeit);
    out += line(QStringLiteral("Datum"), c.datum);
    QString section;
    for (const auto &[name, value] : c.values) {
      const QString valueSection = name.section(u'/', 0, 0);
      if (valueSection != section) {
        section = valueSection;
        out += "\n[" + c.name.toUtf8() + '/' + section.toUtf8() + "]\n";
      }
      out += line(name.section(u'/', 1), value);
    }
  }
  return out;
}

bool ParseBackup(const QByteArray &bytes, BackupFile &backup, QString &error) {
  backup = {};
  QByteArray body = bytes;
  if (body.startsWith("\xEF\xBB\xBF"))
    body.remove(0, 3);
  QStringDecoder utf8(QStringDecoder::Utf8);
  const QString text = utf8.decode(body);
  if (utf8.hasError() || text.contains(QChar(0))) {
    error = QStringLiteral("keine Sicherung von Tavrin (kein UTF-8-Text)");
    return false;
  }
  const QStringList lines = text.split(u'\n');
  enum class In { Nothing, Header, Controller, Values } in = In::Nothing;
  QString valueSection;
  QStringList seenSections;
  QStringList seenKeys;
  bool sawFormat = false;
  for (int i = 0; i < lines.size(); ++i) {
    auto fail = [&](const QString &why) {
      error = QStringLiteral("Zeile %1: %2").arg(i + 1).arg(why);
      return false;
    };
    const QString t = lines.at(i).trimmed();
    if (t.isEmpty() || t.startsWith(u';') || t.startsWith(u'#'))
      continue;
    if (t.startsWith(u'[')) {
      if (!t.endsWith(u']') || t.size() < 3)
        return fail(QStringLiteral("\"]\" fehlt"));
      const QString section = t.mid(1, t.size() - 2).trimmed();
      if (seenSections.contains(section, Qt::CaseInsensitive))
        return fail(QStringLiteral("[%1] steht doppelt").arg(section));
      seenSections.append(section);
      seenKeys.clear();
      if (section.compare(Header, Qt::CaseInsensitive) == 0) {
        if (in != In::Nothing)
          return fail(QStringLiteral("[Sicherung] muss am Anfang stehen"));
        in = In::Header;
        continue;
      }
      if (in == In::Nothing)
        return fail(QStringLiteral("keine Sicherung von Tavrin: [Sicherung] fehlt am Anfang"));
      const qsizetype slash = section.indexOf(u'/');
      const QString controller = slash < 0 ? section : section.left(slash);
      if (!ControllerName.match(controller).hasMatch())
        return fail(QStringLiteral("unbekannte Steuerung [%1]").arg(controller));
      if (slash < 0) {
        BackupController c;
        c.name = controller;
        backup.controllers.append(c);
        in = In::Controller;
        continue;
      }
      if (backup.controllers.isEmpty() || backup.controllers.last().name != controller)
        return fail(QStringLiteral("[%1] steht nicht unter [%2]").arg(section, controller));
      if (!backup.controllers.last().answered)
        return fail(
            QStringLiteral("[%1]: %2 hat nicht geantwortet, hat also keine Werte").arg(section, controller));
      valueSection = section.mid(slash + 1);
      const qsizetype known = ValueSections.indexOf(valueSection);
      if (known < 0)
        return fail(QStringLiteral("unbekannter Abschnitt [%1]").arg(section));
      in = In::Values;
      continue;
    }
    if (in == In::Nothing)
      return fail(QStringLiteral("keine Sicherung von Tavrin: [Sicherung] fehlt am Anfang"));
    const qsizetype eq = t.indexOf(u'=');
    if (eq <= 0)
      return fail(QStringLiteral("erwartet wird Schlüssel=Wert"));
    const QString key = t.left(eq).trimmed();
    const QString value = t.mid(eq + 1).trimmed();
    if (seenKeys.contains(key, Qt::CaseInsensitive))
      return fail(QStringLiteral("%1 steht doppelt").arg(key));
    seenKeys.append(key);
    if (in == In::Header) {
      if (key == QLatin1String("Format")) {
        bool ok = false;
        backup.format = value.toInt(&ok);
        if (!ok || backup.format < 1)
          return fail(QStringLiteral("Format=%1 ist keine Formatnummer").arg(value));
        if (backup.format > BackupFormatVersion)
          return fail(QStringLiteral("Format %1 ist neuer als dieses Programm (liest Format %2)")
                          .arg(backup.format)
                          .arg(BackupFormatVersion));
        sawFormat = true;
      } else if (key == QLatin1String("Datum")) {
        backup.written = QDateTime::fromString(value, DateTimeFormat);
        if (!backup.written.isValid())
          return fail(QStringLiteral("Datum=%1: erwartet wird TT.MM.JJJJ hh:mm:ss").arg(value));
      } else if (key == QLatin1String("PcEinheit")) {
        bool ok = false;
        backup.pcUnit = value.toInt(&ok);
        if (!ok || backup.pcUnit < 1 || backup.pcUnit > 4)
          return fail(QStringLiteral("PcEinheit=%1: erlaubt sind 1 bis 4").arg(value));
      } else if (key == QLatin1String("Programm")) {
        backup.program = value;
      } else {
        return fail(QStringLiteral("unbekannter Schlüssel %1 in [Sicherung]").arg(key));
      }
      continue;
    }
    BackupController &c = backup.controllers.last();
    if (in == In::Controller) {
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
          return fail(QStringLiteral("unbekannte Steuerungsart \"%1\"").arg(value));
        c.kind = *kind;
      } else if (key == QLatin1String("ArtErkannt")) {
        if (!flag(c.kindKnown))
          return fail(QStringLiteral("ArtErkannt=%1: erlaubt sind \"ja\" und \"nein\"").arg(value));
      } else if (key == QLatin1String("Antwort")) {
        if (!flag(c.answered))
          return fail(QStringLiteral("Antwort=%1: erlaubt sind \"ja\" und \"nein\"").arg(value));
      } else if (key == QLatin1String("Version")) {
        c.version = value.left(VersionLength).trimmed(); // as the read shows it: no trailing blank
      } else if (key == QLatin1String("Uhrzeit")) {
        c.zeit = value;
      } else if (key == QLatin1String("Datum")) {
        c.datum = value;
      } else {
        return fail(QStringLiteral("unbekannter Schlüssel %1 in [%2]").arg(key, c.name));
      }
      continue;
    }
    ConfigurationValue checked;
    QString why;
    if (!CheckConfigurationValue(valueSection, key, value, checked, why))
      return fail(why);
    if (checked.key == QLatin1String("Uhrzeit") || checked.key == QLatin1String("Datum"))
      return fail(QStringLiteral("die Uhr steht in [%1], nicht unter den Werten").arg(c.name));
    c.values.append({checked.section + u'/' + checked.key, value});
  }
  if (!sawFormat) {
    error = QStringLiteral("keine Sicherung von Tavrin: Format fehlt in [Sicherung]");
    return false;
  }
  return true;
}

QStringList CompareBackups(const BackupFile &saved, const BackupFile &now) {
  QStringList lines;
  for (const BackupController &was : saved.controllers) {
    const BackupController *is = now.find(was.name);
    auto say = [&](const QString &text) { lines.append(QStringLiteral("%1: %2").arg(was.name, text)); };
    if (!is) {
      say(QStringLiteral("fehlt in der Anlage (nur in der Sicherung)"));
      continue;
    }
    if (was.answered != is->answered) {
      say(was.answered ? QStringLiteral("antwortet nicht (in der Sicherung hat sie geantwortet)")
                       : QStringLiteral("antwortet jetzt (in der Sicherung ohne Antwort)"));
      continue;
    }
    if (!was.answered)
      continue;
    if (was.kindKnown && is->kindKnown && was.kind != is->kind)
      say(QStringLiteral("Art %1 → %2").arg(ControllerKindName(was.kind), ControllerKindName(is->kind)));
    if (was.version != is->version)
      say(QStringLiteral("Version %1 → %2").arg(shown(was.version), shown(is->version)));
    QList<std::pair<QString, QString>> rest = is->values;
    for (const auto &entry : was.values) {
      const QString &name = entry.first;
      const QString &value = entry.second;
      const auto it = std::find_if(rest.begin(), rest.end(), [&](const auto &v) { return v.first == name; });
      if (it == rest.end()) {
        say(QStringLiteral("%1 %2 → (fehlt)").arg(keyName(name), shown(value)));
        continue;
      }
      if (it->second != value)
        say(QStringLiteral("%1 %2 → %3").arg(keyName(name), shown(value), shown(it->second)));
      rest.erase(it);
    }
    for (const auto &[name, value] : rest)
      say(QStringLiteral("%1 (fehlt) → %2").arg(keyName(name), shown(value)));
  }
  for (const BackupController &is : now.controllers)
    if (!saved.find(is.name))
      lines.append(QStringLiteral("%1: fehlt in der Sicherung").arg(is.name));
  return lines;
}
