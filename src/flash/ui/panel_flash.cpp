/*
 * Shows a FlashSession in widgets and passes the user's input back to it. setSession() wires both
 * directions and then copies the session's current state into the widgets. From there on, session
 * signals drive the display, and showControls() reads the enabled states afresh at each change.
 * The panel's own state is little more than the flag for the wait cursor.
 */
#include "flash/ui/panel_flash.h"

#include "flash/flash_session.h"
#include "ui_panel_flash.h"

#include <QApplication>
#include <QMenu>
#include <QScrollBar>

PanelFlash::PanelFlash(QWidget *parent) : QWidget(parent), m_ui(std::make_unique<Ui::PanelFlash>()) {
  m_ui->setupUi(this);
  // No processor is shown as chosen until setSession() supplies the session's choice.
  m_ui->CFlashProzessor->setCurrentIndex(-1);
  PopupFlash = new QMenu(this);
  PopupFlash->setObjectName(QStringLiteral("PopupFlash"));
  MAlle = PopupFlash->addAction(tr("alle Sektoren"));
  MAlle->setObjectName(QStringLiteral("MAlle"));
  MBenoetigte = PopupFlash->addAction(tr("benötigte Sektoren"));
  MBenoetigte->setObjectName(QStringLiteral("MBenoetigte"));
  MBenoetigte->setEnabled(false);
  // With a menu attached, a press opens the menu, so the two actions are connected in setSession()
  // and the button itself is not.
  m_ui->BtnFlashLoeschen->setMenu(PopupFlash);
}

// The override cursor belongs to the whole application and would outlast the panel if it closed
// during a download.
PanelFlash::~PanelFlash() {
  if (m_waitCursor)
    QApplication::restoreOverrideCursor();
}

void PanelFlash::setConnection(const Connection &connection) {
  m_ui->LFlashAnschluss->setText(connection.caption);
}

// Needs a session that is not null, and is meant for one call per panel: a second call would add
// every connection again, and each click would then act twice.
void PanelFlash::setSession(FlashSession *session) {
  m_session = session;
  // `activated` fires for the user's choice only, so the setCurrentIndex() below does not come
  // back to the session as input.
  connect(m_ui->CFlashProzessor, &QComboBox::activated, this, &PanelFlash::CFlashProzessorChange);
  connect(m_ui->BtnFlashVerbinden, &QPushButton::clicked, session, &FlashSession::BtnFlashVerbindenClick);
  connect(m_ui->EFlashProgrammButton, &QToolButton::clicked, session,
          &FlashSession::EFlashProgrammButtonClick);
  // `textEdited` leaves out changes made by setText(), so a text coming from the session is not
  // sent back to it.
  connect(m_ui->EFlashProgramm, &QLineEdit::textEdited, session, &FlashSession::setFileText);
  connect(m_ui->EFlashWebButton, &QToolButton::clicked, session, &FlashSession::EFlashWebButtonClick);
  connect(MAlle, &QAction::triggered, session, &FlashSession::MAlleClick);
  connect(MBenoetigte, &QAction::triggered, session, &FlashSession::MBenoetigteClick);
  connect(m_ui->BtnFlashProg, &QPushButton::clicked, session, &FlashSession::BtnFlashProgClick);
  connect(m_ui->BtnFlashTrennen, &QPushButton::clicked, session, &FlashSession::BtnFlashTrennenClick);

  connect(session, &FlashSession::controlsChanged, this, &PanelFlash::showControls);
  connect(session, &FlashSession::fileTextChanged, m_ui->EFlashProgramm, &QLineEdit::setText);
  connect(session, &FlashSession::logAppended, m_ui->MemoFlash, [this](const QString &line) {
    m_ui->MemoFlash->appendPlainText(line);
    // Keeps the newest line in view, even if the user had scrolled up.
    m_ui->MemoFlash->verticalScrollBar()->setValue(m_ui->MemoFlash->verticalScrollBar()->maximum());
  });
  connect(session, &FlashSession::logCleared, m_ui->MemoFlash, &QPlainTextEdit::clear);
  connect(session, &FlashSession::waitingChanged, this, [this](bool shown) {
    m_ui->LWarten->setVisible(shown);
    m_ui->FlashProgressBar->setVisible(shown);
  });
  connect(session, &FlashSession::progressChanged, m_ui->FlashProgressBar, &QProgressBar::setValue);
  connect(session, &FlashSession::downloadingChanged, this, &PanelFlash::showDownloading);
  connect(session, &FlashSession::simulatedChanged, this, &PanelFlash::showSimulated);
  connect(session, &FlashSession::repaintRequested, this, [this] { window()->repaint(); });

  // Signals sent before the connections existed are lost to this panel, so the present state is
  // copied once by hand.
  m_ui->EFlashProgramm->setText(session->fileText());
  m_ui->MemoFlash->setPlainText(session->log().join(QLatin1Char('\n')));
  m_ui->CFlashProzessor->setCurrentIndex(session->processor());
  m_ui->LWarten->setVisible(session->waiting());
  m_ui->FlashProgressBar->setVisible(session->waiting());
  m_ui->FlashProgressBar->setValue(session->progress());
  showSimulated(session->simulated());
  showControls();
}

void PanelFlash::showSimulated(bool simulated) {
  m_ui->LFlashSimulation->setText(FlashSession::simulationWarning());
  m_ui->LFlashSimulation->setAccessibleName(FlashSession::simulationWarning());
  m_ui->LFlashSimulation->setVisible(simulated);
}

void PanelFlash::CFlashProzessorChange(int entry) {
  if (m_session)
    m_session->CFlashProzessorChange(entry);
}

// Reads m_session without a test, so it may run only after setSession() has stored it. The file
// field and its button share one flag.
void PanelFlash::showControls() {
  const FlashSession::Controls &c = m_session->controls();
  m_ui->CFlashProzessor->setEnabled(c.prozessor);
  m_ui->BtnFlashVerbinden->setEnabled(c.verbinden);
  m_ui->EFlashProgramm->setEnabled(c.programm);
  m_ui->EFlashProgrammButton->setEnabled(c.programm);
  m_ui->BtnFlashLoeschen->setEnabled(c.loeschen);
  MBenoetigte->setEnabled(c.benoetigte);
  m_ui->BtnFlashProg->setEnabled(c.prog);
  m_ui->BtnFlashTrennen->setEnabled(c.trennen);
  // The download state is not part of Controls; it is asked here so that an update during a
  // download does not enable the button again.
  m_ui->EFlashWebButton->setEnabled(!m_session->downloading());
}

// Override cursors form a stack, so each set needs exactly one restore. m_waitCursor ensures that:
// the calls true, true, false set the cursor once and restore it once.
void PanelFlash::showDownloading(bool running) {
  // The hourglass while the update server is asked; the button waits for the answer.
  if (running && !m_waitCursor)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else if (!running && m_waitCursor)
    QApplication::restoreOverrideCursor();
  m_waitCursor = running;
  m_ui->EFlashWebButton->setEnabled(!running);
}
