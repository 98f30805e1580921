/*
 * Asks whether to end the program, with an optional second line about unsaved work. A Qt layout
 * places the controls, but the dialog's size is fixed from the size hint, so setUnsaved() has to
 * fix it anew whenever that line appears, changes or goes.
 */
#include "app/ui/tprogende.h"

#include "app/ui/dialog_placement.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TProgende::TProgende(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TProgende"));
  setWindowTitle(tr("Programm Ende"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::WindowStaysOnTopHint);
  setModal(true);

  m_text = new QLabel(tr("Programm wirklich beenden ?"), this);
  m_text->setObjectName(QStringLiteral("LHinweis"));
  m_text->setAlignment(Qt::AlignCenter);

  m_unsaved = new QLabel(this);
  m_unsaved->setObjectName(QStringLiteral("LUngespeichert"));
  m_unsaved->setAlignment(Qt::AlignCenter);
  m_unsaved->setWordWrap(true);
  // A hidden label takes no part in the layout, so the dialog starts without a gap for it.
  m_unsaved->hide();

  m_yes = new QPushButton(tr("&Ja"), this);
  m_yes->setObjectName(QStringLiteral("BtnJa"));
  m_yes->setDefault(true);
  m_no = new QPushButton(tr("&Nein"), this);
  m_no->setObjectName(QStringLiteral("BtnNein"));
  for (QPushButton *button : {m_yes, m_no})
    button->setMinimumSize(88, 28);
  connect(m_yes, &QPushButton::clicked, this, &QDialog::accept);
  connect(m_no, &QPushButton::clicked, this, &QDialog::reject);

  auto *buttons = new QHBoxLayout;
  buttons->setSpacing(16);
  buttons->addStretch();
  buttons->addWidget(m_yes);
  buttons->addWidget(m_no);
  buttons->addStretch();
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 22, 24, 16);
  layout->addWidget(m_text);
  layout->addWidget(m_unsaved);
  layout->addSpacing(16);
  layout->addLayout(buttons);
  setFixedSize(qMax(300, sizeHint().width()), sizeHint().height());
}

void TProgende::setUnsaved(const QString &text) {
  m_unsaved->setText(text);
  m_unsaved->setVisible(!text.isEmpty());
  // A word-wrapped label could otherwise settle on a narrow, tall shape. With 24 pixel margins on
  // both sides, 320 makes the dialog at least 368 wide; 0 lets it shrink back.
  m_unsaved->setMinimumWidth(text.isEmpty() ? 0 : 320);
  // Must come after the visibility and minimum width are set, as both enter the size hint.
  setFixedSize(qMax(300, sizeHint().width()), sizeHint().height());
  // Attaches the warning to the dialog itself for screen readers, since it stands in a separate
  // label.
  setAccessibleDescription(text);
}

void TProgende::showEvent(QShowEvent *event) {
  CentreOnParentWindow(this);
  QDialog::showEvent(event);
  m_yes->setFocus();
}
