/*
 * Shows the monitor's receive log as a table between a tool bar and two status lines, and lets the
 * user save, export, clear or record it. The log is itself the table's model and is held by
 * reference only, as are the recorder, the notices and the file chooser, so they must outlive the
 * window. Signals from the log and the recorder refresh the labels and the recording button,
 * whether a change began here or elsewhere. The button handlers pass the work on to the monitor,
 * the log or the recorder. An empty path from the file chooser ends an action silently, while a
 * failed one ends in a notice.
 */
#include "monitor/ui/receive_log_window.h"

#include "app/file_chooser.h"
#include "app/notices.h"
#include "monitor/bus_monitor.h"
#include "monitor/receive_log.h"
#include "monitor/receive_protocol_file.h"
#include "monitor/receive_recorder.h"
#include "monitor/spreadsheet.h"
#include "monitor/ui/log_view.h"

#include <QAbstractItemModel>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QIcon>
#include <QLabel>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Grid margins: the grid is 24 pixels narrower and 90 pixels lower than the window; the count
// line sits 53 pixels above the bottom edge.
constexpr int GridWidthMargin = 24;
constexpr int GridHeightMargin = 90;
constexpr int CountLineFromBottom = 53;
constexpr int ToolBarHeight = 25;

// QIcon::fromTheme gives a null icon when the desktop's theme lacks the name or there is no theme
// at all; the style's standard icon then stands in, so the button still has a picture.
QIcon icon(const char *theme, QStyle::StandardPixmap fallback, const QStyle *style) {
  QIcon themed = QIcon::fromTheme(QString::fromLatin1(theme));
  return themed.isNull() ? style->standardIcon(fallback) : themed;
}
} // namespace

// The steps build on each other: child widgets first, then the model and its columns, then the
// signals, then a first refresh. The window size comes last because it is added up from the
// finished column widths.
TProtokoll::TProtokoll(BusMonitor &monitor, Notices &notices, FileChooser &files, QWidget *parent)
    // A tool window of the main window: above it, below the dialogs. Without a minimise box: desktops
    // minimise a tool window together with the window it belongs to.
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_monitor(monitor), m_notices(notices), m_files(files) {
  setObjectName(QStringLiteral("TProtokoll"));
  setWindowTitle(tr("Empfangen"));
  setMinimumSize(MinimumWidth, 200);

  PSchalter = new QWidget(this);
  PSchalter->setObjectName(QStringLiteral("PSchalter"));
  // A plain child widget paints no background of its own; without this the white set below would
  // not show.
  PSchalter->setAutoFillBackground(true);
  QPalette white = PSchalter->palette();
  white.setColor(QPalette::Window, Qt::white);
  PSchalter->setPalette(white);
  auto *tools = new QHBoxLayout(PSchalter);
  tools->setContentsMargins(2, 0, 2, 0);
  tools->setSpacing(1);
  // Makes one tool button and appends it to the bar, so the order of the calls below is the order
  // on screen. The buttons carry only a picture, which is why the same hint also serves as the
  // accessible name.
  auto button = [&](const char *name, const QString &hint, const QIcon &glyph,
                    void (TProtokoll::*handler)()) {
    auto *b = new QToolButton(PSchalter);
    b->setObjectName(QString::fromLatin1(name));
    b->setIcon(glyph);
    b->setFixedSize(ToolBarHeight, ToolBarHeight);
    b->setAutoRaise(true);
    b->setToolTip(hint);
    b->setStatusTip(hint);
    b->setAccessibleName(hint);
    b->setFocusPolicy(Qt::StrongFocus);
    tools->addWidget(b);
    connect(b, &QToolButton::clicked, this, handler);
    return b;
  };
  const QStyle *st = style();
  button("BtnNeu", tr("Protokoll speichern"), icon("document-save", QStyle::SP_DialogSaveButton, st),
         &TProtokoll::BtnNeuClick);
  button("BtnExcelExport", tr("nach Excel exportieren"),
         icon("x-office-spreadsheet", QStyle::SP_FileDialogDetailedView, st),
         &TProtokoll::BtnExcelExportClick);
  button("BtnZeit", tr("Protokoll aufzeichnen"), icon("media-record", QStyle::SP_MediaPlay, st),
         &TProtokoll::BtnZeitClick);
  button("BtnPanelSenden", tr("Aufzeichnung stoppen"), icon("media-playback-stop", QStyle::SP_MediaStop, st),
         &TProtokoll::BtnPanelSendenClick);
  button("BtnLoeschen", tr("Daten löschen"), icon("edit-delete", QStyle::SP_TrashIcon, st),
         &TProtokoll::BtnLoeschenClick);
  button("BtnPanelAcceptance", tr("Ansicht verkleinern"), icon("zoom-out", QStyle::SP_ArrowLeft, st),
         &TProtokoll::BtnPanelAcceptanceClick);
  button("BtnProtokollfenster", tr("Ansicht vergrößern"), icon("zoom-in", QStyle::SP_ArrowRight, st),
         &TProtokoll::BtnProtokollfensterClick);
  BtnMitschnitt =
      button("BtnMitschnitt", tr("Fortlaufend in eine Datei mitschneiden"),
             icon("document-save-as", QStyle::SP_DriveHDIcon, st), &TProtokoll::BtnMitschnittClick);
  // A click on a checkable button flips its state before the handler runs. The state can therefore
  // be ahead of the recorder, and updateRecording sets it back to what is true.
  BtnMitschnitt->setCheckable(true);
  tools->addStretch(1);

  GridEmpf = new QTableView(this);
  GridEmpf->setObjectName(QStringLiteral("GridEmpf"));
  GridEmpf->setAccessibleName(tr("empfangene Messages"));
  GridEmpf->setSelectionBehavior(QAbstractItemView::SelectRows);
  GridEmpf->setSelectionMode(QAbstractItemView::ExtendedSelection);
  GridEmpf->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GridEmpf->setShowGrid(false);
  GridEmpf->setWordWrap(false);
  GridEmpf->verticalHeader()->hide();
  // A million rows: every row has the same height, so the view never measures them.
  GridEmpf->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);

  m_countLine = new QWidget(this);
  auto *countRow = new QHBoxLayout(m_countLine);
  countRow->setContentsMargins(0, 0, 0, 0);
  auto *countCaption = new QLabel(tr("empfangene Messages:"), m_countLine);
  countRow->addWidget(countCaption);
  LAnzahl = new QLabel(QStringLiteral("0"), m_countLine);
  LAnzahl->setObjectName(QStringLiteral("LAnzahl"));
  countCaption->setBuddy(GridEmpf);
  countRow->addWidget(LAnzahl);
  countRow->addStretch(1);
  // Added after the stretch, so this label sits at the right edge while the count stays at the
  // left.
  LVerworfen = new QLabel(m_countLine);
  LVerworfen->setObjectName(QStringLiteral("LVerworfen"));
  countRow->addWidget(LVerworfen);
  LMitschnitt = new QLabel(this);
  LMitschnitt->setObjectName(QStringLiteral("LMitschnitt"));
  LMitschnitt->setTextInteractionFlags(Qt::TextSelectableByMouse);

  ReceiveLog &log = monitor.receiveLog();
  // The window may first open over a full log: the row height is set while the view has no rows.
  SetLogRowHeight(GridEmpf);
  GridEmpf->setModel(&log);
  ShowLogColumns(GridEmpf, &ReceiveLog::column, ReceiveLog::ColumnCount);
  QAbstractItemModel *model = &log;
  // One slot serves all three signals: updateCount ignores their arguments and reads the row count
  // anew.
  connect(model, &QAbstractItemModel::rowsInserted, this, &TProtokoll::updateCount);
  connect(model, &QAbstractItemModel::rowsRemoved, this, &TProtokoll::updateCount);
  connect(model, &QAbstractItemModel::modelReset, this, &TProtokoll::updateCount);
  connect(&log, &ReceiveLog::droppedRowsChanged, this, &TProtokoll::updateDropped);
  connect(&monitor.recorder(), &ReceiveRecorder::recordingChanged, this, &TProtokoll::updateRecording);
  connect(&monitor.recorder(), &ReceiveRecorder::failed, this,
          [this](const QString &error) { m_notices.showNotice(tr("Mitschnitt beendet"), error); });
  // The signals report only later changes. The log may already hold rows and a recording may
  // already run when the window is built, so the labels are filled once by hand.
  updateCount();
  updateDropped(log.droppedRows());
  updateRecording(monitor.recorder().isRecording());
  sizeColumnsToContent();
  // Wide enough for the shown columns side by side.
  int columns = GridEmpf->frameWidth() * 2 + GridEmpf->verticalScrollBar()->sizeHint().width();
  for (int c = 0; c < ReceiveLog::ColumnCount; ++c)
    if (ReceiveLog::column(c).shown)
      columns += GridEmpf->columnWidth(c);
  // With 400 pixels for columns, frame and scroll bar the window becomes 424 wide; with 300 the
  // sum of 324 is below InitialWidth, so it becomes 330.
  resize(qMax(InitialWidth, columns + GridWidthMargin), 420);
}

// The time and the code are never cut: each column is as wide as its widest text can be in the
// font the grid shows it in, and not narrower than its described width.
void TProtokoll::sizeColumnsToContent() {
  const QFontMetrics metrics = GridEmpf->fontMetrics();
  // In a proportional font digits and hex letters differ in width. The widest of the sixteen is
  // found here and later stands in for each of them, so a sample text measures as wide as the
  // widest value of the same length.
  QChar widestDigit = u'0';
  for (const QChar digit : QStringLiteral("0123456789ABCDEF"))
    if (metrics.horizontalAdvance(digit) > metrics.horizontalAdvance(widestDigit))
      widestDigit = digit;
  // Takes the text by value because it overwrites the characters. Spaces, colons and other
  // separators keep their own width.
  auto widest = [&](QString text) {
    for (QChar &c : text)
      if (c.isDigit() || (c >= u'A' && c <= u'F'))
        c = widestDigit;
    return metrics.horizontalAdvance(text);
  };
  // Extended identifiers have eight digits; all eight data bytes shown.
  QString code = IdentifierText(0x1FFFFFFF) + QStringLiteral("  ") + ByteText(0, true);
  // The first data byte is already in the text; the loop adds the second to the eighth, each after
  // one space.
  for (int k = 1; k < 8; ++k)
    code += QChar(u' ') + ByteText(0);
  // Two forms of the time are measured and the wider one counts, so the column fits either.
  const int time = qMax(widest(TimeStampText(0)), widest(LongTimeText(QTime(23, 59, 59))));
  // The item view's text margins on both sides, and a pixel to spare.
  const int margins =
      2 * (GridEmpf->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, GridEmpf) + 1) + 2;
  const std::pair<int, int> sized[] = {{ReceiveLog::ColZeit, time}, {ReceiveLog::ColCode, widest(code)}};
  // A text of 120 pixels with margins of 8 needs 128: a described width of 100 is raised to 128,
  // one of 140 stays.
  for (const auto &[column, text] : sized)
    GridEmpf->setColumnWidth(column, qMax(ReceiveLog::column(column).width, text + margins));
}

// Places the bar, the grid and the two lines by hand, since the window itself has no layout. A new
// child widget has to be placed here as well or it stays at the top left corner.
void TProtokoll::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  const int w = width();
  const int h = height();
  PSchalter->setGeometry(0, 0, w, ToolBarHeight + 2);
  const int left = GridWidthMargin / 2;
  const int top = ToolBarHeight + 8;
  // At a height of 420 the grid starts at 33 and is 330 high, so it ends at 363, and the count
  // line follows at 367. The margins and CountLineFromBottom must be changed together, or the two
  // overlap. qMax keeps a very small window from giving a negative size.
  GridEmpf->setGeometry(left, top, qMax(0, w - GridWidthMargin), qMax(0, h - GridHeightMargin));
  const int lineHeight = m_countLine->sizeHint().height();
  m_countLine->setGeometry(left, h - CountLineFromBottom, qMax(0, w - GridWidthMargin), lineHeight);
  LMitschnitt->setGeometry(left, h - CountLineFromBottom + lineHeight + 2, qMax(0, w - GridWidthMargin),
                           LMitschnitt->sizeHint().height());
}

void TProtokoll::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  // "Byte" and "Bahn" stay hidden; the count is up to date.
  GridEmpf->setColumnHidden(ReceiveLog::ColByte, true);
  GridEmpf->setColumnHidden(ReceiveLog::ColBahn, true);
  // Needed for more than the number: updateCount does not scroll while the window is hidden, so
  // this call brings the newest row into view.
  updateCount();
}

void TProtokoll::hideEvent(QHideEvent *event) {
  QWidget::hideEvent(event);
  // A spontaneous hide comes from the window system, for example when the window is minimised;
  // only a hide from within the program is reported.
  if (!event->spontaneous())
    emit hidden();
}

void TProtokoll::closeEvent(QCloseEvent *event) {
  QWidget::closeEvent(event);
  // A click on the title bar's close button arrives as a spontaneous event, a call of close() in
  // the program does not. Only the first counts as the user's doing. Qt hides the window after
  // this handler, so closedByUser comes before hidden here.
  if (event->isAccepted() && event->spontaneous())
    emit closedByUser();
}

void TProtokoll::changeEvent(QEvent *event) {
  QWidget::changeEvent(event);
  // A minimised log is a closed one: the button brings it back, and the program stays open.
  if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized)) {
    // The minimised flag goes first, so that the next show() brings up a normal window. hide()
    // then emits hidden before closedByUser, the reverse of the order on a close.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    hide();
    emit closedByUser();
  }
}

// Runs for added and removed rows alike, so with the window visible either change moves the view
// to the end of the log.
void TProtokoll::updateCount() {
  const int rows = m_monitor.receiveLog().rowCount();
  LAnzahl->setText(QString::number(rows));
  if (rows > 0 && isVisible())
    scrollToNewest();
}

void TProtokoll::scrollToNewest() { GridEmpf->scrollToBottom(); }

// A count of 0 empties both the label and its tool tip, so no old number is left behind.
void TProtokoll::updateDropped(qint64 dropped) {
  LVerworfen->setText(dropped > 0 ? tr("ältere verworfen: %1").arg(dropped) : QString());
  LVerworfen->setToolTip(dropped > 0 ? tr("Die ältesten Zeilen wurden verworfen, damit das Protokoll "
                                          "höchstens %1 Zeilen hält.")
                                           .arg(m_monitor.receiveLog().rowLimit())
                                     : QString());
}

void TProtokoll::updateRecording(bool recording) {
  // setChecked does not emit clicked, so this cannot start BtnMitschnittClick again.
  BtnMitschnitt->setChecked(recording);
  LMitschnitt->setText(recording
                           ? tr("Mitschnitt: %1").arg(QFileInfo(m_monitor.recorder().fileName()).fileName())
                           : QString());
}

void TProtokoll::BtnNeuClick() {
  // A name typed without extension is saved as typed.
  const QString path = m_files.saveFile(tr("Protokoll speichern"), QString(), tr("Protokoll (*.dat)|*.dat"),
                                        QString(), TypedName::AsTyped);
  if (path.isEmpty())
    return;
  QString error;
  if (!SaveReceiveProtocol(path, m_monitor.receiveLog(), &error))
    m_notices.showNotice(tr("Protokoll nicht gespeichert"), error);
}

void TProtokoll::BtnExcelExportClick() {
  const QString path = m_files.saveFile(tr("Protokoll exportieren"), QString(), SpreadsheetFilter());
  if (path.isEmpty())
    return;
  // Takes the columns described as shown, in their numeric order. Rows selected in the grid play
  // no part: the model is passed as a whole.
  QList<int> columns;
  for (int c = 0; c < ReceiveLog::ColumnCount; ++c)
    if (ReceiveLog::column(c).shown)
      columns.append(c);
  QString error;
  if (!ExportSpreadsheet(path, ModelTable(m_monitor.receiveLog(), columns), &error))
    m_notices.showNotice(tr("Export nicht möglich"), error);
}

// Only passes a flag to the monitor. The recording to a file is separate and is switched by
// BtnMitschnittClick.
void TProtokoll::BtnZeitClick() { m_monitor.setReceiveLogStopped(false); }

void TProtokoll::BtnPanelSendenClick() { m_monitor.setReceiveLogStopped(true); }

// Without a selection the whole log is cleared, and no question is asked first; with one, only the
// selected rows go.
void TProtokoll::BtnLoeschenClick() {
  ReceiveLog &log = m_monitor.receiveLog();
  const QItemSelectionModel *selection = GridEmpf->selectionModel();
  if (!selection || !selection->hasSelection()) {
    log.clear();
  } else {
    // The row numbers are gathered before anything is removed and handed over as one list, because
    // a removal renumbers the rows below it.
    QList<int> rows;
    for (const QModelIndex &index : selection->selectedRows())
      rows.append(index.row());
    log.removeRowList(rows);
  }
  updateCount();
}

// Stops at the minimum: from 400 the width goes to 350, and from 350 to 330 instead of 300.
void TProtokoll::BtnPanelAcceptanceClick() { resize(qMax(MinimumWidth, width() - WidthStep), height()); }

void TProtokoll::BtnProtokollfensterClick() { resize(width() + WidthStep, height()); }

void TProtokoll::BtnMitschnittClick() {
  ReceiveRecorder &recorder = m_monitor.recorder();
  if (recorder.isRecording()) {
    // Nothing is refreshed here; button and label depend on the recorder's recordingChanged
    // signal.
    recorder.stop();
    return;
  }
  const QString path = m_files.saveFile(tr("Mitschnitt in Datei"), QString(),
                                        tr("candump-Protokoll (*.log)|*.log|Protokoll (*.dat)|*.dat"));
  QString error;
  // An empty path skips start(), so the error stays empty and a cancelled choice brings no notice.
  if (path.isEmpty() || !recorder.start(path, ReceiveRecorder::formatForPath(path), &error)) {
    if (!error.isEmpty())
      m_notices.showNotice(tr("Mitschnitt nicht möglich"), error);
    // The click has already checked the button although no recording began; this puts it back.
    updateRecording(recorder.isRecording());
  }
}
