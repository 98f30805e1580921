/*
 * Asks a modal question with three answers and returns the choice as the result of exec(). The
 * buttons end the dialog with different codes: done() with Yes or No, and reject() for Cancel, the
 * same path that Escape and the close box take. setQuestion() must come before exec(); it lays out
 * the controls by hand, which is repeated on show and on a font change.
 */
#include "app/ui/thinweis_multi.h"

#include "app/dialog_sizing.h"
#include "app/ui/dialog_placement.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>

namespace {
constexpr int kBottom = 16;
constexpr int kButtonWidth = 88;
constexpr int kButtonGap = 12;
} // namespace

THinweisMulti::THinweisMulti(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("THinweisMulti"));
  setWindowTitle(tr("Achtung !"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setModal(true);

  m_question = new QLabel(this);
  m_question->setObjectName(QStringLiteral("LHinweis"));
  m_question->setTextFormat(Qt::PlainText);

  m_yes = new QPushButton(tr("&Ja"), this);
  m_yes->setObjectName(QStringLiteral("BtnJa"));
  m_yes->setToolTip(tr("Änderungen speichern"));
  m_yes->setStatusTip(m_yes->toolTip());
  m_yes->setDefault(true);
  m_no = new QPushButton(tr("&Nein"), this);
  m_no->setObjectName(QStringLiteral("BtnNein"));
  m_no->setToolTip(tr("Änderungen verwerfen"));
  m_no->setStatusTip(m_no->toolTip());
  m_cancel = new QPushButton(tr("&Abbrechen"), this);
  m_cancel->setObjectName(QStringLiteral("BtnAbbrechen"));
  connect(m_yes, &QPushButton::clicked, this, [this] { done(Yes); });
  // No needs its own code, 2, because the 0 of QDialog::Rejected already means Cancel; a caller
  // that tests for Accepted sees Yes alone, which is 1.
  connect(m_no, &QPushButton::clicked, this, [this] { done(No); });
  connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

  layoutControls();
}

void THinweisMulti::setQuestion(const QString &question) {
  m_question->setText(question);
  layoutControls();
}

void THinweisMulti::layoutControls() {
  const int lineWidth = m_question->fontMetrics().horizontalAdvance(m_question->text());
  const int width = MultiDialogWidth(lineWidth);
  // The height is constant; the width follows the question through MultiDialogWidth().
  setFixedSize(width, kMultiHeight);
  const int buttonHeight = qMax(28, m_cancel->sizeHint().height());
  const int buttonsTop = kMultiHeight - kBottom - buttonHeight;
  const int lineHeight = m_question->fontMetrics().height();
  // The question is centred by its measured width: 200 pixels of text in a width of 400 start at
  // 100. The 2 extra pixels are slack on the right.
  m_question->setGeometry((width - lineWidth) / 2, qMax(12, (buttonsTop - lineHeight) / 2), lineWidth + 2,
                          lineHeight);
  // At a width of 400 this gives (400 - 264 - 24) / 2 = 56, so the buttons start at 56, 156 and
  // 256 and leave 56 pixels on the right.
  int left = (width - 3 * kButtonWidth - 2 * kButtonGap) / 2;
  for (QPushButton *button : {m_yes, m_no, m_cancel}) {
    button->setGeometry(left, buttonsTop, kButtonWidth, buttonHeight);
    left += kButtonWidth + kButtonGap;
  }
}

void THinweisMulti::showEvent(QShowEvent *event) {
  // Laid out before centring, which needs the final size.
  layoutControls();
  CentreOnParentWindow(this);
  QDialog::showEvent(event);
  m_yes->setFocus();
}

void THinweisMulti::changeEvent(QEvent *event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::FontChange)
    layoutControls();
}
