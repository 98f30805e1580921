/*
 * Runs the serve command from argument check to exit code. Options, channel name and listen
 * address are checked first; then the listening socket is opened, then the bus device, and both go
 * to a server whose run() blocks until it is stopped or the bus is lost. SIGINT and SIGTERM reach
 * that loop through a descriptor kept in a global, which is set only while the server is in use.
 * Status and runtime errors go to the error stream, and only the help text goes to the output
 * stream.
 */
#include "cli/serve_command.h"

#include "app/settings.h"
#include "bus/bus_device.h"
#include "bus/platform_text.h"
#include "cli/cli_language.h"
#include "cli/cli_program.h"
#include "cli/socketcand_server.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <arpa/inet.h>
#include <csignal>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// The context of serve's messages in the catalogue.
struct ServeCommand {
  Q_DECLARE_TR_FUNCTIONS(ServeCommand)
};

namespace {

constexpr int DefaultPort = 29536;

// The handler gets no argument of its own beyond the signal number, so the descriptor has to be
// global. -1 means no server is there to stop.
int g_stopFd = -1;
// Runs in signal context, so it does nothing but write(), which is async-signal-safe. The one byte
// tells the server loop to end.
void onStopSignal(int) {
  if (g_stopFd >= 0) {
    const char one = 1;
    (void)!::write(g_stopFd, &one, 1);
  }
}

void line(std::FILE *to, const QString &text) {
  std::fputs(QStringLiteral("tavrin-cli serve: %1\n").arg(text).toUtf8().constData(), to);
  std::fflush(to);
}

// "HOST:PORT", "[V6]:PORT", "HOST" or ":PORT".
bool splitListen(const QString &text, QString &host, int &port, QString &error) {
  // These defaults stand for a bare host and for an unbracketed IPv6 address such as "::1", whose
  // several colons match neither branch below.
  host = text;
  port = DefaultPort;
  QString portText;
  if (text.startsWith(u'[')) {
    const qsizetype close = text.indexOf(u']');
    if (close < 0) {
      error = ServeCommand::tr("--listen: ungültige Adresse \"%1\"").arg(text);
      return false;
    }
    // "[::1]:8080" has its bracket at index 4, giving the host "::1" and the rest ":8080". With
    // nothing after the bracket the port text stays empty and the default port holds.
    host = text.mid(1, close - 1);
    const QString rest = text.mid(close + 1);
    if (!rest.isEmpty() && !rest.startsWith(u':')) {
      error = ServeCommand::tr("--listen: ungültige Adresse \"%1\"").arg(text);
      return false;
    }
    portText = rest.mid(1);
  } else if (text.count(u':') == 1) {
    host = text.section(u':', 0, 0);
    portText = text.section(u':', 1);
  }
  // ":8080" names no host and gets the loopback address, not every interface.
  if (host.isEmpty())
    host = QStringLiteral("127.0.0.1");
  // The test for a trailing colon catches "host:", which is refused as an invalid port instead of
  // falling back to the default.
  if (!portText.isEmpty() || text.endsWith(u':')) {
    bool ok = false;
    port = portText.toInt(&ok);
    if (!ok || port < 1 || port > 65535) {
      error = ServeCommand::tr("--listen: ungültiger Port \"%1\"").arg(portText);
      return false;
    }
  }
  return true;
}

bool isLoopback(const sockaddr *address) {
  if (address->sa_family == AF_INET)
    return (ntohl(reinterpret_cast<const sockaddr_in *>(address)->sin_addr.s_addr) >> 24) == 127;
  if (address->sa_family == AF_INET6) {
    const in6_addr &a = reinterpret_cast<const sockaddr_in6 *>(address)->sin6_addr;
    return IN6_IS_ADDR_LOOPBACK(&a) || (IN6_IS_ADDR_V4MAPPED(&a) && a.s6_addr[12] == 127);
  }
  return false;
}

// Binds and listens; returns the socket or -1 with the reason.
int listenOn(const QString &host, int port, bool &loopback, QString &error) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
  addrinfo *found = nullptr;
  const QByteArray name = host.toUtf8();
  const QByteArray service = QByteArray::number(port);
  const int looked = ::getaddrinfo(name.constData(), service.constData(), &hints, &found);
  if (looked != 0) {
    error = ServeCommand::tr("--listen: %1 nicht gefunden (%2)")
                .arg(host, QString::fromUtf8(gai_strerror(looked)));
    return -1;
  }
  int fd = -1;
  QString why;
  // A host can resolve to several addresses, IPv4 and IPv6. They are tried in order and the first
  // that binds and listens is used, so only one is served.
  for (addrinfo *a = found; a != nullptr && fd < 0; a = a->ai_next) {
    fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0)
      continue;
    // Lets a restarted serve bind the port while connections of the previous run are still in
    // TIME_WAIT.
    const int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    if (::bind(fd, a->ai_addr, a->ai_addrlen) != 0 || ::listen(fd, 16) != 0) {
      // Must come before close(), which may overwrite errno.
      why = QString::fromLocal8Bit(std::strerror(errno));
      ::close(fd);
      fd = -1;
      continue;
    }
    // Judged by the address actually bound, not by the host text, so a name such as "localhost" is
    // classified correctly. Set only on success.
    loopback = isLoopback(a->ai_addr);
  }
  ::freeaddrinfo(found);
  if (fd < 0)
    error = ServeCommand::tr("kann nicht auf %1:%2 lauschen: %3").arg(host).arg(port).arg(why);
  return fd;
}

} // namespace

bool IsServeCommand(const QStringList &arguments) {
  // Options whose value may be the next argument. That value is skipped, so "--device serve" does
  // not count as the command. "--device=sim" is a single argument and is passed over by its
  // leading hyphen. An option with a value added to RunServe belongs here too, or its value would
  // be taken for the command word.
  static const QStringList withValue = {QStringLiteral("--device"), QStringLiteral("--listen"),
                                        QStringLiteral("--channel"), QStringLiteral("--program-dir"),
                                        QStringLiteral("--language")};
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString &argument = arguments.at(i);
    if (withValue.contains(argument)) {
      ++i;
      continue;
    }
    if (!argument.startsWith(u'-'))
      return argument == QLatin1String("serve");
  }
  return false;
}

int RunServe(const QStringList &arguments, std::FILE *out, std::FILE *err) {
  QCommandLineParser parser;
  parser.setApplicationDescription(ServeCommand::tr(
      "Stellt ein CAN-Gerät (sim, socketcan:can0, slcan:/dev/ttyUSB0) im Rohmodus von socketcand\n"
      "im Netz bereit. socketcand kennt keine Anmeldung: nur über einen SSH-Tunnel oder ein VPN\n"
      "freigeben (man tavrin-cli, docs/remote.md)."));
  parser.addHelpOption();
  const QCommandLineOption device(QStringLiteral("device"),
                                  ServeCommand::tr("Busgerät statt CanBusGeraet aus Tavrin.inf."),
                                  ServeCommand::tr("gerät"));
  const QCommandLineOption listen(QStringLiteral("listen"),
                                  ServeCommand::tr("Adresse und Port (Vorgabe 127.0.0.1:29536)."),
                                  QStringLiteral("host:port"));
  const QCommandLineOption channel(QStringLiteral("channel"),
                                   ServeCommand::tr("Kanalname, den Clients öffnen (Vorgabe can0)."),
                                   ServeCommand::tr("name"));
  const QCommandLineOption programDir(QStringLiteral("program-dir"),
                                      ServeCommand::tr("Programmordner mit Tavrin.inf."),
                                      ServeCommand::tr("ordner"));
  const QCommandLineOption language = LanguageOption();
  parser.addOptions({device, listen, channel, programDir, language});
  parser.addPositionalArgument(QStringLiteral("serve"), ServeCommand::tr("der Befehl"));
  auto usage = [&](const QString &text) {
    std::fputs(QStringLiteral("tavrin-cli: %1\n")
                   .arg(ServeCommand::tr("%1 (Hilfe: tavrin-cli serve --help)").arg(text))
                   .toUtf8()
                   .constData(),
               err);
    return int(ExitUsage);
  };
  // parse() reports errors back, where process() would end the program itself; that is why help is
  // also handled by hand below.
  if (!parser.parse(arguments))
    return usage(parser.errorText());
  if (QString error; !CheckLanguageOption(parser, language, error))
    return usage(error);
  if (parser.isSet(QStringLiteral("help"))) {
    std::fputs(parser.helpText().toUtf8().constData(), out);
    return ExitOk;
  }
  if (parser.positionalArguments() != QStringList{QStringLiteral("serve")})
    return usage(ServeCommand::tr("\"serve\" nimmt kein weiteres Argument"));

  const QString channelName = parser.isSet(channel) ? parser.value(channel) : QStringLiteral("can0");
  canlink::SocketcandItem check;
  // The name is tested by putting it into an open request and running that through the protocol's
  // own line parser. A name that does not come out as an open request is refused before any socket
  // or device is opened.
  const QByteArray openLine = "< open " + channelName.toUtf8() + " >";
  canlink::SocketcandLines::parse(openLine.constData(), size_t(openLine.size()), check);
  if (check.kind != canlink::SocketcandItem::Open)
    return usage(ServeCommand::tr("--channel: ungültiger Kanalname \"%1\" (bis 15 Zeichen, ohne Leerzeichen)")
                     .arg(channelName));
  QString host;
  int port = DefaultPort;
  QString error;
  if (!splitListen(parser.isSet(listen) ? parser.value(listen) : QStringLiteral("127.0.0.1"), host, port,
                   error))
    return usage(error);
  if (parser.isSet(programDir) && !QFileInfo(parser.value(programDir)).isDir())
    return usage(ServeCommand::tr("den Programmordner %1 gibt es nicht").arg(parser.value(programDir)));

  // The device and its bit rate as the program would take them.
  const ProgramLocations locations =
      parser.isSet(programDir)
          ? ProgramLocations::fromProgramDirectory(QDir(parser.value(programDir)).absolutePath())
          : ProgramLocations::current();
  const Settings settings = LoadSettings(locations.settingsFile(), QDateTime::currentDateTime());
  TCanState state;
  // Copies only the settings part of the state; its other members keep their initial values.
  static_cast<CanBusSettings &>(state) = settings.CanBus;
  // --device replaces only the device name; the two bit rate values still come from the settings.
  QString deviceName = parser.isSet(device) ? parser.value(device).trimmed() : ChooseBusDevice(state);
  // Made absolute so that it does not depend on the working directory. Without the option, a value
  // inherited from the environment stays as it is.
  if (parser.isSet(programDir))
    qputenv("TAVRIN_PROGRAM_DIR", QDir(parser.value(programDir)).absolutePath().toLocal8Bit());

  bool loopback = false;
  // The socket comes before the device, so an address already in use ends the command without
  // opening the bus.
  const int listenFd = listenOn(host, port, loopback, error);
  if (listenFd < 0) {
    line(err, error);
    return ExitUsage;
  }
  std::string why;
  std::unique_ptr<canlink::Device> bus =
      canlink::open(deviceName.toStdString(), state.Takt0, state.Takt1, why);
  // No server exists yet at this point, so the listening socket is closed here.
  if (!bus) {
    ::close(listenFd);
    line(err, ServeCommand::tr("CAN-Bus nicht verfügbar: %1")
                  .arg(PlatformText::translate(QString::fromStdString(why))));
    return ExitNoBus;
  }
  // An IPv6 host gets its brackets back, to keep its colons apart from the one before the port.
  const QString where = host.contains(u':') ? QStringLiteral("[%1]:%2").arg(host).arg(port)
                                            : QStringLiteral("%1:%2").arg(host).arg(port);
  // Only a warning: serving goes on.
  if (!loopback)
    line(err, ServeCommand::tr("Achtung: socketcand kennt keine Anmeldung. Auf %1 kann jeder, der diesen "
                               "Rechner erreicht, den CAN-Bus lesen und beschreiben. Sicherer: nur 127.0.0.1 "
                               "und ein SSH-Tunnel oder ein VPN (docs/remote.md).")
                  .arg(where));

  // The device is declared before the server and is therefore destroyed after it.
  SocketcandServer server(*bus, listenFd, channelName.toStdString(),
                          [err](const std::string &text) { line(err, QString::fromStdString(text)); });
  // Set before the handlers are installed, so a signal arriving right after that already finds the
  // descriptor.
  g_stopFd = server.stopDescriptor();
  struct sigaction action = {};
  action.sa_handler = onStopSignal;
  sigemptyset(&action.sa_mask);
  struct sigaction oldInt = {};
  struct sigaction oldTerm = {};
  ::sigaction(SIGINT, &action, &oldInt);
  ::sigaction(SIGTERM, &action, &oldTerm);
  // Writing to a client that has closed its connection then fails with EPIPE instead of ending the
  // process.
  std::signal(SIGPIPE, SIG_IGN);
  // Said once the signals end the loop cleanly: a script may stop serve as soon as it reads this.
  line(err, ServeCommand::tr("%1 auf %2, Kanal %3 (Ende mit Strg+C)")
                .arg(PlatformText::translate(QString::fromStdString(bus->name())), where, channelName));
  const bool kept = server.run();
  ::sigaction(SIGINT, &oldInt, nullptr);
  ::sigaction(SIGTERM, &oldTerm, nullptr);
  // Cleared only after the old handlers are back, while the server and its descriptor still exist.
  g_stopFd = -1;
  // Losing the bus while running gives the same exit code as failing to open it; a stop by signal
  // ends with ExitOk.
  if (!kept) {
    line(err, ServeCommand::tr("CAN-Bus verloren: %1")
                  .arg(PlatformText::translate(QString::fromStdString(bus->status()))));
    return ExitNoBus;
  }
  line(err, ServeCommand::tr("beendet (%1 Nachrichten vom Bus, %2 zum Bus)")
                .arg(server.framesFromBus())
                .arg(server.framesToBus()));
  return ExitOk;
}
