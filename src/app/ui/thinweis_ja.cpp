/*
 * Asks a modal yes/no question and reports the answer as a bool. ask() sets the two lines, which
 * lays the dialog out again, then runs exec(). The default button and the initial focus are
 * separate matters here: m_no is the default in both modes, while m_focusNoOnActivate decides
 * which button gets the focus in showEvent() and whether changeEvent() pulls it back to m_no.
 * Geometry is computed by hand in layoutControls() whenever text or font changes and again on
 * show.
 */
#include "app/ui/thinweis_ja.h"

#include "app/dialog_sizing.h"
#include "app/ui/dialog_placement.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int kLineGap = 8;
constexpr int kBottom = 16;
constexpr int kButtonWidth = 88;
constexpr int kButtonGap = 16;

} // namespace

THinweisJa::THinweisJa(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("THinweisJa"));
  setWindowTitle(tr("Achtung !"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setToolTip(tr("Programm wartet auf Bestätigung"));
  setStatusTip(toolTip());
  setModal(true);

  m_line1 = new QLabel(this);
  m_line1->setObjectName(QStringLiteral("LHinweis1"));
  m_line2 = new QLabel(this);
  m_line2->setObjectName(QStringLiteral("LHinweis2"));
  for (QLabel *line : {m_line1, m_line2})
    line->setTextFormat(Qt::PlainText);

  m_yes = new QPushButton(tr("&Ja"), this);
  m_yes->setObjectName(QStringLiteral("BtnJa"));
  m_no = new QPushButton(tr("&Nein"), this);
  m_no->setObjectName(QStringLiteral("BtnNein"));
  m_no->setDefault(true);
  connect(m_yes, &QPushButton::clicked, this, &QDialog::accept);
  connect(m_no, &QPushButton::clicked, this, &QDialog::reject);

  // Two empty lines run the layout once, so the dialog has its fixed size from the start.
  setLines({}, {});
}

void THinweisJa::setLines(const QString &line1, const QString &line2) {
  m_line1->setText(line1);
  m_line2->setText(line2);
  layoutControls();
}

void THinweisJa::setFocusNoOnActivate(bool focus) {
  // The constructor does not need to call this: the member starts as true, and push buttons inside
  // a QDialog are auto-default anyway.
  m_focusNoOnActivate = focus;
  // A focused button would otherwise take over as the default.
  m_yes->setAutoDefault(focus);
  m_no->setAutoDefault(focus);
  // Marked again after the auto-default changes, so that m_no is the default in both modes.
  m_no->setDefault(true);
}

bool THinweisJa::ask(const QString &line1, const QString &line2) {
  setLines(line1, line2);
  // Blocks in a nested event loop; every result but Accepted counts as No.
  return exec() == QDialog::Accepted;
}

void THinweisJa::layoutControls() {
  const int w1 = m_line1->fontMetrics().horizontalAdvance(m_line1->text());
  const int w2 = m_line2->fontMetrics().horizontalAdvance(m_line2->text());
  const int width = QuestionDialogWidth(w1, w2);
  const int height = kQuestionHeight;
  setFixedSize(width, height);

  const int left = LineBlockLeft(width, w1, w2);

  const int buttonHeight = qMax(28, m_no->sizeHint().height());
  // Centres the pair: at a width of 400 this is (400 - 176 - 16) / 2 = 104, so m_yes covers 104 to
  // 192 and m_no 208 to 296.
  const int buttonsLeft = (width - 2 * kButtonWidth - kButtonGap) / 2;
  const int buttonsTop = height - kBottom - buttonHeight;

  // The text block sits in the middle of the room above the buttons; a lone line as well.
  const int lineHeight = m_line1->fontMetrics().height();
  const int lines = m_line2->text().isEmpty() ? 1 : 2;
  // With buttonsTop 96 and a line height of 40, two lines would start at (96 - 80 - 8) / 2 = 4, so
  // the lower bound of 12 applies.
  const int blockTop = qMax(12, (buttonsTop - lines * lineHeight - (lines - 1) * kLineGap) / 2);
  m_line1->setGeometry(left, blockTop, WiderLine(w1, w2) + 2, lineHeight);
  m_line2->setGeometry(left, blockTop + lineHeight + kLineGap, WiderLine(w1, w2) + 2, lineHeight);
  m_yes->setGeometry(buttonsLeft, buttonsTop, kButtonWidth, buttonHeight);
  m_no->setGeometry(buttonsLeft + kButtonWidth + kButtonGap, buttonsTop, kButtonWidth, buttonHeight);
}

void THinweisJa::showEvent(QShowEvent *event) {
  layoutControls();
  CentreOnParentWindow(this);
  QDialog::showEvent(event);
  // Without the move the focus starts on the first control, "&Ja", as the updater has it.
  if (m_focusNoOnActivate)
    m_no->setFocus();
  else
    m_yes->setFocus();
}

void THinweisJa::changeEvent(QEvent *event) {
  QDialog::changeEvent(event);
  // The event comes on losing activation too, hence the isActiveWindow() test. The focus returns
  // to m_no each time the user comes back from another window.
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_focusNoOnActivate)
    m_no->setFocus();
  if (event->type() == QEvent::FontChange)
    layoutControls();
}
