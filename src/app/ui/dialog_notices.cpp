/*
 * Shows the notices and questions by running one kept dialog per kind and turning its result into
 * an answer. Each call fetches its dialog through an accessor that makes it on first use and gives
 * null once the parent is gone; the questions then answer No, Cancel, an empty choice or no exit.
 * A second call while the dialog is open differs by kind: a notice refreshes its text, a question
 * is refused.
 */
#include "app/ui/dialog_notices.h"

#include "app/ui/thinweis.h"
#include "app/ui/thinweis_ja.h"
#include "app/ui/thinweis_laden.h"
#include "app/ui/thinweis_multi.h"
#include "app/ui/tprogende.h"

// askFirmwareKind casts between the two enums by number, so they must agree.
static_assert(int(Notices::FirmwareKind::None) == int(THinweisLaden::Kind::None) &&
              int(Notices::FirmwareKind::Tableau) == int(THinweisLaden::Kind::Tableau) &&
              int(Notices::FirmwareKind::Maschine) == int(THinweisLaden::Kind::Maschine) &&
              int(Notices::FirmwareKind::Wettkampf) == int(THinweisLaden::Kind::Wettkampf));

// m_hadParent tells a window that has gone from one never given, since m_parent is null in both
// cases.
DialogNotices::DialogNotices(QWidget *parent) : m_parent(parent), m_hadParent(parent != nullptr) {}

void DialogNotices::setParentWindow(QWidget *parent) {
  m_parent = parent;
  m_hadParent = parent != nullptr;
}

DialogNotices::~DialogNotices() {
  // Dialogs already deleted with their parent read as null here, and deleting null does nothing.
  delete m_hinweisLaden.data();
  delete m_hinweisJa.data();
  delete m_hinweis.data();
  delete m_hinweisMulti.data();
  delete m_progende.data();
}

void DialogNotices::showHinweis(const QString &line1, const QString &line2) {
  if (!hinweis())
    return;
  hinweis()->setLines(line1, line2);
  // Each notice opens folded; the details button shows whether there is more to read.
  hinweis()->setDetailsShown(false);
  // A notice raised under an open one (window timers keep running) only updates its text.
  if (hinweis()->isVisible())
    return;
  hinweis()->exec();
}

void DialogNotices::showNotice(const QString &line1, const QString &line2) {
  if (hinweis())
    hinweis()->clearDetails();
  showHinweis(line1, line2);
}

void DialogNotices::showNoticeDetails(const QString &line1, const QString &line2, const QString &detail) {
  // Details pile up over calls until showNotice clears them.
  if (hinweis())
    hinweis()->appendDetail(detail);
  showHinweis(line1, line2);
}

Notices::Answer DialogNotices::askYesNo(const QString &line1, const QString &line2) {
  // One dialog cannot hold two questions; a nested one is answered No.
  if (!hinweisJa() || hinweisJa()->isVisible())
    return Answer::No;
  return hinweisJa()->ask(line1, line2) ? Answer::Yes : Answer::No;
}

Notices::Answer DialogNotices::askYesNoCancel(const QString &question) {
  if (!hinweisMulti() || hinweisMulti()->isVisible())
    return Answer::Cancel;
  hinweisMulti()->setQuestion(question);
  switch (hinweisMulti()->exec()) {
  case THinweisMulti::Yes:
    return Answer::Yes;
  case THinweisMulti::No:
    return Answer::No;
  default:
    return Answer::Cancel;
  }
}

Notices::FirmwareChoice DialogNotices::askFirmwareKind() {
  if (!hinweisLaden() || hinweisLaden()->isVisible())
    return {};
  FirmwareChoice choice;
  choice.ok = hinweisLaden()->exec() == QDialog::Accepted;
  // The kind is read after a cancelled dialog too, so callers look at ok first.
  choice.kind = static_cast<FirmwareKind>(static_cast<int>(hinweisLaden()->checkedKind()));
  return choice;
}

bool DialogNotices::confirmExit(const QString &unsaved) {
  if (!progende() || progende()->isVisible())
    return false;
  progende()->setUnsaved(unsaved);
  return progende()->exec() == QDialog::Accepted;
}
