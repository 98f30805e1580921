/*
 * Lets the user pick one of three controller kinds with check boxes that act as an exclusive group
 * which may also be empty. A box's index in m_boxes is its Kind value, so the name and text arrays
 * and the enum must keep the same order. Exclusivity is kept in two places: eventFilter() clears
 * all boxes before a left click takes effect, and boxToggled() clears the others after a box was
 * checked by any means.
 */
#include "app/ui/thinweis_laden.h"

#include "app/ui/dialog_placement.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

THinweisLaden::THinweisLaden(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("THinweisLaden"));
  setWindowTitle(tr("Flashimage holen !"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setToolTip(tr("Programm wartet auf Bestätigung"));
  setStatusTip(toolTip());
  setModal(true);

  const char *names[3] = {"CBTableaust", "CBMaschinenst", "CBWettkst"};
  // QT_TR_NOOP just marks the texts for the catalogue; the translation happens in tr(texts[i])
  // below.
  const char *texts[3] = {QT_TR_NOOP("Tableausteuerung"), QT_TR_NOOP("Maschinensteuerung"),
                          QT_TR_NOOP("Wettkampfsteuerung")};
  auto *boxes = new QVBoxLayout;
  boxes->setSpacing(10);
  for (int i = 0; i < 3; ++i) {
    m_boxes[i] = new QCheckBox(tr(texts[i]), this);
    m_boxes[i]->setObjectName(QString::fromLatin1(names[i]));
    m_boxes[i]->installEventFilter(this);
    // The lambda needs its own copy of the pointer, since i has moved on by the time the signal
    // arrives.
    QCheckBox *box = m_boxes[i];
    connect(box, &QCheckBox::toggled, this, [this, box](bool checked) { boxToggled(box, checked); });
    boxes->addWidget(box);
  }

  m_ok = new QPushButton(tr("&Ok"), this);
  m_ok->setObjectName(QStringLiteral("BtnOk"));
  m_ok->setToolTip(tr("Datei holen"));
  m_ok->setStatusTip(m_ok->toolTip());
  m_ok->setDefault(true);
  m_cancel = new QPushButton(tr("&Abbrechen"), this);
  m_cancel->setObjectName(QStringLiteral("BtnAbbrechen"));
  for (QPushButton *button : {m_ok, m_cancel})
    button->setMinimumSize(88, 28);
  connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto *centredBoxes = new QHBoxLayout;
  centredBoxes->addStretch();
  centredBoxes->addLayout(boxes);
  centredBoxes->addStretch();
  auto *buttons = new QHBoxLayout;
  buttons->setSpacing(16);
  buttons->addStretch();
  buttons->addWidget(m_ok);
  buttons->addWidget(m_cancel);
  buttons->addStretch();
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 20, 24, 16);
  layout->addLayout(centredBoxes);
  layout->addSpacing(18);
  layout->addLayout(buttons);
  // Computed once, after all controls are in the layout, and not again later.
  setFixedSize(qMax(320, sizeHint().width()), sizeHint().height());
}

THinweisLaden::Kind THinweisLaden::checkedKind() const {
  for (int i = 0; i < 3; ++i)
    if (m_boxes[i]->isChecked())
      return static_cast<Kind>(i);
  return Kind::None;
}

void THinweisLaden::setCheckedKind(Kind kind) {
  uncheckAll();
  // None is -1 and must not be used as an index; it leaves all boxes clear.
  if (kind != Kind::None)
    m_boxes[static_cast<int>(kind)]->setChecked(true);
}

// Each box that changes emits toggled(false), which boxToggled() ignores.
void THinweisLaden::uncheckAll() {
  for (QCheckBox *box : m_boxes)
    box->setChecked(false);
}

void THinweisLaden::boxToggled(QCheckBox *box, bool checked) {
  // The mouse clears all boxes before its click; the keyboard does not, so keep one here too.
  if (!checked)
    return;
  // Clearing another box calls this method again with checked false, which returns at the test
  // above, so the recursion ends there.
  for (QCheckBox *other : m_boxes)
    if (other != box)
      other->setChecked(false);
}

bool THinweisLaden::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
    for (QCheckBox *box : m_boxes)
      if (watched == box) {
        // The click itself then toggles the pressed box from clear to checked. Clicking a box that
        // is already checked therefore leaves it checked, whereas the space bar unchecks it.
        uncheckAll();
        break;
      }
  // The press is passed on, as the box still has to handle it.
  return QDialog::eventFilter(watched, event);
}

void THinweisLaden::showEvent(QShowEvent *event) {
  CentreOnParentWindow(this);
  QDialog::showEvent(event);
  m_ok->setFocus();
}
