/*
 * Shows a modal notice of two plain-text lines with an Ok button and an optional block of details
 * below them. There is no Qt layout: layoutControls() computes all geometry from the current
 * texts, the font and m_detailsShown, so each change of text, details or fold state ends in a call
 * to it. Detail lines collect in m_details, the memo is a copy of that list, and the small arrow
 * button flips the fold state.
 */
#include "app/ui/thinweis.h"

#include "app/dialog_sizing.h"
#include "app/notices.h"
#include "app/ui/dialog_placement.h"

#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

namespace {
constexpr int kLineGap = 8;
constexpr int kBottom = 16;
constexpr int kButtonWidth = 88;
constexpr int kDetailsButtonSize = 24;
constexpr int kMemoBottom = 14;
} // namespace

THinweis::THinweis(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("THinweis"));
  setWindowTitle(tr("Achtung"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setModal(true);

  m_line1 = new QLabel(this);
  m_line1->setObjectName(QStringLiteral("LHinweis1"));
  m_line2 = new QLabel(this);
  m_line2->setObjectName(QStringLiteral("LHinweis2"));
  // Without this QLabel guesses the format, and a message holding something like "<b>" would be
  // rendered as rich text.
  for (QLabel *line : {m_line1, m_line2})
    line->setTextFormat(Qt::PlainText);

  m_memo = new QPlainTextEdit(this);
  m_memo->setObjectName(QStringLiteral("MDetails"));
  m_memo->setReadOnly(true);
  m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  m_memo->hide();

  m_ok = new QPushButton(tr("&Ok"), this);
  m_ok->setObjectName(QStringLiteral("BtnOk"));
  m_ok->setDefault(true);
  connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

  m_detailsButton = new QToolButton(this);
  m_detailsButton->setObjectName(QStringLiteral("BtnDetails"));
  m_detailsButton->setArrowType(Qt::DownArrow);
  m_detailsButton->setAutoRaise(true);
  m_detailsButton->setToolTip(tr("Details"));
  m_detailsButton->setStatusTip(tr("Details"));
  // Reachable with Tab, but a mouse click leaves the focus where it was.
  m_detailsButton->setFocusPolicy(Qt::TabFocus);
  m_detailsButton->hide();
  connect(m_detailsButton, &QToolButton::clicked, this, &THinweis::BtnDetailsClick);

  // Gives the dialog its fixed size even if it is shown before any line was set.
  layoutControls();
}

void THinweis::setLines(const QString &line1, const QString &line2) {
  m_line1->setText(line1);
  m_line2->setText(line2);
  layoutControls();
}

void THinweis::clearDetails() {
  m_details.clear();
  m_memo->clear();
  setDetailsShown(false);
}

void THinweis::appendDetail(const QString &detail) {
  // The returned list replaces m_details and the memo is refilled from it, not appended to, so the
  // two stay equal whatever the limit of kDetailsMaxChars does to the list.
  m_details = AppendDetailLine(m_details, detail, kDetailsMaxChars);
  m_memo->setPlainText(m_details.join(QLatin1Char('\n')));
  layoutControls();
}

void THinweis::setDetailsShown(bool shown) {
  // A request to unfold is dropped while there are no details, so the dialog does not grow for an
  // empty memo.
  m_detailsShown = shown && !m_details.isEmpty();
  layoutControls();
}

void THinweis::BtnDetailsClick() { setDetailsShown(!m_detailsShown); }

void THinweis::layoutControls() {
  const int w1 = m_line1->fontMetrics().horizontalAdvance(m_line1->text());
  const int w2 = m_line2->fontMetrics().horizontalAdvance(m_line2->text());
  const int width = NoticeDialogWidth(w1, w2);
  setFixedSize(width, NoticeDialogHeight(m_detailsShown));

  const int left = LineBlockLeft(width, w1, w2);

  // Buttons stay in the upper part; the memo folds out below it.
  const int buttonHeight = qMax(28, m_ok->sizeHint().height());
  // Measured from the folded height, not the current one: with a 28 pixel button the top is
  // kNoticeHeight - 44 in both states, so the buttons stay put when the memo opens.
  const int buttonsTop = kNoticeHeight - kBottom - buttonHeight;
  m_ok->setGeometry((width - kButtonWidth) / 2, buttonsTop, kButtonWidth, buttonHeight);

  // The text block sits in the middle of the room above the buttons; a lone line as well.
  const int lineHeight = m_line1->fontMetrics().height();
  const int lines = m_line2->text().isEmpty() ? 1 : 2;
  // With buttonsTop 100 and a line height of 16, two lines start at (100 - 32 - 8) / 2 = 30 and a
  // lone one at (100 - 16) / 2 = 42. The 12 keeps a top margin when a large font leaves less room.
  const int blockTop = qMax(12, (buttonsTop - lines * lineHeight - (lines - 1) * kLineGap) / 2);
  // Both labels share the left edge and the wider line's width; the 2 pixels are slack beyond the
  // measured text.
  m_line1->setGeometry(left, blockTop, WiderLine(w1, w2) + 2, lineHeight);
  m_line2->setGeometry(left, blockTop + lineHeight + kLineGap, WiderLine(w1, w2) + 2, lineHeight);
  m_detailsButton->setGeometry(width - kBottom - kDetailsButtonSize,
                               buttonsTop + (buttonHeight - kDetailsButtonSize) / 2, kDetailsButtonSize,
                               kDetailsButtonSize);
  m_detailsButton->setVisible(!m_details.isEmpty());
  m_detailsButton->setArrowType(m_detailsShown ? Qt::UpArrow : Qt::DownArrow);

  m_memo->setGeometry(kDetailsMemoInset / 2, kNoticeHeight, DetailsMemoWidth(width),
                      kNoticeDetailsHeight - kNoticeHeight - kMemoBottom);
  m_memo->setVisible(m_detailsShown);
}

void THinweis::showEvent(QShowEvent *event) {
  // The size has to be settled before centring, which depends on it.
  layoutControls();
  CentreOnParentWindow(this);
  QDialog::showEvent(event);
  m_ok->setFocus();
}

void THinweis::changeEvent(QEvent *event) {
  QDialog::changeEvent(event);
  // All widths and heights come from font metrics, so a new font makes the old geometry wrong.
  if (event->type() == QEvent::FontChange)
    layoutControls();
}
