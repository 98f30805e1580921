/*
 * Runs one command of the command-line tool, from its arguments to its exit code. run() has
 * parse() fill the Options and checks files, frames and lanes before startSession opens the bus,
 * so wrong input ends the run without traffic. The handler of the command then waits in m_loop
 * while the pump reports ticks and messages through the listener methods. Those pass them on to
 * m_onTick, m_onReceived and m_onSent, which a handler sets before the loop and clears after it.
 * Backup, compare and restore share runInstallation, and program and restore share report().
 */
#include "cli/cli_program.h"

#include "app/session.h"
#include "backup/installation_backup.h"
#include "bus/adapter_families.h"
#include "bus/bus_pump.h"
#include "bus/connection_model.h"
#include "cli/cli_language.h"
#include "cli/frame_text.h"
#include "cli/lane_list.h"
#include "cli/serve_command.h"
#include "monitor/command_library.h"
#include "protocol/controller_generation.h"
#include "protocol/lane_job.h"
#include "protocol/program_controller.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <csignal>

namespace {

constexpr int QuietMs = 150;           // a read is over when its controller has been quiet this long
constexpr int DefaultTimeoutMs = 1000; // without any answer in this time a controller is missing
constexpr int StallMs = 3000;          // the adapter has taken nothing queued for this long
constexpr int SendTimeoutMs = 3000;

// The signal handler does no more than set this flag, as hardly anything else is allowed inside
// one. Timers in runInstallation and runMonitor look at it every 100 ms and do the real work in
// the event loop.
volatile std::sig_atomic_t g_stop = 0;
void onSignal(int) { g_stop = 1; }

// This text only feeds messages and the help. A new command also needs a row in the table of
// parse() and a branch in run().
const QString Commands = QStringLiteral("read, program, backup, compare, restore, monitor, send");

// Why nothing left: the pump's send status once the adapter refused, else the adapter's state.
QString sendFailure(const BusPump &pump) {
  if (!pump.LostText().isEmpty())
    return pump.LostText();
  return pump.LastSendResult() != 1 ? CliProgram::tr("Fehler beim Senden") : pump.canState().Status;
}

// Without a Tavrin.inf the simulated installation is reached as the demo's settings reach it:
// the LAWICEL family on the device "sim" at 500 kBaud and the standard identifiers of PC 1, the
// ones the installation answers on when it finds no settings file either.
Settings simulatedInstallationSettings(const QDateTime &now) {
  Settings settings;
  settings.CanBus.Karte = CardLawicel;
  settings.CanBus.Geraet = QStringLiteral("sim");
  settings.CanBus.Takt = 3;
  // Both register values come from the row that Takt names, so the index and the pair have to
  // change together.
  settings.CanBus.Takt0 = BusSpeedTable[3].btr0;
  settings.CanBus.Takt1 = BusSpeedTable[3].btr1;
  settings.Adressen = LaneAddressTable::standard(0);
  settings.Time.ZeitLastUpdate = now;
  return settings;
}

} // namespace

// The command line after parse(), kept in m_options for the whole run. A count or duration of -1
// means no limit. controllerKind stays empty without --kind, until run() takes it from the
// configuration file or falls back to TQ4700.
struct CliProgram::Options {
  QString command;
  QStringList positional;
  QString device;
  QString programDir;
  QString lane;
  QString lanes;
  QString kind;
  bool dryRun = false;
  bool verify = false;
  int count = -1;
  double duration = -1;
  QStringList send;
  int timeoutMs = DefaultTimeoutMs;
  std::optional<ControllerKind> controllerKind;
};

CliProgram::CliProgram(QStringList arguments, std::FILE *out, std::FILE *err)
    : m_arguments(std::move(arguments)), m_out(out), m_err(err), m_notices(err) {}

CliProgram::~CliProgram() {
  // The pump holds plain pointers to its listeners, so the jobs and this object are taken off
  // while the session still exists. It may be null here, for instance after a usage error or
  // --help.
  if (m_session)
    for (LaneJob *job : m_listening)
      m_session->pump().removeListener(job);
  if (m_session)
    m_session->pump().removeListener(this);
  // The session was given pointers to m_notices, m_files, m_shell and m_clock, so it is ended here
  // while those members are still alive.
  m_session.reset();
}

// Flushes after each line, so a script reading from a pipe gets the line at once and not when the
// buffer is full.
void CliProgram::print(const QString &text) {
  std::fputs(text.toUtf8().constData(), m_out);
  std::fputc('\n', m_out);
  std::fflush(m_out);
}

void CliProgram::printError(const QString &text) {
  std::fputs(QStringLiteral("tavrin-cli: %1\n").arg(text).toUtf8().constData(), m_err);
  std::fflush(m_err);
}

// Returns ExitOk when a command is ready to run, ExitUsage after printing what is wrong, and a
// negative value when help or version was printed. It fills `options` step by step, so after a
// usage error they are incomplete and run() drops them.
int CliProgram::parse(Options &options) {
  QCommandLineParser parser;
  parser.setApplicationDescription(
      tr("Tavrin ohne Fenster: liest und programmiert Steuerungen der Kegelbahn und beobachtet den CAN-Bus.\n"
         "\n"
         "Befehle:\n"
         "  read --lane N [--kind ART]           Konfiguration einer Steuerung als INI-Datei ausgeben\n"
         "  program --lanes LISTE DATEI.ini       Konfiguration in viele Steuerungen programmieren\n"
         "          [--kind ART] [--dry-run] [--verify]\n"
         "  backup DATEI                         alle Steuerungen der Anlage in eine Sicherung lesen\n"
         "  compare DATEI                        Anlage mit einer Sicherung vergleichen\n"
         "  restore DATEI [--lanes LISTE]        Sicherung in die Steuerungen zurückprogrammieren\n"
         "          [--dry-run] [--verify]\n"
         "  monitor [--count N] [--duration S]   Busverkehr im candump-Format ausgeben\n"
         "          [--send ID#DATEN ...]\n"
         "  send ID#DATEN                        eine Nachricht senden\n"
         "\n"
         "Arten: tq4700 (Vorgabe), mq4700, mq4700-direkt, wq4700, tq4702, mq4702, mq4702-direkt, quendal.\n"
         "Bahnlisten: 3, 1-16, 1-8,10,12-14 (Wettkampfsteuerung: Einheit 1-4).\n"
         "Rückgabewerte: 0 erfolgreich, 1 eine Bahn oder Nachricht ist fehlgeschlagen, 2 falscher Aufruf,\n"
         "3 CAN-Bus nicht verfügbar, 4 Konfigurationsdatei unlesbar oder fehlerhaft.\n"
         "Einstellungen aus Tavrin.inf im Programmordner, wie das Programm Tavrin; die simulierte Anlage\n"
         "(--device sim) geht auch ohne. Mehr: man tavrin-cli."));
  const QCommandLineOption help = parser.addHelpOption();
  const QCommandLineOption version = parser.addVersionOption();
  const QCommandLineOption device(QStringLiteral("device"),
                                  tr("Busgerät statt CanBusGeraet aus Tavrin.inf (z. B. sim, "
                                     "socketcan:can0, slcan:/dev/ttyUSB0)."),
                                  tr("gerät"));
  const QCommandLineOption programDir(QStringLiteral("program-dir"),
                                      tr("Programmordner mit Tavrin.inf (wie TAVRIN_PROGRAM_DIR)."),
                                      tr("ordner"));
  const QCommandLineOption lane(QStringLiteral("lane"), tr("Bahn oder Einheit (read)."), QStringLiteral("n"));
  const QCommandLineOption lanes(QStringLiteral("lanes"),
                                 tr("Bahnen oder Einheiten (program); Bahnen (restore)."), tr("liste"));
  const QCommandLineOption kind(QStringLiteral("kind"), tr("Steuerungsart (read, program)."), tr("art"));
  const QCommandLineOption dryRun(QStringLiteral("dry-run"),
                                  tr("Nur lesen und zeigen, was gesendet würde (program, restore)."));
  const QCommandLineOption verify(
      QStringLiteral("verify"), tr("Nach dem Programmieren zurücklesen und vergleichen (program, restore)."));
  const QCommandLineOption count(QStringLiteral("count"), tr("Nach N Nachrichten enden (monitor)."),
                                 QStringLiteral("n"));
  const QCommandLineOption duration(QStringLiteral("duration"), tr("Nach S Sekunden enden (monitor)."),
                                    QStringLiteral("s"));
  const QCommandLineOption send(
      QStringLiteral("send"), tr("Diese Nachricht senden, sobald zugehört wird (monitor)."), tr("ID#DATEN"));
  const QCommandLineOption timeout(QStringLiteral("timeout"),
                                   tr("So lange auf die erste Antwort warten (Millisekunden, "
                                      "Vorgabe 1000)."),
                                   QStringLiteral("ms"));
  const QCommandLineOption language = LanguageOption();
  parser.addOptions(
      {device, programDir, lane, lanes, kind, dryRun, verify, count, duration, send, timeout, language});
  parser.addPositionalArgument(tr("befehl"), Commands);

  auto usage = [this](const QString &text) {
    printError(tr("%1 (Hilfe: tavrin-cli --help)").arg(text));
    return ExitUsage;
  };
  // parse() only reports errors, whereas QCommandLineParser::process() would print its own message
  // and end the process. That keeps the exit code and the wording in this class.
  if (!parser.parse(m_arguments)) {
    const QStringList unknown = parser.unknownOptionNames();
    // The dashes are put back by the length of the name: an unknown "x" is shown as "-x", an
    // unknown "foo" as "--foo".
    const QString why =
        unknown.isEmpty() ? tr("falscher Aufruf: %1").arg(parser.errorText())
                          : tr("unbekannte Option %1%2")
                                .arg(unknown.first().size() == 1 ? QStringLiteral("-") : QStringLiteral("--"),
                                     unknown.first());
    return usage(why);
  }
  // Comes before the help, so a bad --language is refused even when --help is given with it.
  if (QString error; !CheckLanguageOption(parser, language, error))
    return usage(error);
  if (parser.isSet(help)) {
    print(parser.helpText());
    // With ExitOk at 0, as the help text lists it, this gives -1, which cannot be mistaken for an
    // exit code. run() turns it into ExitOk.
    return -ExitOk - 1; // handled
  }
  if (parser.isSet(version)) {
    print(QStringLiteral("tavrin-cli %1").arg(QCoreApplication::applicationVersion()));
    return -ExitOk - 1;
  }
  const QStringList positional = parser.positionalArguments();
  if (positional.isEmpty())
    return usage(tr("kein Befehl angegeben (%1)").arg(Commands));
  options.command = positional.first();
  // The command word itself is cut off, so the argument counts in the table below cover only what
  // follows it.
  options.positional = positional.mid(1);
  options.device = parser.value(device);
  options.programDir = parser.value(programDir);
  options.lane = parser.value(lane);
  options.lanes = parser.value(lanes);
  options.kind = parser.value(kind);
  options.dryRun = parser.isSet(dryRun);
  options.verify = parser.isSet(verify);
  options.send = parser.values(send);

  // Which options belong to which command.
  struct Allowed {
    QString command;
    QList<const QCommandLineOption *> options;
    int positional;
  };
  // The rows point to the option objects above and are compared by address, so they must name
  // these very locals. --device, --program-dir and --language appear neither here nor in the check
  // below and therefore go with every command.
  const QList<Allowed> table = {
      {QStringLiteral("read"), {&lane, &kind, &timeout}, 0},
      {QStringLiteral("program"), {&lanes, &kind, &dryRun, &verify, &timeout}, 1},
      {QStringLiteral("backup"), {&timeout}, 1},
      {QStringLiteral("compare"), {&timeout}, 1},
      {QStringLiteral("restore"), {&lanes, &dryRun, &verify, &timeout}, 1},
      {QStringLiteral("monitor"), {&count, &duration, &send}, 0},
      {QStringLiteral("send"), {}, 1},
  };
  const Allowed *allowed = nullptr;
  for (const Allowed &a : table)
    if (a.command == options.command)
      allowed = &a;
  if (!allowed)
    return usage(tr("unbekannter Befehl \"%1\" (%2)").arg(options.command, Commands));
  // An option that belongs to certain commands has to be in this list as well as in the table.
  // Left out here, it would be accepted with every command and silently do nothing in the wrong
  // ones.
  for (const QCommandLineOption *option :
       {&lane, &lanes, &kind, &dryRun, &verify, &count, &duration, &send, &timeout})
    if (parser.isSet(*option) && !allowed->options.contains(option))
      return usage(tr("--%1 gehört nicht zu \"%2\"").arg(option->names().first(), options.command));
  if (options.positional.size() != allowed->positional)
    return usage(allowed->positional == 0
                     ? tr("\"%1\" nimmt kein weiteres Argument: %2")
                           .arg(options.command, options.positional.join(u' '))
                     : tr("\"%1\" braucht genau ein Argument (%2)")
                           .arg(options.command, options.command == QLatin1String("send") ? tr("ID#DATEN")
                                                 : options.command == QLatin1String("program")
                                                     ? tr("die INI-Datei")
                                                     : tr("die Sicherungsdatei")));

  // Resolved only when --kind is given. An empty controllerKind tells run() that the configuration
  // file may still decide.
  if (!options.kind.isEmpty()) {
    options.controllerKind = ControllerKindByName(options.kind);
    if (!options.controllerKind)
      return usage(tr("unbekannte Steuerungsart \"%1\"").arg(options.kind));
  }
  bool ok = true;
  if (parser.isSet(count)) {
    options.count = parser.value(count).toInt(&ok);
    // Zero and negative numbers are refused, so a count below 1 can only mean that --count was not
    // given, which runMonitor relies on.
    if (!ok || options.count < 1)
      return usage(tr("--count braucht eine Zahl ab 1"));
  }
  if (parser.isSet(duration)) {
    options.duration = parser.value(duration).toDouble(&ok);
    if (!ok || options.duration <= 0 || options.duration > 31 * 24 * 3600)
      return usage(tr("--duration braucht eine Zahl von Sekunden über 0"));
  }
  if (parser.isSet(timeout)) {
    options.timeoutMs = parser.value(timeout).toInt(&ok);
    if (!ok || options.timeoutMs < 1 || options.timeoutMs > 600000)
      return usage(tr("--timeout braucht Millisekunden von 1 bis 600000"));
  }
  // A directly connected machine has no lane, so --lane may be left out for it; targets() even
  // refuses one.
  if (options.command == QLatin1String("read") && options.lane.isEmpty() &&
      !(options.controllerKind && IsDirectMachine(*options.controllerKind)))
    return usage(tr("\"read\" braucht --lane"));
  // The configuration file is read later, in run(), so here only --kind can lift the need for
  // --lanes.
  if (options.command == QLatin1String("program") && options.lanes.isEmpty() &&
      !(options.controllerKind && IsDirectMachine(*options.controllerKind)))
    return usage(tr("\"program\" braucht --lanes"));
  if (!options.programDir.isEmpty() && !QFileInfo(options.programDir).isDir())
    return usage(tr("den Programmordner %1 gibt es nicht").arg(options.programDir));
  // The frames are only checked here and the result is dropped. runMonitor parses them again when
  // it queues them.
  for (const QString &frame : options.send) {
    QString error;
    if (!ParseFrameText(frame, error))
      return usage(error);
  }
  return ExitOk;
}

int CliProgram::run() {
  // Serve gets the raw arguments before parse() sees them, because the command table there would
  // refuse it as unknown.
  if (IsServeCommand(m_arguments))
    return RunServe(m_arguments, m_out, m_err);
  auto options = std::make_unique<Options>();
  const int parsed = parse(*options);
  if (parsed < 0)
    return ExitOk; // help or version
  if (parsed != ExitOk)
    return parsed;
  // The options outlive this block because startSession, makeJob and runInstallation read them
  // from the member. `o` refers to the same object, so the controller kind filled in below is
  // visible through it as well.
  m_options = std::move(options);
  const Options &o = *m_options;

  // The file is checked before the bus is touched: a bad file sends nothing.
  if (o.command == QLatin1String("program")) {
    QFile file(o.positional.first());
    if (!file.open(QIODevice::ReadOnly)) {
      printError(tr("%1 lässt sich nicht lesen: %2").arg(file.fileName(), file.errorString()));
      return ExitBadFile;
    }
    // The limit of 1 MiB, 1048576 bytes, is tested before readAll(), so an oversized file is never
    // loaded into memory.
    if (file.size() > 1024 * 1024) {
      printError(tr("%1 ist keine Konfigurationsdatei (zu groß)").arg(file.fileName()));
      return ExitBadFile;
    }
    QString error;
    if (!ParseConfiguration(file.readAll(), m_file, error)) {
      printError(tr("%1: %2 – nichts gesendet").arg(file.fileName(), error));
      return ExitBadFile;
    }
    // --kind wins over the kind in the file. The order is command line, then file, then the
    // default set below.
    if (!m_options->controllerKind)
      m_options->controllerKind = m_file.kind;
  }
  // From here on controllerKind has a value, and targets(), makeJob and runProgram dereference it
  // without asking. This has to stay ahead of the first call to targets().
  if (!m_options->controllerKind)
    m_options->controllerKind = ControllerKind::TQ4700;
  // Only validates the list, so a typing error ends the run before the session starts. runRestore
  // parses it again to build the names.
  if (o.command == QLatin1String("restore") && !o.lanes.isEmpty()) {
    QList<int> lanes;
    QString error;
    if (!ParseLaneList(o.lanes, 16, lanes, error)) {
      printError(error);
      return ExitUsage;
    }
  }
  // A backup to compare with or restore is read whole before the bus is touched.
  if (o.command == QLatin1String("compare") || o.command == QLatin1String("restore")) {
    QString error;
    if (!InstallationBackup::load(o.positional.first(), m_backup, error)) {
      printError(tr("%1 – nichts gesendet").arg(error));
      return ExitBadFile;
    }
  }
  // Refused before the session starts, so a path that cannot hold a file costs no bus traffic. An
  // existing file at that path is let through.
  if (o.command == QLatin1String("backup")) {
    const QFileInfo target(o.positional.first());
    if (target.isDir() || !target.absoluteDir().exists()) {
      printError(tr("%1 kann keine Sicherung werden: %2")
                     .arg(o.positional.first(),
                          target.isDir() ? tr("das ist ein Ordner") : tr("den Ordner gibt es nicht")));
      return ExitUsage;
    }
  }

  // runSend dereferences the parsed frame without a test and depends on this check.
  if (o.command == QLatin1String("send")) {
    QString error;
    if (!ParseFrameText(o.positional.first(), error)) {
      printError(error);
      return ExitUsage;
    }
  }
  QList<int> lanes;
  int exitCode = ExitOk;
  // A trial run of targets(), whose list is not used further. It reports bad lanes before the bus
  // is opened, and runRead and runProgram call it again with the same options.
  if ((o.command == QLatin1String("read") || o.command == QLatin1String("program")) &&
      !targets(o, lanes, exitCode))
    return exitCode;
  if (!startSession(o, exitCode))
    return exitCode;

  if (o.command == QLatin1String("read"))
    return runRead(o);
  if (o.command == QLatin1String("program"))
    return runProgram(o);
  if (o.command == QLatin1String("backup"))
    return runBackup(o);
  if (o.command == QLatin1String("compare"))
    return runCompare(o);
  if (o.command == QLatin1String("restore"))
    return runRestore(o);
  if (o.command == QLatin1String("monitor"))
    return runMonitor(o);
  // Only "send" is left at this point, since parse() let no command through that is not in its
  // table.
  return runSend(o);
}

// Turns --lane or --lanes into the list of places to address. On false the error has been printed
// and exitCode is set; on true the list for "read" holds exactly one entry. Needs controllerKind
// to be set.
bool CliProgram::targets(const Options &options, QList<int> &lanes, int &exitCode) {
  const ControllerKind kind = *options.controllerKind;
  const QString given = options.command == QLatin1String("read") ? options.lane : options.lanes;
  if (IsDirectMachine(kind)) {
    if (!given.isEmpty()) {
      printError(tr("die direkt angeschlossene Maschine hat keine Bahn: --lane/--lanes weglassen"));
      exitCode = ExitUsage;
      return false;
    }
    // Lane 0 stands for the machine without a lane. makeJob, shownPlace and runProgram all test
    // for it.
    lanes = {0};
    return true;
  }
  const int highest = kind == ControllerKind::WQ4700 ? 4 : 16;
  QString error;
  const bool units = kind == ControllerKind::WQ4700;
  // There are two ways to fail. A malformed list brings its own text in `error`, but "read --lane
  // 1-3" parses well into three lanes and leaves `error` empty, so the text is supplied below.
  if (!ParseLaneList(given, highest, lanes, error, units) ||
      (options.command == QLatin1String("read") && lanes.size() != 1)) {
    if (error.isEmpty())
      error = units ? tr("\"read\" liest eine Einheit; für mehrere: tavrin-cli read je Einheit")
                    : tr("\"read\" liest eine Bahn; für mehrere: tavrin-cli read je Bahn");
    printError(error);
    exitCode = ExitUsage;
    return false;
  }
  return true;
}

// Opens the bus and selects port and controller kind. On false the reason has been printed and
// exitCode is ExitNoBus. On true this object listens to the pump, so the handlers can wait for
// ticks.
bool CliProgram::startSession(const Options &options, int &exitCode) {
  // The simulated installation and the adapter libraries look at the same variables as the program.
  if (!options.programDir.isEmpty())
    qputenv("TAVRIN_PROGRAM_DIR", QDir(options.programDir).absolutePath().toLocal8Bit());
  if (!options.device.isEmpty())
    qputenv("TAVRIN_CAN_DEVICE", options.device.toLocal8Bit());
  const ProgramLocations locations =
      options.programDir.isEmpty()
          ? ProgramLocations::current()
          : ProgramLocations::fromProgramDirectory(QDir(options.programDir).absolutePath());
  m_session = std::make_unique<Session>(
      locations, SessionSeams{.notices = &m_notices, .files = &m_files, .shell = &m_shell, .clock = &m_clock},
      MakeAdapterFamilies());
  const QFileInfo settingsFile(locations.settingsFile());
  // Reads the variable back instead of the option, so "sim" counts whether it came from --device
  // or was already in the environment.
  const bool simulated = qEnvironmentVariable("TAVRIN_CAN_DEVICE").trimmed() == QLatin1String("sim");
  if (!settingsFile.exists() && simulated) {
    // Goes to the error stream, so the INI text that "read" writes to standard output stays free
    // of it.
    printError(
        tr("%1 fehlt – simulierte Anlage mit den Standardkennungen von PC 1").arg(settingsFile.filePath()));
    m_session->start(simulatedInstallationSettings(m_clock.now()), false);
  } else {
    m_session->start(false);
  }
  BusPump &pump = m_session->pump();
  if (!pump.CardReady()) {
    const TCanState &state = pump.canState();
    QString why = state.Status.trimmed();
    // The most basic cause is named first: no settings file, then an unreadable one, then no card
    // chosen in it. Only when none of these applies does the adapter's own status text remain.
    if (!settingsFile.exists())
      why = tr("%1 fehlt (Programmordner mit --program-dir wählen; die simulierte Anlage geht "
               "auch ohne: --device sim)")
                .arg(settingsFile.filePath());
    else if (!settingsFile.isReadable())
      why = tr("%1 lässt sich nicht lesen").arg(settingsFile.filePath());
    else if (m_session->settings().CanBus.Karte == CardNone)
      why = tr("in %1 ist keine CAN-Karte eingestellt (CanBusKarte)").arg(locations.settingsFile());
    printError(why.isEmpty() ? tr("CAN-Bus nicht verfügbar") : tr("CAN-Bus nicht verfügbar: %1").arg(why));
    exitCode = ExitNoBus;
    return false;
  }
  pump.addListener(this);
  ConnectionModel &connection = m_session->connection();
  // The model takes positions in its lists, counted from 0, hence the minus one. Port and kind are
  // chosen once here; makeJob later adds the lane and reads the identifiers that result.
  connection.CSchnittstelleChange(Connection::PortCan - 1);
  if (m_options->controllerKind)
    connection.CAnschlussChange(controllerKindEntry(*m_options->controllerKind));
  return true;
}

// Moves the selection of the session's shared ConnectionModel to this lane, then builds a job with
// the identifiers found there. The caller owns the job and has to pass it to addJob before it can
// hear replies.
std::unique_ptr<LaneJob> CliProgram::makeJob(int lane) {
  ConnectionModel &connection = m_session->connection();
  const ControllerKind kind = *m_options->controllerKind;
  QString place = QStringLiteral("Maschine");
  if (lane > 0) {
    // Lanes count from 1 and the list from 0, so lane 3 selects entry 2. This must come before
    // sendId() and replyId() are read below, or the job would talk to the lane selected before.
    connection.CBahnChange(lane - 1);
    place = QStringLiteral("%1 %2")
                .arg(kind == ControllerKind::WQ4700 ? QStringLiteral("Einheit") : QStringLiteral("Bahn"))
                .arg(lane);
  }
  BusPump &pump = m_session->pump();
  // The sender keeps a reference to the pump, so a job must not send after the session has ended.
  return std::make_unique<LaneJob>(place, kind, connection.sendId(), connection.replyId(), m_clock,
                                   [&pump](uint32_t id, uint8_t length, const std::array<uint8_t, 8> &data) {
                                     pump.QueueMessage(id, length, data);
                                   });
}

// The translated name for messages on the error stream. makeJob builds its own untranslated one,
// which ends up in the INI output.
QString CliProgram::shownPlace(ControllerKind kind, int lane) {
  if (lane == 0)
    return tr("Maschine");
  return kind == ControllerKind::WQ4700 ? tr("Einheit %1").arg(lane) : tr("Bahn %1").arg(lane);
}

void CliProgram::addJob(LaneJob *job) {
  // The jobs hear the bus before this program's own listener, which moves them on.
  BusPump &pump = m_session->pump();
  pump.removeListener(this);
  pump.addListener(job);
  pump.addListener(this);
  // Remembered so the destructor can take the job off the pump. Whoever destroys a job earlier
  // must remove it from both the pump and this list, as runRead does.
  m_listening.push_back(job);
}

void CliProgram::runLoop() {
  // Started with the loop, so that time without any sent message counts from here and not from an
  // older start of the timer.
  m_sinceSent.start();
  m_loop.exec();
}

// Called by the pump when a round of receiving is over. Without a handler nothing happens, so a
// tick outside a command's loop has no effect.
void CliProgram::receiveTickFinished() {
  if (m_onTick)
    m_onTick();
}

void CliProgram::messageReceived(const BusMessage &message) {
  if (m_onReceived)
    m_onReceived(message);
}

void CliProgram::messageSent(const BusMessage &message) {
  // Each message that leaves resets the stall time, so a slow but working adapter does not run
  // into the limit in runRead.
  m_sinceSent.restart();
  if (m_onSent)
    m_onSent(message);
}

// Reads one controller and writes its configuration as INI text. The job collects the replies as a
// pump listener, and the tick handler asks it after each round whether the read is over.
int CliProgram::runRead(const Options &options) {
  QList<int> lanes;
  int exitCode = ExitOk;
  // The result is not tested because run() has already made the same call with the same options.
  targets(options, lanes, exitCode);
  std::unique_ptr<LaneJob> job = makeJob(lanes.first());
  addJob(job.get());
  LaneJob *j = job.get();
  bool stalled = false;
  m_onTick = [this, j, &stalled] {
    j->checkRead();
    // Silence alone is no stall: messages must still be waiting to go out while none has left for
    // more than 3000 ms. An adapter that sends but gets no reply is left to the job's own timeout.
    stalled = m_session->pump().SendingActive() && m_sinceSent.elapsed() > StallMs;
    if (j->state() != LaneJob::State::Reading || stalled)
      quit();
  };
  j->startRead(QuietMs, options.timeoutMs);
  runLoop();
  m_onTick = nullptr;
  // The job is a local object, so the pump and m_listening must let go of it before this method
  // returns.
  m_session->pump().removeListener(j);
  std::erase(m_listening, j);
  const QString place = shownPlace(j->kind(), lanes.first());
  // Tested first because a stalled job may still be in the state Reading and would otherwise be
  // reported as a controller that did not answer.
  if (stalled) {
    printError(tr("%1: nicht gelesen, der CAN-Adapter nimmt keine Nachrichten an (%2)")
                   .arg(place, sendFailure(m_session->pump())));
    return ExitFailed;
  }
  if (!j->lostText().isEmpty()) {
    printError(tr("%1: nicht gelesen, %2").arg(place, j->lostText()));
    return ExitFailed;
  }
  // The identifier is shown in hexadecimal with at least three digits, so 90 appears as 05a.
  if (j->state() != LaneJob::State::Read) {
    printError(tr("%1: keine Antwort (%2, Kennung %3)")
                   .arg(place, QString::fromUtf8(controllerKindText(j->kind()).data(),
                                                 qsizetype(controllerKindText(j->kind()).size())))
                   .arg(j->sendId(), 3, 16, QLatin1Char('0')));
    return ExitFailed;
  }
  // The version reply may tell the kind better than the command line's default.
  const ControllerGeneration generation = GenerationOfVersion(
      j->panel().version(), VersionLists::fromSettingsFile(m_session->locations().settingsFile()));
  const ControllerKind found = KindOfGeneration(j->kind(), generation);
  QString kindNote = QStringLiteral("Art angenommen: die Versionsantwort nennt sie nicht");
  if (generation != ControllerGeneration::Unknown) {
    kindNote = QStringLiteral("Art aus der Versionsantwort \"%1\"").arg(j->panel().version());
    // The file carries the kind found from the version reply. A difference is reported only if the
    // user named a kind; a default that turns out wrong is replaced without a message. Neither
    // case makes the read fail.
    if (!options.kind.isEmpty() && found != j->kind())
      printError(
          tr("%1: die Versionsantwort \"%2\" nennt %3, nicht %4 (--kind); die Datei trägt %3")
              .arg(place, j->panel().version(), ControllerKindName(found), ControllerKindName(j->kind())));
  }
  const QByteArray text = ConfigurationText(j->panel(), found, j->place(), m_clock.now(), kindNote);
  // Output is buffered, so a full disk may show up only at the flush. Both results are tested, as
  // a cut-off configuration must not end with ExitOk.
  if (std::fwrite(text.constData(), 1, size_t(text.size()), m_out) != size_t(text.size()) ||
      std::fflush(m_out) != 0) {
    printError(tr("die Ausgabe lässt sich nicht schreiben"));
    return ExitFailed;
  }
  return ExitOk;
}

// Programs the same configuration, m_file, into each lane of the list and reports on every one of
// them.
int CliProgram::runProgram(const Options &options) {
  QList<int> lanes;
  int exitCode = ExitOk;
  targets(options, lanes, exitCode);
  const ControllerKind kind = *options.controllerKind;
  QList<InstallationRun::Target> list;
  for (int lane : lanes) {
    InstallationRun::Target target;
    const std::optional<InstallationController> here =
        ControllerAt(m_session->settings().Adressen, kind, lane);
    // A lane without identifiers in the settings still gets an entry, with zeros in their place
    // and a reason to skip it. It thus has its own line in the report instead of vanishing from
    // it.
    target.controller = here.value_or(InstallationController{QString(), lane, kind, 0, 0});
    // The report names the place as the command line did.
    target.controller.name = lane == 0 ? QStringLiteral("Maschine")
                                       : QStringLiteral("%1 %2")
                                             .arg(kind == ControllerKind::WQ4700 ? QStringLiteral("Einheit")
                                                                                 : QStringLiteral("Bahn"))
                                             .arg(lane);
    if (here)
      target.program = m_file;
    else
      target.skipReason.german = target.skipReason.shown =
          QStringLiteral("in Tavrin.inf ohne Kennungen, nichts gesendet"); // the report stays German
    list.append(target);
  }
  InstallationRun run(m_session->pump(), m_clock);
  run.setVersionLists(VersionLists::fromSettingsFile(m_session->locations().settingsFile()));
  InstallationRun::Options runOptions;
  runOptions.dryRun = options.dryRun;
  runOptions.verify = options.verify;
  runOptions.quietMs = QuietMs;
  runOptions.timeoutMs = options.timeoutMs;
  runOptions.stallMs = StallMs;
  QObject::connect(&run, &InstallationRun::finished, &m_loop, [this] { quit(); });
  m_messagesSent = 0;
  run.start(list, runOptions);
  // If the run is already over when start() returns, the loop must not be entered, because no
  // later signal would end it.
  if (run.running())
    runLoop();
  m_messagesSent = run.messagesSent();
  m_busMs = run.busMilliseconds();
  return report(run);
}

// The report on standard output (this, backup, compare, send) is what scripts read (docs/cli.md):
// it stays German in every language, as the INI output and the candump lines do. The messages
// on standard error follow the language.
int CliProgram::report(const InstallationRun &run) {
  // One line per controller, followed by its frames, if it has some, indented by two spaces. A
  // single item without success is enough for ExitFailed.
  for (const InstallationRun::Item &item : run.items()) {
    print(InstallationRun::reportLine(item));
    for (const QString &frame : item.frames)
      print(QStringLiteral("  ") + frame);
  }
  print(run.summary());
  return run.allSucceeded() ? ExitOk : ExitFailed;
}

// Shared frame for backup, compare and restore: `start` begins the work and its false return skips
// the loop. The result is false only after a cancellation; how the work itself turned out is for
// the caller to judge.
bool CliProgram::runInstallation(const std::function<bool(InstallationBackup &)> &start) {
  InstallationBackup &installation = m_session->installation();
  installation.setTimeouts(QuietMs, m_options->timeoutMs);
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  QTimer signalCheck;
  // Cancelling does not leave the loop directly. The loop still ends through the finished signal,
  // which lets the installation wind up its run first.
  QObject::connect(&signalCheck, &QTimer::timeout, &m_loop, [&installation] {
    if (g_stop)
      installation.cancel();
  });
  signalCheck.start(100);
  const QMetaObject::Connection done =
      QObject::connect(&installation, &InstallationBackup::finished, &m_loop, [this] { quit(); });
  if (start(installation))
    runLoop();
  // The installation belongs to the session and outlives this call, so the connection is removed
  // by hand.
  QObject::disconnect(done);
  // With the default action back, Ctrl+C ends the process again while the caller prints its
  // report. The flag would no longer be looked at by then.
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);
  if (installation.run().cancelled()) {
    printError(tr("abgebrochen"));
    return false;
  }
  return true;
}

int CliProgram::runBackup(const Options &options) {
  const QString path = options.positional.first();
  if (!runInstallation([&](InstallationBackup &b) { return b.startBackup(path); }))
    return ExitFailed;
  const InstallationBackup &installation = m_session->installation();
  int answered = 0;
  for (const BackupController &c : installation.reading().controllers) {
    // Adds a bool, so each controller that answered counts as 1.
    answered += c.answered;
    print(c.answered ? QStringLiteral("%1: gelesen – %2%3, Version %4")
                           .arg(c.name, ControllerKindName(c.kind),
                                c.kindKnown ? QString() : QStringLiteral(" (angenommen)"), c.version)
                     : QStringLiteral("%1: keine Antwort").arg(c.name));
  }
  const int total = int(installation.reading().controllers.size());
  if (!installation.saved()) {
    printError(installation.saveError());
    return ExitFailed;
  }
  print(QStringLiteral("%1 von %2 Steuerungen gesichert in %3").arg(answered).arg(total).arg(path));
  // A partial backup is kept but does not count as success: with 5 of 6 controllers answering the
  // file is written and the exit code is ExitFailed.
  return answered == total ? ExitOk : ExitFailed;
}

int CliProgram::runCompare(const Options &) {
  if (!runInstallation([this](InstallationBackup &b) { return b.startCompare(m_backup); }))
    return ExitFailed;
  const QStringList &differences = m_session->installation().differences();
  for (const QString &line : differences)
    print(line);
  if (differences.isEmpty())
    print(QStringLiteral("keine Unterschiede zur Sicherung vom %1")
              .arg(m_backup.written.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"))));
  // Differences give ExitFailed although the comparison itself worked, so a script can tell the
  // outcome from the exit code.
  return differences.isEmpty() ? ExitOk : ExitFailed;
}

int CliProgram::runRestore(const Options &options) {
  QStringList names;
  if (!options.lanes.isEmpty()) {
    QList<int> lanes;
    QString error;
    if (!ParseLaneList(options.lanes, 16, lanes, error)) {
      printError(error);
      return ExitUsage;
    }
    // A lane stands for two controllers, so lane 3 gives "Bahn 3 Tableau" and "Bahn 3 Maschine".
    // The spelling has to match the names in the backup and must not be translated.
    for (int lane : lanes)
      names << QStringLiteral("Bahn %1 Tableau").arg(lane) << QStringLiteral("Bahn %1 Maschine").arg(lane);
    // One match is enough to go on. The restore is refused only if not a single name is in the
    // backup.
    if (std::none_of(names.begin(), names.end(),
                     [this](const QString &name) { return m_backup.find(name); })) {
      printError(tr("keine dieser Bahnen steht in der Sicherung – nichts gesendet"));
      return ExitUsage;
    }
  }
  if (!runInstallation([&](InstallationBackup &b) {
        return b.startRestore(m_backup, names, options.dryRun, options.verify);
      }))
    return ExitFailed;
  return report(m_session->installation().run());
}

int CliProgram::runMonitor(const Options &options) {
  int printed = 0;
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  CommandLibrary &library = m_session->commands();
  m_onReceived = [&](const BusMessage &message) {
    // Several messages can arrive before the tick handler gets to end the loop. With --count 5 and
    // eight messages in one round, the last three are dropped here.
    if (options.count > 0 && printed >= options.count)
      return;
    QString name;
    QString description;
    const int row = library.findByCode(message.Data[0]);
    // A message without data has no command code, so whatever stands in the first byte must not
    // give it a name.
    if (message.Length > 0 && row >= 0) {
      name = library.entry(row).Name;
      description = library.entry(row).Bezeichnung;
    }
    const QByteArray line = MonitorLine(message, m_clock.now(), name, description);
    std::fwrite(line.constData(), 1, size_t(line.size()), m_out);
    ++printed;
  };
  m_onTick = [&] {
    // Flushing once per round instead of once per line keeps the output prompt without a write for
    // each message on a busy bus.
    std::fflush(m_out);
    if (options.count > 0 && printed >= options.count)
      quit();
  };
  QTimer signalCheck;
  QObject::connect(&signalCheck, &QTimer::timeout, &m_loop, [this] {
    if (g_stop)
      quit();
  });
  signalCheck.start(100);
  // Fractions of a second are kept down to the millisecond: --duration 2.5 waits 2500 ms.
  if (options.duration > 0)
    QTimer::singleShot(qint64(options.duration * 1000), &m_loop, [this] { quit(); });
  // Queued after the handlers are in place, so replies to these frames are printed as well.
  for (const QString &text : options.send) {
    QString error;
    if (const auto message = ParseFrameText(text, error))
      m_session->pump().QueueMessage(message->Id, message->Length, message->Data);
  }
  runLoop();
  // The handlers refer to `printed`, `library` and `options` by reference and must not be called
  // once this method has returned.
  m_onReceived = nullptr;
  m_onTick = nullptr;
  std::fflush(m_out);
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);
  // Reaching the count, running out of time and a stop by signal are all normal ends and give the
  // same exit code.
  return ExitOk;
}

// Sends one frame and waits until the pump reports it as sent, at most SendTimeoutMs. Success
// means that the adapter took the frame, not that a controller answered.
int CliProgram::runSend(const Options &options) {
  QString error;
  const std::optional<BusMessage> message = ParseFrameText(options.positional.first(), error);
  bool sent = false;
  m_onSent = [&](const BusMessage &m) {
    // The frame is recognised by its content. Only the first Length bytes are compared, so unused
    // bytes at the end of the array make no difference.
    if (m.Id == message->Id && m.Length == message->Length &&
        std::equal(m.Data.begin(), m.Data.begin() + m.Length, message->Data.begin())) {
      sent = true;
    }
  };
  // Ending at the receive tick after it left lets the adapter put it on the bus before it closes.
  m_onTick = [&] {
    if (sent)
      quit();
  };
  // Ends the loop if the frame never leaves. `sent` decides the outcome, so a frame that left just
  // before the timer fired still counts as sent.
  QTimer::singleShot(SendTimeoutMs, &m_loop, [this] { quit(); });
  m_session->pump().QueueMessage(message->Id, message->Length, message->Data);
  runLoop();
  m_onSent = nullptr;
  m_onTick = nullptr;
  const QString frame = FrameText(message->Id, message->Length, message->Data);
  if (!sent) {
    printError(tr("%1 nicht gesendet: der CAN-Adapter nimmt die Nachricht nicht an (%2)")
                   .arg(frame, sendFailure(m_session->pump())));
    return ExitFailed;
  }
  print(QStringLiteral("gesendet: %1").arg(frame));
  return ExitOk;
}
