#include "app/ui/dialog_notices.h"

#include "app/ui/thinweis.h"
#include "app/ui/thinweis_ja.h"
#include "app/ui/thinweis_laden.h"
#include "app/ui/thinweis_multi.h"
#include "app/ui/tprogende.h"

static_assert(int(Notices::FirmwareKind::None) == int(THinweisLaden::Kind::None) &&
              int(Notices::FirmwareKind::Tableau) == int(THinweisLaden::Kind::Tableau) &&
              int(Notices::FirmwareKind::Maschine) == int(THinweisLaden::Kind::Maschine) &&
              int(Notices::FirmwareKind::Wettkampf) == int(THinweisLaden::Kind::Wettkampf));

DialogNotices::DialogNotices(QWidget *parent) {
  // Created in the order of the program's start-up.
  m_progende = new TProgende(parent);
  m_hinweisMulti = new THinweisMulti(parent);
  m_hinweis = new THinweis(parent);
  m_hinweisJa = new THinweisJa(parent);
  m_hinweisLaden = new THinweisLaden(parent);
}

DialogNotices::~DialogNotices() {
  delete m_hinweisLaden.data();
  delete m_hinweisJa.data();
  delete m_hinweis.data();
  delete m_hinweisMulti.data();
  delete m_progende.data();
}

void DialogNotices::showHinweis(const QString &line1, const QString &line2) {
  if (!m_hinweis)
    return;
  m_hinweis->setLines(line1, line2);
  // Each notice opens folded; the details button shows whether there is more to read.
  m_hinweis->setDetailsShown(false);
  // A notice raised under an open one (window timers keep running) only updates its text.
  if (m_hinweis->isVisible())
    return;
  m_hinweis->exec();
}

void DialogNotices::showNotice(const QString &line1, const QString &line2) {
  if (m_hinweis)
    m_hinweis->clearDetails();
  showHinweis(line1, line2);
}

void DialogNotices::showNoticeDetails(const QString &line1, const QString &line2, const QString &detail) {
  if (m_hinweis)
    m_hinweis->appendDetail(detail);
  showHinweis(line1, line2);
}

Notices::Answer DialogNotices::askYesNo(const QString &line1, const QString &line2) {
  // One dialog cannot hold two questions; a nested one is answered No.
  if (!m_hinweisJa || m_hinweisJa->isVisible())
    return Answer::No;
  return m_hinweisJa->ask(line1, line2) ? Answer::Yes : Answer::No;
}

Notices::Answer DialogNotices::askYesNoCancel(const QString &question) {
  if (!m_hinweisMulti || m_hinweisMulti->isVisible())
    return Answer::Cancel;
  m_hinweisMulti->setQuestion(question);
  switch (m_hinweisMulti->exec()) {
  case THinweisMulti::Yes:
    return Answer::Yes;
  case THinweisMulti::No:
    return Answer::No;
  default:
    return Answer::Cancel;
  }
}

Notices::FirmwareChoice DialogNotices::askFirmwareKind() {
  if (!m_hinweisLaden || m_hinweisLaden->isVisible())
    return {};
  FirmwareChoice choice;
  choice.ok = m_hinweisLaden->exec() == QDialog::Accepted;
  choice.kind = static_cast<FirmwareKind>(static_cast<int>(m_hinweisLaden->checkedKind()));
  return choice;
}

bool DialogNotices::confirmExit() {
  if (!m_progende || m_progende->isVisible())
    return false;
  return m_progende->exec() == QDialog::Accepted;
}
