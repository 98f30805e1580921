/*
 * Builds the modal timing dialog from five lists in which the index of the chosen entry, not its
 * text, is the field value. setFields stores the fields and selects the entries, the Ok button
 * copies the indices back into m_fields, and cancelling leaves m_fields as setFields set them.
 * editPair covers the whole trip: split the pair, show the dialog, and compose the pair again only
 * when it was accepted.
 */
#include "bus/ui/can_timing_dialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

QComboBox *timingList(QWidget *parent, const char *name, const QStringList &entries) {
  auto *list = new QComboBox(parent);
  list->setObjectName(QString::fromLatin1(name));
  list->addItems(entries);
  list->setMinimumWidth(90);
  return list;
}

// The texts start at 1 while the indices start at 0, so a field value of 3 is shown as "4".
QStringList numberTexts(int count) {
  QStringList texts;
  for (int n = 1; n <= count; ++n)
    texts.append(QString::number(n));
  return texts;
}

// An index outside the list clears the selection, so a value that has no entry is not shown as
// some other one.
void selectEntry(QComboBox *list, int entry) {
  list->setCurrentIndex(entry >= 0 && entry < list->count() ? entry : -1);
}

} // namespace

TCanTiming::TCanTiming(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TCanTiming"));
  setWindowTitle(tr("CAN Bus Timing"));
  setToolTip(tr("CAN Bus konfigurieren"));
  setStatusTip(tr("CAN Bus konfigurieren"));
  setModal(true);

  m_teiler = timingList(this, "CTeiler", numberTexts(CanTimingTeilerEntries));
  m_sjw = timingList(this, "CSJW", numberTexts(CanTimingSJWEntries));
  m_timing1 = timingList(this, "CTiming1", numberTexts(CanTimingTiming1Entries));
  m_timing2 = timingList(this, "CTiming2", numberTexts(CanTimingTiming2Entries));
  // The index is the field value here too: 0 stands for one sample and 1 for three.
  m_samples = timingList(this, "CSamples", {QStringLiteral("1"), QStringLiteral("3")});

  auto *form = new QFormLayout;
  form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
  form->addRow(tr("Frequenzteiler:"), m_teiler);
  form->addRow(tr("SJW:"), m_sjw);
  form->addRow(tr("Timing1:"), m_timing1);
  form->addRow(tr("Timing2:"), m_timing2);
  form->addRow(tr("Samples:"), m_samples);

  m_ok = new QPushButton(tr("&Ok"), this);
  m_ok->setObjectName(QStringLiteral("BtnOk"));
  m_ok->setDefault(true);
  m_abbrechen = new QPushButton(tr("&Abbrechen"), this);
  m_abbrechen->setObjectName(QStringLiteral("BtnAbbrechen"));
  m_ok->setMinimumWidth(90);
  m_abbrechen->setMinimumWidth(90);
  connect(m_ok, &QPushButton::clicked, this, &TCanTiming::BtnOkClick);
  connect(m_abbrechen, &QPushButton::clicked, this, &QDialog::reject);

  auto *buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(m_ok);
  buttons->addWidget(m_abbrechen);

  auto *layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addSpacing(8);
  layout->addLayout(buttons);
  // Ties the dialog to the size its contents ask for; the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TCanTiming::setFields(const CanTimingFields &fields) {
  m_fields = fields;
  selectEntry(m_teiler, fields.Teiler);
  selectEntry(m_sjw, fields.SJW);
  selectEntry(m_timing1, fields.Timing1);
  selectEntry(m_timing2, fields.Timing2);
  selectEntry(m_samples, fields.Samples);
}

bool TCanTiming::editPair(CanTimingPair &pair, const std::function<bool(TCanTiming &)> &show) {
  setFields(SplitCanTiming(pair));
  // An empty `show` falls back to the modal exec.
  const bool taken = show ? show(*this) : exec() == QDialog::Accepted;
  if (taken)
    pair = ComposeCanTiming(m_fields, pair);
  return taken;
}

void TCanTiming::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  // Centres the dialog anew each time it is shown. The frame geometry is used so that the title
  // bar counts too, and primaryScreen may return null.
  if (const QScreen *screen = QGuiApplication::primaryScreen()) {
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
}

// The fields must be copied before accept, because the caller reads them as soon as the dialog has
// closed.
void TCanTiming::BtnOkClick() {
  m_fields.Teiler = m_teiler->currentIndex();
  m_fields.SJW = m_sjw->currentIndex();
  m_fields.Timing1 = m_timing1->currentIndex();
  m_fields.Timing2 = m_timing2->currentIndex();
  m_fields.Samples = m_samples->currentIndex();
  accept();
}
