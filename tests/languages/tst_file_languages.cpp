// What the programs write never follows the language they speak: each file a technician makes,
// and every frame sent to a controller, is written once by the German program and once with the
// English catalogues installed, driven through the windows (or tavrin-cli as a process), and the
// two are compared byte for byte. Only time stamps and the run's own folder may differ.
#include "../backup/backup_fixture.h"
#include "app/language.h"
#include "app/ui/main_window.h"
#include "bus/bus_listener.h"
#include "bus/bus_pump.h"
#include "mail/mail_form.h"
#include "other_language.h"
#include "test_files.h"

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QtTest>

#include <functional>

namespace {
// One run's output: its files by name, and a text it showed. The shown text must differ between
// the languages, or the English run proved nothing.
struct Written {
  QMap<QString, QByteArray> files;
  QString shown;
};

// The translators of the run before removed, the language's installed as the program does.
bool UseLanguage(ProgramLanguage language, QString *problem) {
  RemoveInstalledTranslations();
  return InstallTranslations(language, problem);
}

// Widgets are found by name: their texts change with the language.
template <typename T = QWidget> T *Named(const QObject *root, const char *name) {
  T *widget = root->findChild<T *>(QString::fromLatin1(name));
  if (!widget)
    qFatal("no widget named %s", name);
  return widget;
}

void Click(QWidget *widget) { QTest::mouseClick(widget, Qt::LeftButton); }

// Clicked into, its text replaced by typing, left with Tab.
void Type(QLineEdit *field, const QString &text) {
  QTest::mouseClick(field, Qt::LeftButton);
  field->selectAll();
  QTest::keyClicks(field, text);
  QTest::keyClick(field, Qt::Key_Tab);
}

// The next entry of a list chosen with the arrow keys (the one before at the end of the list).
void StepOn(QComboBox *box) {
  box->setFocus();
  QTest::keyClick(box, box->currentIndex() + 1 < box->count() ? Qt::Key_Down : Qt::Key_Up);
}

// The entry at `row`, as a mouse user picks it: open the list, pick the entry, Enter.
void Pick(QComboBox *box, int row) {
  box->showPopup();
  box->view()->setCurrentIndex(box->model()->index(row, 0));
  QTest::keyClick(box->view(), Qt::Key_Return);
}

// Clicks the tree's entries in turn until the page holding `field` shows.
void ShowPageOf(QTreeWidget *tree, QWidget *field) {
  for (QTreeWidgetItemIterator it(tree); *it && !field->isVisible(); ++it) {
    tree->scrollToItem(*it);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(*it).center());
  }
}

bool WaitFor(const std::function<bool()> &condition, int ms = 30000) {
  const QDeadlineTimer deadline(ms);
  while (!condition() && !deadline.hasExpired())
    QTest::qWait(50);
  return condition();
}

// A modal window blocks the click that opens it, so what to do in it is queued first and runs
// once the window named `name` shows. One that never shows closes the window in front, so the
// test fails rather than hangs.
void WhenShown(const char *name, std::function<void(QWidget *)> step) {
  auto *poll = new QTimer(QCoreApplication::instance());
  QObject::connect(poll, &QTimer::timeout,
                   [poll, step, deadline = QDeadlineTimer(30000), target = QString::fromLatin1(name)] {
                     QWidget *found = nullptr;
                     for (QWidget *window : QApplication::topLevelWidgets())
                       if (window->objectName() == target && window->isVisible())
                         found = window;
                     if (!found && !deadline.hasExpired())
                       return;
                     poll->stop();
                     poll->deleteLater();
                     if (found) {
                       step(found);
                     } else if (QWidget *front = QApplication::activeModalWidget()) {
                       qWarning("%s did not open", qPrintable(target));
                       front->close();
                     }
                   });
  poll->start(20);
}

// Every frame the PC sends, as candump writes it ("016#C6"), one a line.
struct SentFrames : BusListener {
  QByteArray text;
  qsizetype traffic = 0; // sent and received
  void messageSent(const BusMessage &m) override {
    ++traffic;
    text += QByteArray::number(m.Id, 16).rightJustified(3, '0').toUpper() + '#' +
            QByteArray(reinterpret_cast<const char *>(m.Data.data()), m.Length).toHex().toUpper() + '\n';
  }
  void messageReceived(const BusMessage &) override { ++traffic; }
};

bool WriteBefore(const QString &path, const QByteArray &bytes) {
  if (!bytes.isEmpty())
    writeFile(path, bytes);
  return true;
}

// The main window on the simulated installation in a program folder of its own (with a command
// library when given), the file dialogs answered from a script.
struct Program : BackupFixture {
  const bool commandsWritten;
  TMain window;
  SentFrames sent;

  explicit Program(const QByteArray &commands = {})
      : BackupFixture(sim::InstallationSetup::standard(), false),
        commandsWritten(WriteBefore(dir.filePath(QStringLiteral("Befehle.dat")), commands)),
        window(*session) {
    // The controllers' clocks stand still, as the program's does: their time replies are the same
    // in both runs.
    installation->setTimeSource([] { return sim::TimePoint(std::chrono::seconds(1797330600)); });
    // The folders an installed program brings along.
    QDir().mkpath(session->locations().DataDirectory);
    session->pump().addListener(&sent);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
      qWarning("main window not exposed");
  }
  ~Program() {
    session->pump().removeListener(&sent);
    // A message explains a file that was not written.
    for (const ScriptedNotices::Shown &notice : notices.shown)
      qWarning("%s: %s %s", qPrintable(notice.kind), qPrintable(notice.line1), qPrintable(notice.line2));
  }

  // A button of the main window's own tool bar (the receive log window has one of its own).
  QWidget *tool(const char *name) {
    return Named(window.findChild<QWidget *>(QStringLiteral("PSchalter"), Qt::FindDirectChildrenOnly), name);
  }
  QString menuText(const char *action) { return Named<QAction>(&window, action)->text(); }
  // Waits until there was traffic since `before`, nothing is left to send and the bus has been
  // quiet for a second.
  bool settled(qsizetype before) {
    qsizetype last = -1;
    int quiet = 0;
    return WaitFor([&] {
      QTest::qWait(100);
      const qsizetype now = sent.traffic;
      quiet = now == last && now > before && !session->pump().SendingActive() ? quiet + 1 : 0;
      last = now;
      return quiet >= 10;
    });
  }
  // `file` in the program folder, to be chosen in the next file dialog.
  QString next(const QString &file) {
    files.paths.append(path(file));
    return path(file);
  }
  // The controller list's entry for `kind` and the `row`th lane or unit, on the connection panel.
  void connectTo(ControllerKind kind, int row) {
    Click(tool("BtnVerbindung"));
    Pick(Named<QComboBox>(&window, "CAnschluss"), controllerKindEntry(kind));
    Pick(Named<QComboBox>(&window, "CBahn"), row);
  }
};

// tavrin-cli on the simulated installation in `folder`, speaking `language`.
QByteArray Cli(ProgramLanguage language, const QTemporaryDir &folder, const QStringList &arguments) {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QString::fromLatin1(LanguageVariable),
                     language == ProgramLanguage::English ? QStringLiteral("en") : QStringLiteral("de"));
  environment.remove(QStringLiteral("TAVRIN_CAN_DEVICE"));
  environment.remove(QStringLiteral("TAVRIN_PROGRAM_DIR"));
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral(TAVRIN_CLI),
                arguments + QStringList{QStringLiteral("--program-dir"), folder.path(),
                                        QStringLiteral("--device"), QStringLiteral("sim")});
  if (!process.waitForFinished(60000))
    process.kill();
  process.waitForFinished();
  if (process.exitStatus() != QProcess::NormalExit || process.exitCode() > 1)
    qWarning("tavrin-cli %s: %s", qPrintable(arguments.join(u' ')),
             process.readAllStandardError().constData());
  return process.readAllStandardOutput();
}

// The members of a zip container (an .xlsx workbook) as Python's zipfile reads them, by name.
QByteArray Unzipped(const QString &path) {
  QProcess python;
  python.start(QStringLiteral("python3"), {QStringLiteral("-c"),
                                           QStringLiteral("import sys, zipfile\n"
                                                          "z = zipfile.ZipFile(sys.argv[1])\n"
                                                          "for n in sorted(z.namelist()):\n"
                                                          "    sys.stdout.buffer.write(b'== %s\\n%s\\n' % "
                                                          "(n.encode(), z.read(n)))\n"),
                                           path});
  python.waitForFinished(30000);
  return python.exitCode() == 0 ? python.readAllStandardOutput() : QByteArray();
}

// --- the writers ---

// "Optionen", a value changed on several pages, "Ok": Tavrin.inf.
Written OptionsOk(ProgramLanguage) {
  Program p;
  Written out;
  WhenShown("TOptionen", [&](QWidget *dialog) {
    out.shown = dialog->windowTitle();
    auto *tree = Named<QTreeWidget>(dialog, "TreeOptionen");
    for (const char *list : {"CParity", "CMode", "CBaud", "CCanBusTakt", "CVersionWQ4700", "CBahn"}) {
      auto *box = Named<QComboBox>(dialog, list);
      ShowPageOf(tree, box);
      if (box->isEnabled())
        StepOn(box);
    }
    Type(Named<QLineEdit>(dialog, "ETQOut"), QStringLiteral("1AB"));
    const std::pair<const char *, QString> fields[] = {{"EEmailHost", QStringLiteral("mail.example.org")},
                                                       {"EEmailVon", QStringLiteral("Kegelbahn Nord")},
                                                       {"ETimeHost", QStringLiteral("zeit.example.org")}};
    for (const auto &[name, text] : fields) {
      auto *field = Named<QLineEdit>(dialog, name);
      ShowPageOf(tree, field);
      Type(field, text);
    }
    Click(Named(dialog, "CBEmailSSL"));
    Click(Named(dialog, "BtnOk"));
  });
  Click(p.tool("BtnOptionen"));
  out.files[QStringLiteral("Tavrin.inf")] = readFile(p.path(QStringLiteral("Tavrin.inf")));
  return out;
}

// The command library dropped down from the CAN panel: a new entry, exported, closed.
Written CommandLibrary(ProgramLanguage) {
  Program p("Start;Spiel starten;A0 01;A0;01;;;;;;\r\n");
  Written out;
  Click(p.tool("BtnCan"));
  Click(Named(&p.window, "EBefehl"));
  QWidget *library = Named(&p.window, "TBefehle");
  if (!WaitFor([&] { return library->isVisible(); }))
    return out;
  out.shown = Named<QPushButton>(library, "BtnNeu")->text();
  Click(Named(library, "BtnNeu"));
  Type(Named<QLineEdit>(library, "EBefehlName"), QStringLiteral("Lesen"));
  Type(Named<QLineEdit>(library, "EBefehlBezeichnung"), QStringLiteral("Daten lesen"));
  Type(Named<QLineEdit>(library, "EBefehlCode1"), QStringLiteral("C6"));
  Click(Named(library, "BtnPanelOk"));
  for (const QString &name : {QStringLiteral("befehle.csv"), QStringLiteral("befehle.txt"),
                              QStringLiteral("befehle.xls"), QStringLiteral("befehle.xlsx")}) {
    p.next(name);
    Click(Named(library, "BtnExportieren"));
    out.files[name] = name.endsWith(QLatin1String(".xlsx")) ? Unzipped(p.path(name)) : readFile(p.path(name));
  }
  Click(Named(library, "BtnSchliessen"));
  out.files[QStringLiteral("Befehle.dat")] = readFile(p.path(QStringLiteral("Befehle.dat")));
  return out;
}

// The bus monitor: a message typed and sent, the replies recorded to a file, the receive log
// saved and exported, the send log exported.
Written BusMonitor(ProgramLanguage) {
  Program p("LeseStatus;Antwort auf Daten lesen;C9;C9;;;;;;;\r\n");
  Written out;
  out.shown = p.menuText("MAnlageSichern");
  Click(p.tool("BtnCan"));
  Click(p.tool("BtnCanEmpfangen"));
  QWidget *log = Named(&p.window, "TProtokoll");
  Type(Named<QLineEdit>(&p.window, "EAdresse"), QStringLiteral("16"));
  Type(Named<QLineEdit>(&p.window, "EDaten1"), QStringLiteral("C6"));
  Type(Named<QLineEdit>(&p.window, "EBezeichnung"), QStringLiteral("Lesen"));
  // A recording in each of its formats, each over one message sent and its replies.
  for (const QString &name : {QStringLiteral("mitschnitt.log"), QStringLiteral("mitschnitt.dat")}) {
    p.next(name);
    Click(Named(log, "BtnMitschnitt"));
    const qsizetype before = p.sent.traffic;
    Click(Named(&p.window, "BtnCanSenden"));
    if (!p.settled(before))
      return out;
    Click(Named(log, "BtnMitschnitt"));
  }
  p.next(QStringLiteral("protokoll.dat"));
  Click(Named(log, "BtnNeu"));
  for (const QString &name : {QStringLiteral("empfangen.xls"), QStringLiteral("empfangen.xlsx")}) {
    p.next(name);
    Click(Named(log, "BtnExcelExport"));
  }
  p.next(QStringLiteral("gesendet.xls"));
  Click(p.tool("BtnExcelExport"));
  for (const QString &name :
       {QStringLiteral("mitschnitt.log"), QStringLiteral("mitschnitt.dat"), QStringLiteral("protokoll.dat"),
        QStringLiteral("empfangen.xls"), QStringLiteral("gesendet.xls")})
    out.files[name] = readFile(p.path(name));
  out.files[QStringLiteral("empfangen.xlsx")] = Unzipped(p.path(QStringLiteral("empfangen.xlsx")));
  out.files[QStringLiteral("gesendete Frames")] = p.sent.text;
  return out;
}

// Lane 3's scoreboard read, renamed, brighter, programmed; the first competition unit read,
// a throw preset added and saved, programmed: the frames sent and Wurfvorwahl.dat.
Written ProgramLanes(ProgramLanguage) {
  Program p;
  Written out;
  p.connectTo(ControllerKind::TQ4700, 2);
  Click(p.tool("BtnRtc"));
  Click(Named(&p.window, "BtnDevLesen"));
  if (!p.settled(0))
    return out;
  Type(Named<QLineEdit>(&p.window, "EDevAnlage"), QStringLiteral("Kegelbahn Nord"));
  StepOn(Named<QComboBox>(&p.window, "CDevHelligkeit"));
  // Every list of the parameter and display dialogs one entry on: what is sent follows the
  // entry chosen, never its text.
  for (const auto &[button, dialog] :
       {std::pair{"BtnDevParameter", "TParameter"}, {"BtnDevAnzeige", "TAnzeige"}}) {
    if (!Named(&p.window, button)->isEnabled())
      continue;
    WhenShown(dialog, [](QWidget *shown) {
      for (QComboBox *list : shown->findChildren<QComboBox *>())
        if (list->isVisible() && list->isEnabled())
          StepOn(list);
      Click(Named(shown, "BtnOk"));
    });
    Click(Named(&p.window, button));
  }
  const qsizetype beforeScoreboard = p.sent.traffic;
  Click(Named(&p.window, "BtnDevProg"));
  if (!p.settled(beforeScoreboard))
    return out;

  p.connectTo(ControllerKind::WQ4700, 0);
  Click(p.tool("BtnRtc"));
  const qsizetype beforeUnit = p.sent.traffic;
  Click(Named(&p.window, "BtnDevLesen"));
  if (!p.settled(beforeUnit))
    return out;
  WhenShown("TWurfvorwahl", [&](QWidget *dialog) {
    out.shown = dialog->windowTitle();
    Click(Named(dialog, "BtnNeu"));
    Type(Named<QLineEdit>(dialog, "EBezeichnung"), QStringLiteral("12"));
    Type(Named<QLineEdit>(dialog, "EVolle"), QStringLiteral("5"));
    Click(Named(dialog, "BtnOk"));
    Click(Named(dialog, "BtnSpeichern"));
    Click(Named(dialog, "BtnUebernehmen"));
  });
  Click(Named(&p.window, "BtnDevWurfvorwahl"));
  const qsizetype beforeUnitProgrammed = p.sent.traffic;
  Click(Named(&p.window, "BtnDevProg"));
  if (!p.settled(beforeUnitProgrammed))
    return out;
  out.files[QStringLiteral("gesendete Frames")] = p.sent.text;
  out.files[QStringLiteral("Wurfvorwahl.dat")] =
      readFile(QDir(p.session->locations().DataDirectory).filePath(QStringLiteral("Wurfvorwahl.dat")));
  return out;
}

// The mail composer's "Seite einrichten": a variable inserted from the list, a word typed,
// "Speichern": the form file; and a mail text saved from the composer.
Written MailFormFile(ProgramLanguage) {
  Program p;
  Written out;
  WhenShown("TEmailSenden", [&](QWidget *composer) {
    WhenShown("TFormularDesigner", [&](QWidget *designer) {
      out.shown = designer->windowTitle();
      auto *variables = Named<QListWidget>(designer, "LVariablen");
      QTest::mouseClick(variables->viewport(), Qt::LeftButton, {},
                        variables->visualItemRect(variables->item(2)).center());
      Click(Named(designer, "BtnVariable"));
      QTest::keyClicks(Named(designer, "ELayout"), QStringLiteral(" Bahn 3"));
      Click(Named(designer, "BtnSpeichern"));
    });
    Click(Named(composer, "BtnFormular"));
    // A mail text, partly bold, saved in the composer's own format.
    QWidget *text = Named(composer, "RichViewEdit");
    QTest::keyClicks(text, QStringLiteral("Kegel 9 klemmt. "));
    Click(Named(composer, "BtnFett"));
    QTest::keyClicks(text, QStringLiteral("Dringend"));
    p.next(QStringLiteral("stoerung.rvf"));
    Click(Named(composer, "BtnSpeichern"));
    Click(Named(composer, "BtnAbbrechen"));
  });
  Click(p.tool("BtnEmail"));
  out.files[QStringLiteral("stoerung.rvf")] = readFile(p.path(QStringLiteral("stoerung.rvf")));
  out.files[QString::fromLatin1(MailFormFileName)] =
      readFile(QDir(p.session->locations().FormsDirectory).filePath(QString::fromLatin1(MailFormFileName)));
  return out;
}

// "Extras" → "Anlage sichern…": the backup file.
Written InstallationBackupFile(ProgramLanguage) {
  Program p;
  Written out;
  const QString file = p.next(QStringLiteral("anlage.anlage"));
  QMenuBar *bar = p.window.menuBar();
  auto *extras = Named<QMenu>(&p.window, "PopupExtras");
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(extras->menuAction()).center());
  if (!WaitFor([&] { return extras->isVisible(); }))
    return out;
  QTest::mouseClick(extras, Qt::LeftButton, {},
                    extras->actionGeometry(Named<QAction>(&p.window, "MAnlageSichern")).center());
  QWidget *dialog = nullptr;
  if (!WaitFor([&] { return (dialog = p.window.findChild<QWidget *>(QStringLiteral("TAnlageSicherung"))); }))
    return out;
  out.shown = dialog->windowTitle();
  // Done when nothing is left to cancel.
  if (!WaitFor(
          [&] { return QFile::exists(file) && !Named<QPushButton>(dialog, "BtnAbbrechen")->isEnabled(); }))
    return out;
  Click(Named(dialog, "BtnSchliessen"));
  out.files[QStringLiteral("anlage.anlage")] = readFile(file);
  return out;
}

QString CliHelp(ProgramLanguage language) {
  QTemporaryDir folder;
  return QString::fromUtf8(Cli(language, folder, {QStringLiteral("--help")}));
}

Written CliRead(ProgramLanguage language) {
  QTemporaryDir folder;
  writeFile(folder.filePath(QStringLiteral("Tavrin.inf")), SimSettingsFile());
  return {{{QStringLiteral("read --lane 3"),
            Cli(language, folder, {QStringLiteral("read"), QStringLiteral("--lane"), QStringLiteral("3")})}},
          CliHelp(language)};
}

Written CliMonitor(ProgramLanguage language) {
  QTemporaryDir folder;
  writeFile(folder.filePath(QStringLiteral("Tavrin.inf")), SimSettingsFile());
  writeFile(folder.filePath(QStringLiteral("Befehle.dat")),
            "LeseStatus;Antwort auf Daten lesen;C9;C9;;;;;;;\r\n");
  QString lines = QString::fromUtf8(Cli(
      language, folder,
      {QStringLiteral("monitor"), QStringLiteral("--count"), QStringLiteral("6"), QStringLiteral("--send"),
       QStringLiteral("006#C6"), QStringLiteral("--duration"), QStringLiteral("20")}));
  // The simulated controller's clock runs inside tavrin-cli: its time and date replies (4F, 4E)
  // differ from run to run.
  lines.replace(QRegularExpression(QStringLiteral("#4[EF][0-9A-F]{12}\\b")), QStringLiteral("#<Uhr>"));
  return {{{QStringLiteral("monitor"), lines.toUtf8()}}, CliHelp(language)};
}

Written CliBackup(ProgramLanguage language) {
  QTemporaryDir folder;
  writeFile(folder.filePath(QStringLiteral("Tavrin.inf")), BackupSettingsFile());
  const QString file = folder.filePath(QStringLiteral("anlage.anlage"));
  Cli(language, folder, {QStringLiteral("backup"), file});
  return {{{QStringLiteral("anlage.anlage"), readFile(file)}}, CliHelp(language)};
}

struct Writer {
  const char *name;
  Written (*write)(ProgramLanguage);
};

const Writer Writers[] = {
    {"Tavrin.inf (Optionen, Ok)", OptionsOk},
    {"Befehle.dat and its exports (Befehlsbibliothek)", CommandLibrary},
    {"receive protocol, recording, exports (Busmonitor)", BusMonitor},
    {"frames to controllers, Wurfvorwahl.dat (Bahn programmieren)", ProgramLanes},
    {"mail form (Seite einrichten)", MailFormFile},
    {"backup file (Anlage sichern)", InstallationBackupFile},
    {"tavrin-cli read", CliRead},
    {"tavrin-cli monitor", CliMonitor},
    {"tavrin-cli backup", CliBackup},
};

// What legitimately differs between two runs: the clock and the run's temporary folder.
QByteArray Masked(const QByteArray &bytes) {
  static const QRegularExpression patterns[] = {
      QRegularExpression(QRegularExpression::escape(QDir::tempPath()) + QStringLiteral("/[^/\\s\";]+")),
      QRegularExpression(QStringLiteral("\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d(\\.\\d+)?Z?")),
      QRegularExpression(QStringLiteral("\\d\\d\\.\\d\\d\\.\\d{4}")),
      QRegularExpression(QStringLiteral("\\d\\d:\\d\\d:\\d\\d(:\\d{3}:\\d{3})?")),
      QRegularExpression(QStringLiteral("\\(\\d+\\.\\d{6}\\)"))};
  // Latin-1 keeps every byte, so binary workbooks are masked too.
  QString text = QString::fromLatin1(bytes);
  for (const QRegularExpression &pattern : patterns)
    text.replace(pattern, QStringLiteral("<masked>"));
  return text.toLatin1();
}

// Where the two first differ: the line (or, in a binary file, the bytes) around it in both.
QString FirstDifference(const QByteArray &german, const QByteArray &english) {
  qsizetype at = 0;
  while (at < german.size() && at < english.size() && german.at(at) == english.at(at))
    ++at;
  const qsizetype from = qMax(german.lastIndexOf('\n', at) + 1, at - 60);
  const auto around = [from](const QByteArray &bytes) {
    const qsizetype end = bytes.indexOf('\n', from);
    return QString::fromLatin1(bytes.mid(from, qMin(end < 0 ? bytes.size() : end, from + 160) - from)
                                   .toPercentEncoding(" ;:=#[]()<>/$.,-_"));
  };
  return QStringLiteral("at byte %1:\n  de: %2\n  en: %3").arg(at).arg(around(german), around(english));
}
} // namespace

class TstFileLanguages : public QObject {
  Q_OBJECT
private slots:
  void initTestCase() {
    qunsetenv("TAVRIN_SIM_INSTALLATION");
    qunsetenv("TAVRIN_CAN_DEVICE");
  }

  void sameFilesInBothLanguages_data() {
    QTest::addColumn<int>("writer");
    for (int i = 0; i < int(std::size(Writers)); ++i)
      QTest::newRow(Writers[i].name) << i;
  }

  void sameFilesInBothLanguages() {
    QFETCH(int, writer);
    QString problem;
    QVERIFY2(UseLanguage(ProgramLanguage::German, &problem), qPrintable(problem));
    const Written german = Writers[writer].write(ProgramLanguage::German);
    QVERIFY2(UseLanguage(ProgramLanguage::English, &problem), qPrintable(problem));
    const Written english = Writers[writer].write(ProgramLanguage::English);
    UseLanguage(ProgramLanguage::German, &problem);

    QVERIFY2(!german.shown.isEmpty() && german.shown != english.shown,
             qPrintable(QStringLiteral("the English run showed \"%1\"").arg(english.shown)));
    QCOMPARE(english.files.keys(), german.files.keys());
    for (auto it = german.files.begin(); it != german.files.end(); ++it) {
      QVERIFY2(!it.value().isEmpty(), qPrintable(it.key() + QStringLiteral(" was not written")));
      const QByteArray de = Masked(it.value());
      const QByteArray en = Masked(english.files.value(it.key()));
      QVERIFY2(de == en, qPrintable(it.key() + QStringLiteral(" differs, ") + FirstDifference(de, en)));
    }
  }
};

QTEST_MAIN(TstFileLanguages)
#include "tst_file_languages.moc"
