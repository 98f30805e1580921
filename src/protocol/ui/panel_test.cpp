/*
 * Shows the live state of an installation test and passes the technician's menu and button choices
 * to a TestController. Signals of the TestPanelModel mark parts of the panel as pending in
 * m_pending, and refreshPending() redraws them, with a single-shot timer spacing out the parts
 * that can change with each report. The log and the switches remember what they last showed, so a
 * redraw touches just the difference. Without a model the refresh methods fall back to empty
 * values, so the panel can be shown before setController() and after it was given null.
 */
#include "protocol/ui/panel_test.h"

#include "protocol/test_controller.h"
#include "protocol/test_panel_model.h"
#include "ui_panel_test.h"

#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTextCursor>
#include <QTimer>

// setupUi() must come first: the menu, the switch picture and the lever lookup below use widgets,
// sizes and positions from the form.
PanelTest::PanelTest(QWidget *parent) : QWidget(parent), m_ui(std::make_unique<Ui::PanelTest>()) {
  m_ui->setupUi(this);
  m_ui->LTableauSchalter->setBuddy(m_ui->DipSchalter);
  // The log is only ever written by the panel: no undo history to grow with every line.
  m_ui->MemoTest->setUndoRedoEnabled(false);
  buildMenu();
  paintSwitchPicture();

  // A palette, not a style sheet: style sheets on 32 small widgets slow the first showing.
  QPalette lever = palette();
  lever.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
  QPalette slot = palette();
  slot.setColor(QPalette::Window, Qt::white);
  for (int n = 0; n < 16; ++n) {
    // The form has to contain the frames SSchalterOn1 to SSchalterOn16 and SSchalterOff1 to
    // SSchalterOff16, since the pointers are used straight away. Names count from 1 and the arrays
    // from 0, so index 0 holds SSchalterOn1.
    m_leverOn[size_t(n)] = findChild<QFrame *>(QStringLiteral("SSchalterOn%1").arg(n + 1));
    m_leverOff[size_t(n)] = findChild<QFrame *>(QStringLiteral("SSchalterOff%1").arg(n + 1));
    m_leverOn[size_t(n)]->setPalette(lever);
    m_leverOff[size_t(n)]->setPalette(slot);
  }

  // The status check boxes only display what the controller reports.
  m_checks = {m_ui->CBTableauNoZero,     m_ui->CBTableauAutostop, m_ui->CBTableauUebertr,
              m_ui->CBTableauWurffehler, m_ui->CBMaschNoZero,     m_ui->CBMaschBande,
              m_ui->CBMaschDurchl,       m_ui->CBMaschRundl,      m_ui->CBMaschTimerab,
              m_ui->CBWettkAutostop,     m_ui->CBWettkUebertr,    m_ui->CBWettkDurchl,
              m_ui->CBWettkWurffehler};
  // The filter keeps the user from toggling the boxes without disabling them, which would grey
  // them out.
  for (QCheckBox *check : m_checks)
    check->installEventFilter(this);

  connect(m_ui->BtnTestAus, &QPushButton::clicked, this, [this] {
    if (m_controller)
      m_controller->BtnTestAusClick();
  });
  connect(m_ui->BtnTestLoeschen, &QPushButton::clicked, this, [this] {
    if (m_controller)
      m_controller->BtnTestLoeschenClick();
  });
  connect(m_ui->BtnSchalter, &QPushButton::clicked, this, [this] {
    if (m_controller)
      m_controller->BtnSchalterClick();
  });
  // The timer runs after a redraw. Changes arriving meanwhile are collected and drawn together
  // when it fires; if there are none, it stays stopped and the next change is drawn at once.
  m_refreshTimer = new QTimer(this);
  m_refreshTimer->setSingleShot(true);
  m_refreshTimer->setInterval(DefaultRefreshInterval);
  connect(m_refreshTimer, &QTimer::timeout, this, [this] {
    if (m_pending)
      refreshPending(true);
  });

  // Nothing has been shown yet, so this first call always goes through and puts the levers in the
  // off position.
  refreshSwitches();
  m_ui->PanelTableau->hide();
  m_ui->PanelMaschine->hide();
  m_ui->PanelWettkst->hide();
}

// Defined here because the unique_ptr needs the complete Ui::PanelTest, from ui_panel_test.h, to
// delete it.
PanelTest::~PanelTest() = default;

void PanelTest::buildMenu() {
  m_menu = new QMenu(this);
  m_menu->setObjectName(QStringLiteral("PopupTest"));
  using Handler = void (*)(TestController &);
  // Handlers are plain function pointers, so the lambdas below cannot capture. The controller is
  // looked up when the entry is chosen, so the menu is built once and outlives a change of
  // controller.
  auto entry = [this](QMenu *menu, const char *name, const QString &text, Handler handler) {
    QAction *action = menu->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    connect(action, &QAction::triggered, this, [this, handler] {
      if (m_controller)
        handler(*m_controller);
    });
  };
  auto submenu = [this](const char *name, const QString &title) {
    QMenu *menu = m_menu->addMenu(title);
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
  };
  QMenu *tableau = submenu("MTableau", tr("Tableau"));
  entry(tableau, "MTableauTastenfeld", tr("Tastenfeld"),
        [](TestController &c) { c.MTableauTastenfeldClick(); });
  entry(tableau, "MTableauStatus", tr("Status"), [](TestController &c) { c.MTableauStatusClick(); });
  QMenu *maschine = submenu("MMaschine", tr("Maschine"));
  entry(maschine, "MMaschineStatus", tr("Status"), [](TestController &c) { c.MMaschineStatusClick(); });
  // The second argument of tr() is a note for translators and is not displayed.
  entry(maschine, "MMaschineStellen", tr("Stellen", "the machine sets the pins"),
        [](TestController &c) { c.MMaschineStellenClick(); });
  entry(maschine, "MSpickmagnete", tr("Spickmagnete"), [](TestController &c) { c.MSpickmagneteClick(); });
  entry(maschine, "MSpickschalter", tr("Spickschalter"), [](TestController &c) { c.MSpickschalterClick(); });
  entry(maschine, "MSeilspannung", tr("Seilspannung"), [](TestController &c) { c.MSeilspannungClick(); });
  QMenu *wettkampf = submenu("MWettkampf", tr("Wettkampf"));
  entry(wettkampf, "MWettkTastenfeld", tr("Tastenfeld"),
        [](TestController &c) { c.MWettkTastenfeldClick(); });
  entry(wettkampf, "MWettkSpielablauf", tr("Spielablauf"),
        [](TestController &c) { c.MWettkSpielablaufClick(); });
  entry(m_menu, "MAnzeigetest", tr("Anzeige"), [](TestController &c) { c.MAnzeigetestClick(); });
  entry(m_menu, "MLichtschrankentest", tr("Lichtschranken"),
        [](TestController &c) { c.MLichtschrankentestClick(); });
  entry(m_menu, "BtnDruckertest", tr("Drucker"), [](TestController &c) { c.BtnDruckertestClick(); });
  entry(m_menu, "MVersionsdaten", tr("Versionsdaten"), [](TestController &c) { c.MVersionsdatenClick(); });
  // The button now opens the menu when pressed. It does not take ownership; the menu stays a child
  // of the panel.
  m_ui->BtnDevicetest->setMenu(m_menu);
}

// The body of a 16-way DIP switch with its slots and numbers; the levers are the shapes on top.
void PanelTest::paintSwitchPicture() {
  const QSize size = m_ui->ImageSchalter->size();
  QPixmap picture(size);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0x1f, 0x4e, 0x9c));
  painter.drawRoundedRect(QRectF(0, 28, size.width(), 46), 3, 3);
  painter.setRenderHint(QPainter::Antialiasing, false);
  QFont small = font();
  small.setPixelSize(8);
  painter.setFont(small);
  for (int n = 0; n < 16; ++n) {
    // Slots repeat every 13 pixels from the first lever, so slot 16 starts 195 pixels to its
    // right. The levers in the form must keep the same spacing to lie on their slots.
    const int x = m_ui->SSchalterOn1->x() + 13 * n;
    painter.setBrush(QColor(0x2b, 0x2b, 0x2b));
    // The slot reaches 2 pixels above the upper lever position and 2 pixels below a lever 9 pixels
    // high in the lower one. At 12 pixels wide it leaves a gap of 1 to the next.
    painter.drawRect(x - 1, LeverUpperTop - 2, 12, LeverLowerTop + 9 - LeverUpperTop + 4);
    painter.setPen(Qt::white);
    painter.drawText(QRect(x - 3, 30, 16, 12), Qt::AlignCenter, QString::number(n + 1));
    // The pen is switched off again, or the next slot would get a white outline.
    painter.setPen(Qt::NoPen);
  }
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(QRect(0, 12, 30, 14), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("ON ▲"));
  // Painting must be finished before the label takes the picture.
  painter.end();
  m_ui->ImageSchalter->setPixmap(picture);
}

// Log and line numbers are reset together. Numbers kept from the former model could match those of
// the new one, and refreshMemo() would then take the log for unchanged.
void PanelTest::setController(TestController *controller) {
  if (m_model)
    disconnect(m_model, nullptr, this, nullptr);
  m_controller = controller;
  m_model = controller ? &controller->panel() : nullptr;
  m_ui->MemoTest->clear();
  m_memoFirst = m_memoEnd = 0;
  if (m_model) {
    connect(m_model, &TestPanelModel::memoChanged, this, [this] { changed(Memo); });
    connect(m_model, &TestPanelModel::switchesChanged, this, [this] { changed(Switches); });
    connect(m_model, &TestPanelModel::subPanelsChanged, this, [this] { changed(SubPanels); });
    connect(m_model, &TestPanelModel::statusChanged, this, [this] { changed(Status); });
  }
  // Shows the state of the new model in full at once, without starting a waiting period.
  m_pending = Everything;
  refreshPending(false);
}

// Zero turns the spacing off, so each change is drawn immediately; negative values count as zero.
// Whatever was waiting is drawn now instead of under the old interval.
void PanelTest::setRefreshInterval(int ms) {
  m_refreshTimer->setInterval(qMax(0, ms));
  if (m_pending)
    refreshPending(false);
}

// With the timer idle, a log line is drawn at once and starts the interval. A second line during
// the interval just stays marked until the timer fires. A sub-panel change in that time is drawn
// alone and does not restart the timer.
void PanelTest::changed(int parts) {
  m_pending |= parts;
  // The log, the switches and the status fields can change with every report; the sub-panels
  // follow the technician's actions and are shown at once.
  const bool waiting = m_refreshTimer->interval() > 0 && m_refreshTimer->isActive();
  refreshPending(true, waiting ? m_pending & SubPanels : m_pending); // the rest when the interval is over
}

// A negative `parts` stands for everything pending.
void PanelTest::refreshPending(bool throttle, int parts) {
  if (parts < 0)
    parts = m_pending;
  // Cleared before drawing, so that a change reported while drawing is marked afresh instead of
  // being wiped afterwards.
  m_pending &= ~parts;
  if (parts & SubPanels)
    refreshSubPanels();
  if (parts & Switches)
    refreshSwitches();
  if (parts & Status)
    refreshStatus();
  if (parts & Memo)
    refreshMemo();
  if (throttle && (parts & (Memo | Status | Switches)) && m_refreshTimer->interval() > 0)
    m_refreshTimer->start();
}

void PanelTest::setConnection(const Connection &connection) {
  m_ui->LTestAnschluss->setText(connection.caption);
}

// Reads the lever as drawn, not the model, so during the interval it can still give the former
// position. An index outside 0..15 yields false.
bool PanelTest::dipSwitchOn(int index) const {
  return index >= 0 && index < 16 && m_leverOn[size_t(index)]->y() == LeverUpperTop;
}

// Returning true swallows the event. Mouse buttons and the keys that toggle a check box stop here,
// while Tab and other events pass, so focus still moves. setChecked() in refreshStatus() is not
// affected, as it needs no input event.
bool PanelTest::eventFilter(QObject *watched, QEvent *event) {
  const bool check = std::find(m_checks.begin(), m_checks.end(), watched) != m_checks.end();
  if (check) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
      return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
      const int key = static_cast<QKeyEvent *>(event)->key();
      return key == Qt::Key_Space || key == Qt::Key_Select;
    }
    default:
      break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void PanelTest::refreshMemo() {
  QPlainTextEdit *memo = m_ui->MemoTest;
  const uint64_t first = m_model ? m_model->firstLineNumber() : 0;
  const uint64_t end = m_model ? m_model->endLineNumber() : 0;
  if (first == m_memoFirst && end == m_memoEnd)
    return;
  // Taken when the old and new ranges do not overlap, or when the numbering has gone back to an
  // earlier start. An emptied log also ends up here.
  if (first >= m_memoEnd || first < m_memoFirst) {
    // Nothing shown is left: all at once.
    memo->setPlainText(m_model ? m_model->memoText() : QString());
  } else {
    // A few lines a refresh: drop the oldest and add the newest, the lines in between stay laid out.
    QTextCursor cursor(memo->document());
    if (first > m_memoFirst) {
      // A new cursor stands at the start of the text. Moving by whole blocks selects the line
      // breaks too, so no empty line remains at the top.
      cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, int(first - m_memoFirst));
      cursor.removeSelectedText();
    }
    if (end > m_memoEnd) {
      QString added;
      for (uint64_t n = m_memoEnd; n < end; ++n) {
        // The break goes before each line because the log ends without one. At least one old line
        // is still there in this branch, so the text cannot begin with an empty line.
        added += QLatin1Char('\n');
        added += m_model->line(int(n - first));
      }
      cursor.movePosition(QTextCursor::End);
      cursor.insertText(added);
    }
  }
  m_memoFirst = first;
  m_memoEnd = end;
  // The newest line in view.
  memo->verticalScrollBar()->setValue(memo->verticalScrollBar()->maximum());
}

// Moving and raising the frames is skipped while the positions equal those last shown. Lever and
// slot always take opposite places: for a switch that is on, the grey lever is up and the white
// slot down.
void PanelTest::refreshSwitches() {
  const std::array<bool, 16> shown = m_model ? m_model->switches() : std::array<bool, 16>{};
  if (m_switchesShown && *m_switchesShown == shown)
    return;
  m_switchesShown = shown;
  QStringList positions;
  for (int n = 0; n < 16; ++n) {
    const bool on = m_model && m_model->switchOn(n);
    m_leverOn[size_t(n)]->move(m_leverOn[size_t(n)]->x(), on ? LeverUpperTop : LeverLowerTop);
    m_leverOff[size_t(n)]->move(m_leverOff[size_t(n)]->x(), on ? LeverLowerTop : LeverUpperTop);
    // The grey lever is drawn above the white slot wherever they meet.
    m_leverOn[size_t(n)]->raise();
    positions << QStringLiteral("%1 %2").arg(n + 1).arg(on ? QStringLiteral("ein") : QStringLiteral("aus"));
  }
  // The levers are bare shapes, so the positions are also given as text for screen readers, such
  // as "1 ein, 2 aus".
  m_ui->DipSchalter->setAccessibleDescription(positions.join(QStringLiteral(", ")));
}

void PanelTest::refreshSubPanels() {
  m_ui->PanelTableau->setVisible(m_model && m_model->tableauShown());
  m_ui->PanelMaschine->setVisible(m_model && m_model->maschineShown());
  m_ui->PanelWettkst->setVisible(m_model && m_model->wettkstShown());
}

// Fills the fields of the three sub-panels whether or not they are visible, so one that is opened
// later already has its values. Without a model, default-constructed states take the place of the
// reported ones.
void PanelTest::refreshStatus() {
  const TableauStatus t = m_model ? m_model->tableau() : TableauStatus{};
  m_ui->LTableauDrucker->setText(t.Drucker);
  m_ui->LTableauSchloss1->setText(t.Schloss1);
  m_ui->LTableauSchloss2->setText(t.Schloss2);
  m_ui->LTableauSchloss3->setText(t.Schloss3);
  m_ui->LTableauOpto1->setText(t.Opto1);
  m_ui->LTableauMannschaftsanz->setText(t.Mannschaftsanz);
  m_ui->LTableauNamenanz->setText(t.Namenanz);
  m_ui->LTableauSaP->setVisible(t.SaPShown);
  m_ui->CBTableauNoZero->setChecked(t.NoZero);
  m_ui->CBTableauAutostop->setChecked(t.Autostop);
  m_ui->CBTableauUebertr->setChecked(t.Uebertr);
  m_ui->CBTableauWurffehler->setChecked(t.Wurffehler);

  const MachineStatus m = m_model ? m_model->machine() : MachineStatus{};
  m_ui->LMaschStellzeit->setText(m.Stellzeit);
  m_ui->LMaschStopfunktion->setText(m.Stopfunktion);
  m_ui->LMaschAuslauf->setText(m.Auslauf);
  m_ui->LMaschAnlauf->setText(m.Anlauf);
  m_ui->LMaschSchloss1->setText(m.Schloss1);
  m_ui->LMaschSchloss2->setText(m.Schloss2);
  m_ui->LMaschSchloss3->setText(m.Schloss3);
  m_ui->LMaschOptoausg->setText(m.Optoausg);
  m_ui->CBMaschNoZero->setChecked(m.NoZero);
  m_ui->CBMaschBande->setChecked(m.Bande);
  m_ui->CBMaschDurchl->setChecked(m.Durchl);
  m_ui->CBMaschRundl->setChecked(m.Rundl);
  m_ui->CBMaschTimerab->setChecked(m.Timerab);

  const CompetitionStatus w = m_model ? m_model->competition() : CompetitionStatus{};
  m_ui->LWettkCan->setText(w.Can);
  m_ui->LWettkSchloss1->setText(w.Schloss1);
  m_ui->LWettkSchloss2->setText(w.Schloss2);
  m_ui->LWettkOpto1->setText(w.Opto1);
  m_ui->LWettkDrucker->setText(w.Drucker);
  m_ui->LWettkMannschaftsanz->setText(w.Mannschaftsanz);
  m_ui->LWettkNamenanz->setText(w.Namenanz);
  m_ui->LWettkSaP->setText(w.SaP);
  m_ui->CBWettkAutostop->setChecked(w.Autostop);
  m_ui->CBWettkUebertr->setChecked(w.Uebertr);
  m_ui->CBWettkDurchl->setChecked(w.Durchl);
  m_ui->CBWettkWurffehler->setChecked(w.Wurffehler);
}
