/*
 * Converts the mail's print layout between its struct and tagged JSON bytes, and turns a layout
 * with {{name}} placeholders into finished HTML. The list from MailFormVariables drives both
 * filling and previewing: FillMailForm recognises just the names in it, and MailFormSamples
 * supplies a value under each of them. WriteMailForm and ReadMailForm share one format tag and the
 * same keys, so a key has to change on both sides together.
 */
#include "mail/mail_form.h"

#include "mail/tagged_json.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>

namespace {
const QString Format = QStringLiteral("tavrin-formular");

// Escapes first and breaks lines second; in the other order the inserted break tags would be
// escaped too and show up as text.
QString escaped(const QString &text) { return text.toHtmlEscaped().replace(u'\n', QStringLiteral("<br />")); }
} // namespace

const QList<MailFormVariable> &MailFormVariables() {
  // The macro only marks each sample for translation and leaves the pointer German;
  // MailFormSamples looks it up later, so the context "MailForm" must be the same in both places.
  static const QList<MailFormVariable> variables{
      {QStringLiteral("Absender.Von"), QT_TRANSLATE_NOOP("MailForm", "Name"), false},
      {QStringLiteral("Absender.eMail"), QT_TRANSLATE_NOOP("MailForm", "eMail Absender"), false},
      {QStringLiteral("Adresse.eMail"), QT_TRANSLATE_NOOP("MailForm", "eMail Adrtesse"), false},
      {QStringLiteral("Adresse.CC"), QT_TRANSLATE_NOOP("MailForm", "eMail CC"), false},
      {QStringLiteral("Adresse.BCC"), QT_TRANSLATE_NOOP("MailForm", "eMail BCC"), false},
      {QStringLiteral("Betreff"), QT_TRANSLATE_NOOP("MailForm", "Betreff"), false},
      {QStringLiteral("Anhang"), QT_TRANSLATE_NOOP("MailForm", "Anhang"), false},
      {QStringLiteral("Text"), QT_TRANSLATE_NOOP("MailForm", "eMail Text"), true},
  };
  return variables;
}

// The captions are part of the layout written to Email.crd: German in every language.
MailForm DefaultMailForm() {
  MailForm form;
  QString rows;
  const QList<std::pair<QString, QString>> captions{
      {QStringLiteral("Von:"), QStringLiteral("{{Absender.Von}} &lt;{{Absender.eMail}}&gt;")},
      {QStringLiteral("An:"), QStringLiteral("{{Adresse.eMail}}")},
      {QStringLiteral("CC:"), QStringLiteral("{{Adresse.CC}}")},
      {QStringLiteral("BCC:"), QStringLiteral("{{Adresse.BCC}}")},
      {QStringLiteral("Betreff:"), QStringLiteral("<b>{{Betreff}}</b>")},
      {QStringLiteral("Anhang:"), QStringLiteral("{{Anhang}}")}};
  for (const auto &[caption, value] : captions)
    rows += QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>").arg(caption, value);
  form.layout = QStringLiteral("<html><body><h2>eMail</h2><table cellspacing=\"4\">%1</table><hr />"
                               "<div>{{Text}}</div></body></html>")
                    .arg(rows);
  return form;
}

QByteArray WriteMailForm(const MailForm &form) {
  QJsonArray margins;
  for (double m : form.margins)
    margins.append(m);
  return WriteTaggedJson(Format, {{QStringLiteral("title"), form.title},
                                  {QStringLiteral("orientation"),
                                   form.landscape ? QStringLiteral("landscape") : QStringLiteral("portrait")},
                                  {QStringLiteral("margins"), margins},
                                  {QStringLiteral("layout"), form.layout}});
}

std::optional<MailForm> ReadMailForm(const QByteArray &bytes) {
  const std::optional<QJsonObject> read = ReadTaggedJson(bytes, Format, QStringLiteral("layout"));
  if (!read)
    return std::nullopt;
  const QJsonObject &root = *read;
  MailForm form;
  form.layout = root.value(QStringLiteral("layout")).toString();
  // A title that is missing or no string keeps the struct's default, and an orientation other than
  // "landscape" means portrait.
  form.title = root.value(QStringLiteral("title")).toString(form.title);
  form.landscape = root.value(QStringLiteral("orientation")).toString() == QLatin1String("landscape");
  const QJsonArray margins = root.value(QStringLiteral("margins")).toArray();
  // A list of any other length leaves all four defaults. Otherwise a non-number keeps its own
  // default and numbers are held to 0..100: [-5, "x", 150, 12] becomes 0, 20, 100, 12.
  if (margins.size() == 4)
    for (int i = 0; i < 4; ++i)
      form.margins[i] = qBound(0.0, margins.at(i).toDouble(form.margins[i]), 100.0);
  return form;
}

QString FillMailForm(const QString &layout, const QMap<QString, QString> &values) {
  // Names consist of letters and dots only, so braces around a name with a digit or a blank do not
  // match and pass through as ordinary text.
  static const QRegularExpression placeholder(QStringLiteral("\\{\\{([A-Za-z.]+)\\}\\}"));
  QString out;
  qsizetype last = 0;
  // Matching runs over the layout and not over the output, so braces inside an inserted value are
  // not expanded again. `last` marks the end of the previous match.
  for (auto it = placeholder.globalMatch(layout); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    out += layout.mid(last, m.capturedStart() - last);
    last = m.capturedEnd();
    const QString name = m.captured(1);
    const auto variable = std::find_if(MailFormVariables().cbegin(), MailFormVariables().cend(),
                                       [&](const MailFormVariable &v) { return v.name == name; });
    if (variable == MailFormVariables().cend()) {
      out += m.captured(0);
      continue;
    }
    // A known variable without an entry in `values` gives an empty string, so its placeholder
    // disappears from the result.
    const QString value = values.value(name);
    out += variable->richText ? value : escaped(value);
  }
  // The text after the last match; without any match `last` is still 0 and the whole layout comes
  // back unchanged.
  return out + layout.mid(last);
}

QMap<QString, QString> MailFormSamples() {
  QMap<QString, QString> samples;
  for (const MailFormVariable &v : MailFormVariables())
    samples.insert(v.name, QCoreApplication::translate("MailForm", v.sample));
  return samples;
}
