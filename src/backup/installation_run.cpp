/*
 * Reads a list of controllers over one bus, programs them and reads them back where asked, and
 * words each result in German and in the program's language. start() makes one Work per target and
 * registers with the pump, whose callbacks then drive the run: messages are handed to the jobs,
 * and a receive tick lets advance() move the unfinished works along. Works with different reply
 * identifiers run side by side, those sharing one run in turn. Once all are done, end() leaves the
 * pump and emits finished() from the event loop. The items stay readable until the next start().
 */
#include "backup/installation_run.h"

#include "app/clock.h"
#include "bus/bus_pump.h"
#include "protocol/lane_job.h"

#include <QMap>
#include <QRegularExpression>
#include <QTimer>

namespace {

QString kindText(ControllerKind kind) {
  // A string_view need not end in a null byte, so its size is passed along.
  const std::string_view text = controllerKindText(kind);
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Identifier and data bytes in upper-case hex, padded with zeros: id 0x1A with the two bytes 0x0F
// and 0xA0 gives "01A#0FA0". A length above 8 is cut to the 8 bytes the array holds.
QString frameText(int id, uint8_t length, const std::array<uint8_t, 8> &data) {
  QString text = QStringLiteral("%1#").arg(id, 3, 16, QLatin1Char('0')).toUpper();
  for (int i = 0; i < length && i < 8; ++i)
    text += QStringLiteral("%1").arg(data[size_t(i)], 2, 16, QLatin1Char('0')).toUpper();
  return text;
}

// An empty value as the report shows it, in German or in the program's language.
QString shown(const QString &value, bool translated) {
  if (!value.isEmpty())
    return value;
  return translated ? InstallationRun::tr("(leer)") : QStringLiteral("(leer)");
}

// `source` (marked for the catalogue, context InstallationRun) in German and translated, the
// same arguments filled into both.
template <typename... Args> RunText runText(const char *source, const Args &...args) {
  RunText text{QString::fromUtf8(source), InstallationRun::tr(source)};
  // Without arguments the placeholders stay in both texts, and the caller can fill each language
  // with its own words later, as the stall message and the verdict of the read-back do.
  if constexpr (sizeof...(args) > 0) {
    text.german = text.german.arg(args...);
    text.shown = text.shown.arg(args...);
  }
  return text;
}

// `source` with the number of messages and the plan's summary, each in its own language.
RunText planText(const char *source, const ProgrammingPlan &plan) {
  const QString count = QString::number(plan.sequence.size());
  return {QString::fromUtf8(source).arg(count, plan.summary(false)),
          InstallationRun::tr(source).arg(count, plan.summary(true))};
}

void setDetail(InstallationRun::Item &item, const RunText &text) {
  item.detail = text.german;
  item.shownDetail = text.shown;
}

void appendDetail(InstallationRun::Item &item, const RunText &text) {
  item.detail += text.german;
  item.shownDetail += text.shown;
}

// The report's outcome words; marked here, translated where shown.
const char *const OutcomeWords[] = {
    QT_TRANSLATE_NOOP("InstallationRun", "offen"),
    QT_TRANSLATE_NOOP("InstallationRun", "gelesen"),
    QT_TRANSLATE_NOOP("InstallationRun", "keine Antwort"),
    QT_TRANSLATE_NOOP("InstallationRun", "ok"),
    QT_TRANSLATE_NOOP("InstallationRun", "abgelehnt"),
    QT_TRANSLATE_NOOP("InstallationRun", "Probelauf"),
    QT_TRANSLATE_NOOP("InstallationRun", "übersprungen"),
    QT_TRANSLATE_NOOP("InstallationRun", "abgebrochen"),
};

} // namespace

// The order is fixed: lanes 1 to 16, each with its Tableau before its Maschine, then units 1 to 4,
// then the directly connected machine. Places without identifiers are left out, so at most 16 × 2
// + 4 + 1 = 37 controllers result. The run works through its targets in this order, and a backup
// lists them in it.
QList<InstallationController> InstallationControllers(const LaneAddressTable &table) {
  QList<InstallationController> controllers;
  for (int lane = 1; lane <= 16; ++lane)
    for (ControllerKind kind : {ControllerKind::TQ4700, ControllerKind::MQ4700Forwarded})
      if (auto c = ControllerAt(table, kind, lane))
        controllers.append(*c);
  for (int unit = 1; unit <= 4; ++unit)
    if (auto c = ControllerAt(table, ControllerKind::WQ4700, unit))
      controllers.append(*c);
  if (auto c = ControllerAt(table, ControllerKind::MQ4700Direct, 0))
    controllers.append(*c);
  return controllers;
}

// Translates a name by taking it apart: "Bahn 3 Tableau" gives the captures "3" and "Tableau",
// "Einheit 2" gives "2" in the third. The German name itself remains the key for matching with a
// backup, so use this result for display only. A name of another form comes back unchanged.
QString ShownControllerName(const QString &name) {
  static const QRegularExpression pattern(
      QStringLiteral("^(?:Bahn (\\d+) (Tableau|Maschine)|Einheit (\\d+))$"));
  const QRegularExpressionMatch m = pattern.match(name);
  if (name == QLatin1String("Maschine"))
    return InstallationRun::tr("Maschine");
  if (!m.hasMatch())
    return name;
  if (!m.captured(3).isEmpty())
    return InstallationRun::tr("Einheit %1").arg(m.captured(3));
  return m.captured(2) == QLatin1String("Tableau")
             ? InstallationRun::tr("Bahn %1 Tableau").arg(m.captured(1))
             : InstallationRun::tr("Bahn %1 Maschine").arg(m.captured(1));
}

std::optional<InstallationController> ControllerAt(const LaneAddressTable &table, ControllerKind kind,
                                                   int lane) {
  InstallationController c;
  c.kind = kind;
  c.lane = lane;
  // For lane 0 this wraps round to a huge index. That does no harm, since the tables are indexed
  // only after the range checks below, and the direct kinds don't use it.
  const size_t i = size_t(lane - 1);
  switch (kind) {
  case ControllerKind::MQ4700Direct:
  case ControllerKind::MQ4702Direct:
    c.name = QStringLiteral("Maschine");
    // Whatever lane was asked for, the direct machine belongs to none.
    c.lane = 0;
    c.sendId = table.MessageMaschOut;
    c.replyId = table.MessageMaschIn;
    break;
  case ControllerKind::WQ4700:
    if (lane < 1 || lane > 4)
      return std::nullopt;
    c.name = QStringLiteral("Einheit %1").arg(lane);
    c.sendId = table.MessageWQOut[i];
    c.replyId = table.MessageWQIn[i];
    break;
  default:
    if (lane < 1 || lane > 16)
      return std::nullopt;
    c.name =
        QStringLiteral("Bahn %1 %2")
            .arg(lane)
            .arg(usesForwarding(kind) || kind == ControllerKind::MQ4702Forwarded ? QStringLiteral("Maschine")
                                                                                 : QStringLiteral("Tableau"));
    // Both controllers of a lane get the same pair of identifiers, which is why a run must not
    // talk to them at the same time.
    c.sendId = table.MessageTQOut[i];
    c.replyId = table.MessageTQIn[i];
  }
  // An identifier of 0 means that the place is not in use; both directions are needed for a
  // controller to exist.
  if (c.sendId == 0 || c.replyId == 0)
    return std::nullopt;
  return c;
}

// One target on its way through the run. `started` is set when the first read begins, `applied`
// once that read has been evaluated, and `done` when the outcome is final; a done work gets no
// more messages or steps. `job` reads and programs, `check` is a second job that exists only for
// reading back.
struct InstallationRun::Work {
  Item item;
  std::optional<ConfigurationFile> program;
  RunText skipReason;
  std::optional<ControllerKind> savedKind;
  int after = -1; // the work on the same reply identifier that goes first
  std::unique_ptr<LaneJob> job;
  std::unique_ptr<LaneJob> check;
  bool started = false;
  bool applied = false;
  bool done = false;
};

InstallationRun::InstallationRun(BusPump &pump, const Clock &clock, QObject *parent)
    : QObject(parent), m_pump(pump), m_clock(clock) {}

InstallationRun::~InstallationRun() {
  // The pump holds a plain pointer to this object, which would dangle if the run were destroyed
  // before end() had finished its work.
  if (m_running)
    m_pump.removeListener(this);
}

bool InstallationRun::start(const QList<Target> &targets, const Options &options) {
  if (m_running)
    return false;
  m_options = options;
  m_work.clear();
  m_cancelled = false;
  m_ending = false;
  m_messagesSent = 0;
  m_busMs = 0;
  m_busTime.invalidate();
  for (const Target &target : targets) {
    auto work = std::make_unique<Work>();
    work->item.controller = target.controller;
    work->item.kind = target.controller.kind;
    work->program = target.program;
    work->skipReason = target.skipReason;
    work->savedKind = target.savedKind;
    // Searches backwards and stops at the nearest earlier work with the same reply identifier, so
    // that sharers form a chain: if targets 0, 2 and 5 share one, 2 waits for 0 and 5 waits for 2.
    // Without a sharer `after` stays -1.
    for (int i = int(m_work.size()) - 1; i >= 0 && work->after < 0; --i)
      if (m_work[size_t(i)]->item.controller.replyId == target.controller.replyId)
        work->after = i;
    m_work.push_back(std::move(work));
  }
  m_running = true;
  m_pump.addListener(this);
  m_sinceSent.start();
  advance();
  emit progress(doneCount(), int(m_work.size()), QString());
  // True here when the list is empty or all targets were skipped; no bus traffic is then needed to
  // end the run.
  if (std::all_of(m_work.begin(), m_work.end(), [](const auto &w) { return w->done; }))
    end();
  return true;
}

// Ends only works that are waiting or still in their first read. One that is already programming
// is carried through to its end, including the read-back, so that no controller is left with half
// a sequence; the run then finishes at a later receive tick.
void InstallationRun::cancel() {
  if (!m_running)
    return;
  m_cancelled = true;
  for (auto &work : m_work)
    if (!work->done && (!work->started || work->job->state() == LaneJob::State::Reading))
      finishItem(*work, Outcome::Cancelled);
  if (std::all_of(m_work.begin(), m_work.end(), [](const auto &w) { return w->done; }))
    end();
}

// Builds the list afresh from the works at each call, so a reference to an element taken from an
// earlier call is no longer valid afterwards.
const std::vector<InstallationRun::Item> &InstallationRun::items() const {
  m_items.clear();
  for (const auto &work : m_work)
    m_items.push_back(work->item);
  return m_items;
}

int InstallationRun::doneCount() const {
  return int(std::count_if(m_work.begin(), m_work.end(), [](const auto &w) { return w->done; }));
}

std::unique_ptr<LaneJob> InstallationRun::makeJob(const Work &work) {
  return std::make_unique<LaneJob>(work.item.controller.name, work.item.kind, work.item.controller.sendId,
                                   work.item.controller.replyId, m_clock,
                                   [this](uint32_t id, uint8_t length, const std::array<uint8_t, 8> &data) {
                                     // The bus time starts with the first message queued in the
                                     // run, not with start(); messageSent() moves its end on with
                                     // each message that goes out.
                                     if (!m_busTime.isValid())
                                       m_busTime.start();
                                     m_pump.QueueMessage(id, length, data);
                                   });
}

void InstallationRun::messageReceived(const BusMessage &message) {
  for (auto &work : m_work)
    if (!work->done)
      for (LaneJob *job : {work->job.get(), work->check.get()})
        if (job)
          job->messageReceived(message);
}

void InstallationRun::messageSent(const BusMessage &message) {
  // Any message going out shows that the adapter is still taking them, so the wait for a stall
  // begins anew.
  m_sinceSent.restart();
  ++m_messagesSent;
  if (m_busTime.isValid())
    m_busMs = m_busTime.elapsed();
  for (auto &work : m_work)
    if (!work->done)
      for (LaneJob *job : {work->job.get(), work->check.get()})
        if (job)
          job->messageSent(message);
}

void InstallationRun::receiveTickFinished() {
  // Between end() and its timer the pump still calls in; without this check a finished run would
  // be advanced and ended again.
  if (!m_running || m_ending)
    return;
  const int before = doneCount();
  advance();
  // An adapter that takes nothing leaves the rest unsent.
  const bool stalled = m_pump.SendingActive() && m_sinceSent.elapsed() > m_options.stallMs;
  if (stalled) {
    // The most telling reason comes first: a lost adapter, then a failed send, then the adapter's
    // status. The first and last have one wording for both languages.
    const RunText why = !m_pump.LostText().isEmpty() ? RunText{m_pump.LostText(), m_pump.LostText()}
                        : m_pump.LastSendResult() != 1
                            ? runText(QT_TR_NOOP("Fehler beim Senden"))
                            : RunText{m_pump.canState().Status, m_pump.canState().Status};
    for (auto &work : m_work)
      if (!work->done) {
        // Filled in two steps because the reason itself differs by language. setDetail() replaces
        // what stood there before, including a count of messages as sent.
        RunText detail = runText(QT_TR_NOOP("der CAN-Adapter nimmt keine Nachrichten an (%1)"));
        detail.german = detail.german.arg(why.german);
        detail.shown = detail.shown.arg(why.shown);
        setDetail(work->item, detail);
        finishItem(*work, Outcome::Refused);
      }
  }
  if (doneCount() != before)
    emit progress(doneCount(), int(m_work.size()), QString());
  // Ending at a receive tick once the queue is empty lets the adapter put the last message on
  // the bus before anyone closes it.
  const bool allDone = std::all_of(m_work.begin(), m_work.end(), [](const auto &w) { return w->done; });
  // After a stall the queue may never empty, so the run ends without waiting for it.
  if (allDone && (!m_pump.SendingActive() || stalled))
    end();
}

void InstallationRun::adapterLost(const QString &why) {
  for (auto &work : m_work)
    if (!work->done)
      for (LaneJob *job : {work->job.get(), work->check.get()})
        if (job)
          job->adapterLost(why);
}

void InstallationRun::end() {
  if (m_ending)
    return;
  // m_running stays true until the timer fires, so start() refuses a new run while this one is
  // still registered with the pump.
  m_ending = true;
  // The pump is walking its listeners right now: leave it after this tick.
  QTimer::singleShot(0, this, [this] {
    m_pump.removeListener(this);
    m_running = false;
    m_ending = false;
    emit finished();
  });
}

void InstallationRun::finishItem(Work &work, Outcome outcome) {
  work.done = true;
  work.item.outcome = outcome;
  if (outcome == Outcome::Cancelled && work.item.detail.isEmpty())
    setDetail(work.item, runText(QT_TR_NOOP("nichts gesendet")));
}

void InstallationRun::advance() {
  for (auto &work : m_work)
    if (!work->done)
      advance(*work);
}

// Takes one work as far as it can get without waiting, and returns where it needs the bus. The
// first call starts the read; later calls see the answer, evaluate it once, start programming and,
// with `verify`, read back. It is called again and again, so each step must be guarded by a flag
// or a job state.
void InstallationRun::advance(Work &work) {
  Item &item = work.item;
  if (!work.started) {
    if (m_cancelled)
      return;
    if (!work.skipReason.isEmpty()) {
      setDetail(item, work.skipReason);
      finishItem(work, Outcome::Skipped);
      return;
    }
    // Works are advanced in list order, so a successor can start in the same pass in which its
    // predecessor finished.
    if (work.after >= 0 && !m_work[size_t(work.after)]->done)
      return; // its neighbour on the same identifiers is still talking
    work.started = true;
    work.job = makeJob(work);
    work.job->startRead(m_options.quietMs, m_options.timeoutMs);
    emit progress(doneCount(), int(m_work.size()), item.controller.name);
    return;
  }
  LaneJob &job = *work.job;
  job.checkRead();
  if (job.state() == LaneJob::State::Reading)
    return;
  if (job.state() == LaneJob::State::NoAnswer) {
    setDetail(item, job.lostText().isEmpty() ? runText(QT_TR_NOOP("nichts gesendet"))
                                             : runText(QT_TR_NOOP("%1, nichts gesendet"), job.lostText()));
    finishItem(work, Outcome::NoAnswer);
    return;
  }
  // The adapter went away in the middle of the sequence. The job would not reach Programmed, so
  // the work is closed here with the reason.
  if (job.state() == LaneJob::State::Programming && !job.lostText().isEmpty()) {
    setDetail(item, runText(QT_TR_NOOP("nicht programmiert: %1"), job.lostText()));
    finishItem(work, Outcome::Refused);
    return;
  }
  // `applied` makes sure the reading is evaluated and the programming started only once, however
  // many ticks follow.
  if (job.state() == LaneJob::State::Read && !work.applied) {
    work.applied = true;
    DevicePanelModel &panel = job.panel();
    item.version = panel.version();
    if (m_options.detectKind) {
      const ControllerGeneration generation = GenerationOfVersion(item.version, m_lists);
      // The place in the settings only suggests a kind; the version reply corrects it. The job is
      // told as well, because the values, the plan and the keys compared later all depend on the
      // kind.
      item.kind = KindOfGeneration(item.controller.kind, generation);
      item.kindKnown = generation != ControllerGeneration::Unknown;
      job.setKind(item.kind);
    }
    item.zeit = panel.zeit();
    const QDate date = panel.parseDate(panel.datum());
    // A date that can't be parsed is stored as empty, not as the raw text.
    item.datum = date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString();
    item.values = ConfigurationValues(panel, item.kind);
    // This is where a backup or comparison ends: its targets bring no program.
    if (!work.program) {
      finishItem(work, Outcome::Read);
      return;
    }
    // `panel` is a reference into the job, so what planning changes there is also what the job
    // holds when it programs and what the read-back is compared with. The time since the read goes
    // in along with the present time.
    const ProgrammingPlan plan =
        PlanProgramming(panel, item.kind, *work.program, job.sinceRead(), m_clock.now());
    if (plan.sequence.empty()) {
      setDetail(item, runText(QT_TR_NOOP("für %1 kennt Tavrin keine Programmierfolge, nichts gesendet"),
                              kindText(item.kind)));
      finishItem(work, Outcome::Refused);
      return;
    }
    item.messages = int(plan.sequence.size());
    // A trial run has still read the controller, since the plan depends on its state; only the
    // programming messages are held back and listed as frames.
    if (m_options.dryRun) {
      setDetail(item, planText(QT_TR_NOOP("%1 Nachrichten würden gesendet; %2"), plan));
      for (const BusMessage &message : plan.sequence)
        item.frames.append(frameText(item.controller.sendId, message.Length, message.Data));
      finishItem(work, Outcome::DryRun);
      return;
    }
    setDetail(item, planText(QT_TR_NOOP("%1 Nachrichten gesendet; %2"), plan));
    // A changed kind is only noted in the detail; programming goes ahead with the plan for the
    // present kind.
    if (work.savedKind && item.kindKnown && *work.savedKind != item.kind)
      appendDetail(item, runText(QT_TR_NOOP("; gesichert als %1, jetzt %2"),
                                 ControllerKindName(*work.savedKind), ControllerKindName(item.kind)));
    job.startProgramming();
  }
  if (job.state() != LaneJob::State::Programmed)
    return;
  if (!m_options.verify) {
    finishItem(work, Outcome::Ok);
    return;
  }
  // Created once and kept over the following ticks. While it is still reading, neither branch
  // below applies and the work stays open.
  if (!work.check) {
    work.check = makeJob(work);
    work.check->startRead(m_options.quietMs, m_options.timeoutMs);
  }
  work.check->checkRead();
  // The values were sent, yet the outcome is NoAnswer, because nothing confirms that the
  // controller took them.
  if (work.check->state() == LaneJob::State::NoAnswer) {
    appendDetail(item, runText(QT_TR_NOOP("; beim Zurücklesen keine Antwort")));
    finishItem(work, Outcome::NoAnswer);
  } else if (work.check->state() == LaneJob::State::Read) {
    QStringList refused;
    QStringList shownRefused;
    // Only the keys programmed for this kind are compared, so others can't spoil the verdict. A
    // key sent as 8 and read as 4 is listed with "(gesendet 8, gelesen 4)", and one such key is
    // enough for Refused.
    for (const QString &key : ProgrammedKeys(item.kind)) {
      const QString sentValue = ConfigurationValueText(job.panel(), key);
      const QString readValue = ConfigurationValueText(work.check->panel(), key);
      if (sentValue == readValue)
        continue;
      const char *const refusal = QT_TR_NOOP("%1 (gesendet %2, gelesen %3)");
      refused.append(QString::fromUtf8(refusal).arg(key, shown(sentValue, false), shown(readValue, false)));
      shownRefused.append(tr(refusal).arg(key, shown(sentValue, true), shown(readValue, true)));
    }
    RunText verdict = runText(QT_TR_NOOP("; zurückgelesen, stimmt"));
    if (!refused.isEmpty()) {
      verdict = runText(QT_TR_NOOP("; nicht übernommen: %1"));
      verdict.german = verdict.german.arg(refused.join(QStringLiteral(", ")));
      verdict.shown = verdict.shown.arg(shownRefused.join(QStringLiteral(", ")));
    }
    appendDetail(item, verdict);
    finishItem(work, refused.isEmpty() ? Outcome::Ok : Outcome::Refused);
  }
}

QString InstallationRun::outcomeText(Outcome outcome) {
  // The enum value is the index, so OutcomeWords must have one word per outcome, in the order of
  // the enum.
  return QString::fromUtf8(OutcomeWords[int(outcome)]);
}

QString InstallationRun::shownOutcomeText(Outcome outcome) { return tr(OutcomeWords[int(outcome)]); }

// Always German, for example "Bahn 3 Tableau: keine Antwort – nichts gesendet"; without a detail
// the dash is left out.
QString InstallationRun::reportLine(const Item &item) {
  QString line = QStringLiteral("%1: %2").arg(item.controller.name, outcomeText(item.outcome));
  if (!item.detail.isEmpty())
    line += QStringLiteral(" – ") + item.detail;
  return line;
}

QString InstallationRun::summary() const { return summary(false); }

QString InstallationRun::shownSummary() const { return summary(true); }

QString InstallationRun::summary(bool shown) const {
  // Counted by word, and the map sorts by it: two works ok and one without an answer give "2 von 3
  // fertig (1 keine Antwort, 2 ok)".
  QMap<QString, int> outcomes;
  int good = 0;
  for (const auto &work : m_work) {
    ++outcomes[shown ? shownOutcomeText(work->item.outcome) : outcomeText(work->item.outcome)];
    const Outcome o = work->item.outcome;
    // Adds 1 for each good outcome. A skipped work counts as good, since leaving it out was
    // intended.
    good += o == Outcome::Ok || o == Outcome::DryRun || o == Outcome::Read || o == Outcome::Skipped;
  }
  QStringList parts;
  for (auto it = outcomes.cbegin(); it != outcomes.cend(); ++it)
    parts.append(QStringLiteral("%1 %2").arg(it.value()).arg(it.key()));
  const char *const line = QT_TR_NOOP("%1 von %2 fertig (%3)");
  return (shown ? tr(line) : QString::fromUtf8(line))
      .arg(good)
      .arg(m_work.size())
      .arg(parts.join(QStringLiteral(", ")));
}

// Uses the same four outcomes as the count in summary(), so change both together. A work still
// open makes it false, and a run without targets gives true.
bool InstallationRun::allSucceeded() const {
  return std::all_of(m_work.begin(), m_work.end(), [](const auto &w) {
    const Outcome o = w->item.outcome;
    return o == Outcome::Ok || o == Outcome::DryRun || o == Outcome::Read || o == Outcome::Skipped;
  });
}
