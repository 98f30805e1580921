#include "updater/ui/tmain.h"

#include "app/ui/thinweis_ja.h"
#include "updater/ui/tbeenden.h"
#include "updater/ui/teingabe.h"

#include "ui_tmain.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QTextStream>

// lupdate does not see this class in its namespace: the texts name their context as moc does.
namespace updater {

namespace {
void centre(QWidget *window) {
  if (const QScreen *screen = QGuiApplication::primaryScreen())
    window->move(screen->availableGeometry().center() - window->rect().center());
}
// The closing dialog shows this many failures; the rest are counted.
constexpr int ShownFailures = 5;
} // namespace

TMain::TMain(const QString &startDirectory, Registry &registry, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::TMain>()), m_startDirectory(startDirectory),
      m_registry(registry), m_question(new THinweisJa(this)), m_eingabe(new TEingabe(this)),
      m_beenden(new TBeenden(this)) {
  m_ui->setupUi(this);
  setWindowIcon(QIcon::fromTheme(QStringLiteral("system-software-update")));
  QFont headline = m_ui->LUpdate->font();
  headline.setPointSizeF(headline.pointSizeF() * 1.6);
  headline.setBold(true);
  m_ui->LUpdate->setFont(headline);
  // The question dialog keeps the focus where it starts.
  m_question->setFocusNoOnActivate(false);
  connect(m_ui->BtnInstallieren, &QPushButton::clicked, this, &TMain::BtnInstallierenClick);
  connect(m_ui->BtnAbbrechen, &QPushButton::clicked, this, &TMain::BtnAbbrechenClick);
  centre(this);
  FormCreate();
}

TMain::~TMain() = default;

void TMain::FormCreate() {
  m_ui->LLaden->hide();
  m_ui->ProgressBarLaden->hide();
  m_control = UpdateControl::read(m_startDirectory);
  if (!m_control.Update.isEmpty())
    m_ui->LUpdate->setText(m_control.Update);
  m_ui->LVersion->setText(QCoreApplication::translate("updater::TMain", "Version %1").arg(m_control.Version));
}

void TMain::BtnInstallierenClick() {
  const InstallOutcome outcome = RunInstallation(m_control, m_startDirectory, m_registry, *this);

  m_ui->ProgressBarLaden->hide();
  m_ui->LLaden->hide();
  // The run's log, for whoever started the updater from a terminal or a script.
  {
    QTextStream log(stderr);
    log << outcome.text << Qt::endl;
    for (const QString &line : outcome.detail.split(u'\n', Qt::SkipEmptyParts))
      log << QStringLiteral("  ") << line << Qt::endl;
  }
  QStringList lines = outcome.detail.split(u'\n', Qt::SkipEmptyParts);
  if (lines.size() > ShownFailures) {
    const qsizetype more = lines.size() - ShownFailures;
    lines = lines.mid(0, ShownFailures);
    lines.append(QCoreApplication::translate("updater::TMain", "und %1 weitere").arg(more));
  }
  m_beenden->setOutcome(outcome.text, lines.join(u'\n'));
  centre(m_beenden);
  const bool closeUpdater = m_beenden->exec() == QDialog::Accepted;
  // Through the close box the window stays, ready for another run.
  m_ui->BtnInstallieren->setEnabled(true);
  m_ui->BtnAbbrechen->setEnabled(true);
  if (closeUpdater)
    emit finished();
}

void TMain::BtnAbbrechenClick() { emit finished(); }

bool TMain::installAnyway() {
  return m_question->ask(
      QCoreApplication::translate("updater::TMain", "Neuere Version bereits installiert !"),
      QCoreApplication::translate("updater::TMain", "Trotzdem installieren ?"));
}

std::optional<QString> TMain::programFolder() {
  centre(m_eingabe);
  return m_eingabe->askFolder();
}

void TMain::installing() {
  m_ui->BtnInstallieren->setEnabled(false);
  m_ui->BtnAbbrechen->setEnabled(false);
  m_ui->LLaden->show();
  m_ui->ProgressBarLaden->setValue(0);
  m_ui->ProgressBarLaden->show();
  repaint();
}

void TMain::progress(int percent) {
  m_ui->ProgressBarLaden->setValue(percent);
  m_ui->ProgressBarLaden->repaint();
}

void TMain::paintEvent(QPaintEvent *event) {
  // The background picture: a quiet gradient in the palette's colours.
  QPainter painter(this);
  QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
  gradient.setColorAt(0, palette().color(QPalette::Base));
  gradient.setColorAt(1, palette().color(QPalette::AlternateBase).darker(108));
  painter.fillRect(rect(), gradient);
  QDialog::paintEvent(event);
}

} // namespace updater
