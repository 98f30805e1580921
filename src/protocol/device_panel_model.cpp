/*
 * Keeps what the device panel shows, as texts and list entries, next to the DeviceData record with
 * the actual values. Setters such as setDrucker change the shown side only, while the edit methods
 * write the record as well. List fields hold an index, with -1 for none, and some are turned into
 * numbers through their text lists. A time and date read from the controller are remembered
 * together with the moment of reading, so that carryClockForward can advance them before
 * programming. Setting either by the plain setter drops what was remembered for it.
 */
#include "protocol/device_panel_model.h"

#include <QRegularExpression>
#include <QTime>
#include <algorithm>

namespace {
const char *const SerialRates[] = {"19200", "9600", "7200", "4800", "3600", "2400", "1200"};

// The end is included: numbers(2, 16, 2) gives the 8 texts from "2" to "16". The step must be
// positive, or the loop doesn't end.
QStringList numbers(int from, int to, int step) {
  QStringList texts;
  for (int n = from; n <= to; n += step)
    texts.append(QString::number(n));
  return texts;
}

// An entry outside the list gives an empty text, which numberOr then turns into its fallback.
QString entryText(const QStringList &texts, int entry) {
  return entry >= 0 && entry < texts.size() ? texts.at(entry) : QString();
}
} // namespace

QStringList DevicePanelModel::timingTexts() {
  QStringList texts;
  for (const CanTimingEntry &entry : CanTimingTable)
    texts.append(QString::fromLatin1(entry.text.data(), qsizetype(entry.text.size())));
  return texts;
}

// Bare digits, because CDevSeriell1Change converts these texts back into a number. The unit is
// added only in seriell1Texts.
QStringList DevicePanelModel::rateTexts() {
  QStringList texts;
  for (const char *rate : SerialRates)
    texts.append(QString::fromLatin1(rate));
  return texts;
}

QStringList DevicePanelModel::seriell1Texts() {
  QStringList texts = rateTexts();
  for (QString &text : texts)
    text += QStringLiteral(" Baud");
  return texts;
}

namespace {
// The position is the value stored in DruckerTyp, so the order must not change.
const char *const DruckerNames[] = {QT_TRANSLATE_NOOP("DevicePanelModel", "keiner"),
                                    QT_TRANSLATE_NOOP("DevicePanelModel", "Funk"),
                                    QT_TRANSLATE_NOOP("DevicePanelModel", "Quendal"),
                                    QT_TRANSLATE_NOOP("DevicePanelModel", "Quendal invertiert"),
                                    QT_TRANSLATE_NOOP("DevicePanelModel", "Quendal für 2 Bahnen"),
                                    QT_TRANSLATE_NOOP("DevicePanelModel", "Epson LQ zentral"),
                                    QT_TRANSLATE_NOOP("DevicePanelModel", "Epson FX zentral"),
                                    QT_TRANSLATE_NOOP("DevicePanelModel", "Star zentral")};
} // namespace

// The untranslated names, in the same order as druckerShownTexts, so an entry means the same in
// both.
QStringList DevicePanelModel::druckerTexts() {
  QStringList texts;
  for (const char *name : DruckerNames)
    texts.append(QString::fromUtf8(name));
  return texts;
}

QStringList DevicePanelModel::druckerShownTexts() {
  QStringList texts;
  for (const char *name : DruckerNames)
    texts.append(tr(name));
  return texts;
}

QStringList DevicePanelModel::helligkeitTexts() { return numbers(1, 16, 1); }
QStringList DevicePanelModel::bahnenTexts() { return numbers(2, 16, 2); }
QStringList DevicePanelModel::volumeTexts() { return numbers(1, 9, 1); }

DevicePanelModel::DevicePanelModel(DeviceData &data, QObject *parent) : QObject(parent), m_data(data) {
  // The panel starts with what the record holds at program start.
  m_zeit = data.Uhrzeit;
  m_datum = data.Datum.isValid() ? formatDate(data.Datum) : QString();
  m_anlage = data.Anlage;
  m_version = data.Version;
}

void DevicePanelModel::setLocale(const QLocale &locale) {
  // Has to be parsed before the locale changes, since the text is still in the old format. Text
  // that is no date stays as typed.
  const QDate shown = parseDate(m_datum);
  m_locale = locale;
  if (shown.isValid())
    m_datum = formatDate(shown);
  emit changed();
}

QString DevicePanelModel::dateFormat() const {
  // Regional short formats often carry a two-digit year or drop leading zeros; the field
  // always shows two-digit days and months and a four-digit year, so every date has the ten
  // characters a complete date field needs.
  QString format = m_locale.dateFormat(QLocale::ShortFormat);
  if (!format.contains(QStringLiteral("yyyy")))
    format.replace(QRegularExpression(QStringLiteral("y+")), QStringLiteral("yyyy"));
  // The lookarounds match only a single d, so "d.M.yy" ends up as "dd.MM.yyyy" while an existing
  // "dd" or "dddd" is left alone.
  format.replace(QRegularExpression(QStringLiteral("(?<!d)d(?!d)")), QStringLiteral("dd"));
  format.replace(QRegularExpression(QStringLiteral("(?<!M)M(?!M)")), QStringLiteral("MM"));
  return format;
}

QString DevicePanelModel::formatDate(const QDate &date) const {
  return m_locale.toString(date, dateFormat());
}

QDate DevicePanelModel::parseDate(const QString &text) const {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty())
    return {};
  const QDate date = m_locale.toDate(trimmed, dateFormat());
  if (date.isValid())
    return date;
  // Day and month typed without their leading zeros.
  QString lenient = dateFormat();
  // With "dd.MM.yyyy" shortened to "d.M.yyyy", "5.3.2024" is accepted too.
  lenient.replace(QStringLiteral("dd"), QStringLiteral("d"))
      .replace(QStringLiteral("MM"), QStringLiteral("M"));
  return m_locale.toDate(trimmed, lenient);
}

QString DevicePanelModel::helligkeitText() const { return entryText(helligkeitTexts(), m_helligkeit); }
QString DevicePanelModel::bahnenText() const { return entryText(bahnenTexts(), m_bahnen); }
QString DevicePanelModel::volumeText() const { return entryText(volumeTexts(), m_volume); }

// Signals only a real change, so a view writing the same value back causes no further update.
template <typename T> void DevicePanelModel::assign(T &field, const T &value) {
  if (field == value)
    return;
  field = value;
  emit changed();
}

// An entry out of range becomes -1 instead of being clamped: with a count of 9, entry 9 means no
// entry.
int DevicePanelModel::checkedEntry(int entry, int count) { return entry >= 0 && entry < count ? entry : -1; }

void DevicePanelModel::setZeit(const QString &text) {
  // A time set this way no longer belongs to a reading, so carryClockForward leaves it alone.
  m_zeitReadAt = QDateTime();
  assign(m_zeit, text);
}

void DevicePanelModel::setDatum(const QString &text) {
  m_datumRead = QDate();
  assign(m_datum, text);
}

void DevicePanelModel::setZeitRead(const QString &text, const QDateTime &readAt) {
  const QTime time = QTime::fromString(text, QStringLiteral("HH:mm:ss"));
  // Must run before the two assignments below, because setZeit clears m_zeitReadAt. An invalid
  // time is still shown, but not carried forward.
  setZeit(text);
  if (time.isValid() && readAt.isValid()) {
    m_zeitRead = time;
    m_zeitReadAt = readAt;
  }
}

void DevicePanelModel::setDatumRead(const QString &text) {
  setDatum(text);
  // Set after setDatum, which clears it.
  m_datumRead = parseDate(text);
}

void DevicePanelModel::carryClockForward(const QDateTime &now) {
  if (!m_zeitReadAt.isValid())
    return;
  // Always from the values read, so repeated programming adds no rounding.
  const qint64 since = std::max<qint64>(0, m_zeitReadAt.secsTo(now));
  // Seconds since midnight of the day read. For 23:59:50 read 20 seconds ago this is 86390 + 20 =
  // 86410, which gives 00:00:10 and one day more.
  const qint64 seconds = m_zeitRead.msecsSinceStartOfDay() / 1000 + since;
  const QString zeit = QTime(0, 0).addSecs(int(seconds % 86400)).toString(QStringLiteral("HH:mm:ss"));
  m_data.Uhrzeit = zeit;
  // Uses assign instead of setZeit, which would forget the moment of reading and stop the next
  // programming from carrying the time on.
  assign(m_zeit, zeit);
  // A date entered by hand is kept, even when the time passes midnight.
  if (m_datumRead.isValid()) {
    const QDate date = m_datumRead.addDays(seconds / 86400);
    m_data.Datum = date;
    assign(m_datum, formatDate(date));
  }
}

void DevicePanelModel::setActivity(bool busy, const QString &text) {
  if (m_busy == busy && m_activity == text)
    return;
  m_busy = busy;
  m_activity = text;
  emit changed();
}
void DevicePanelModel::setCal(const QString &text) { assign(m_cal, text); }
// Cut before the comparison; editAnlage then copies the cut text into the record.
void DevicePanelModel::setAnlage(const QString &text) { assign(m_anlage, text.left(AnlageMaxLength)); }
// In these setters the count must equal the length of the matching list, such as 7 rates or 8
// printer names. A longer list needs its count raised here, or its last entries turn into -1.
void DevicePanelModel::setTiming1(int entry) { assign(m_timing1, checkedEntry(entry, 9)); }
void DevicePanelModel::setTiming2(int entry) { assign(m_timing2, checkedEntry(entry, 9)); }
void DevicePanelModel::setSeriell1(int entry) { assign(m_seriell1, checkedEntry(entry, 7)); }
void DevicePanelModel::setDrucker(int entry) { assign(m_drucker, checkedEntry(entry, 8)); }
void DevicePanelModel::setHelligkeit(int entry) { assign(m_helligkeit, checkedEntry(entry, 16)); }
void DevicePanelModel::setBahnen(int entry) { assign(m_bahnen, checkedEntry(entry, 8)); }
void DevicePanelModel::setStartbahn(const QString &text) { assign(m_startbahn, text); }
void DevicePanelModel::setVolume(int entry) { assign(m_volume, checkedEntry(entry, 9)); }
void DevicePanelModel::setVersion(const QString &text) { assign(m_version, text); }
void DevicePanelModel::setNoDateShown(bool shown) { assign(m_noDate, shown); }
void DevicePanelModel::setNoTimeShown(bool shown) { assign(m_noTime, shown); }

void DevicePanelModel::editZeit(const QString &text) {
  // The time field accepts only valid times of day.
  if (!QTime::fromString(text, QStringLiteral("HH:mm:ss")).isValid())
    return;
  m_data.Uhrzeit = text;
  setZeit(text);
}

void DevicePanelModel::editDatum(const QString &text) {
  // Empty or unreadable text stores a null date, while the field goes on showing what was typed.
  m_data.Datum = parseDate(text);
  setDatum(text);
}

void DevicePanelModel::editCal(const QString &text) {
  // Text that is no number counts as 0. The limits apply to the stored value only, so the field
  // keeps the typed text.
  m_data.TimerKalibrierung =
      static_cast<int8_t>(std::clamp(numberOr(text, 0), CalibrationMin, CalibrationMax));
  setCal(text);
}

void DevicePanelModel::editAnlage(const QString &text) {
  setAnlage(text);
  m_data.Anlage = m_anlage;
}

void DevicePanelModel::editTiming1(int entry) {
  setTiming1(entry);
  // Takes the checked member rather than the argument, so an entry out of range is stored as -1.
  m_data.CanTiming1 = m_timing1;
}

void DevicePanelModel::editTiming2(int entry) {
  setTiming2(entry);
  m_data.CanTiming2 = m_timing2;
}

void DevicePanelModel::CDevSeriell1Change(int entry) {
  setSeriell1(entry);
  // Without an entry the rate falls back to 9600. The highest rate, 19200, fits into uint16_t.
  m_data.Seriell1.Baud = m_seriell1 >= 0 ? static_cast<uint16_t>(rateTexts().at(m_seriell1).toInt()) : 9600;
  // Needed although setSeriell1 may have signalled already, because that happened before Baud was
  // written.
  emit changed(); // the popup field's summary follows the rate
}

void DevicePanelModel::editDrucker(int entry) {
  setDrucker(entry);
  m_data.DruckerTyp = m_drucker;
}

void DevicePanelModel::editHelligkeit(int entry) {
  setHelligkeit(entry);
  // The record holds the number, not the index: entry 4 has the text "5" and stores 5, and no
  // entry stores -1.
  m_data.Helligkeit = numberOr(helligkeitText(), -1);
}

void DevicePanelModel::editBahnen(int entry) {
  setBahnen(entry);
  // Entry 3 has the text "8", so 8 is stored.
  m_data.Bahnen = numberOr(bahnenText(), -1);
}

void DevicePanelModel::editStartbahn(const QString &text) {
  setStartbahn(text);
  m_data.Startbahn = numberOr(text, -1);
}

void DevicePanelModel::editVolume(int entry) {
  setVolume(entry);
  m_data.Lautstaerke = numberOr(volumeText(), -1);
}

QString DevicePanelModel::lineSummary(const SerialParams &line) {
  // A rate of 0 gives an empty summary.
  if (line.Baud == 0)
    return {};
  // The texts are only marked here and translated at each call, so the static arrays don't fix a
  // language.
  static const char *const parity[] = {QT_TR_NOOP("keine"), QT_TR_NOOP("gerade"), QT_TR_NOOP("ungerade")};
  static const char *const mode[] = {QT_TR_NOOP("kein Handshake"), QT_TR_NOOP("CTS prüfen"), "XOnXOff"};
  QStringList parts{QStringLiteral("%1 Baud").arg(line.Baud), QString::number(line.Datenbit),
                    QString::number(line.Stopbit)};
  // Values from 3 up have no text and are left out, which also keeps the index inside the array. A
  // line of 9600, 8, 1 with Parity 0 and Mode 0 reads "9600 Baud, 8, 1, keine, kein Handshake".
  if (line.Parity < 3)
    parts.append(tr(parity[line.Parity]));
  if (line.Mode < 3)
    parts.append(tr(mode[line.Mode]));
  return parts.join(QStringLiteral(", "));
}

// Empty text, stray characters and numbers too large for int all give the fallback.
int DevicePanelModel::numberOr(const QString &text, int fallback) {
  bool ok = false;
  const int value = text.trimmed().toInt(&ok, 10);
  return ok ? value : fallback;
}

void DevicePanelModel::setConnection(const Connection &connection) {
  m_anschluss = connection.caption;
  // Without a kind both flags keep their previous values and only the caption changes.
  if (connection.kind) {
    const ControllerKind kind = *connection.kind;
    m_bahnenEnabled = kind == ControllerKind::TQ4700 || kind == ControllerKind::WQ4700 ||
                      kind == ControllerKind::TQ4702 || kind == ControllerKind::Quendal;
    m_volumeFieldShown = kind != ControllerKind::WQ4700;
  }
  emit changed();
}
