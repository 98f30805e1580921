/*
 * Records each notice and question in `shown`, in order of appearance, and takes the replies from
 * lists the test fills beforehand; each reply is used up once given.
 */
#include "scripted_notices.h"

void ScriptedNotices::showNotice(const QString &line1, const QString &line2) {
  // A plain notice empties the details, while detailed ones add to them, so they pile up until the
  // next plain notice.
  details.clear();
  shown.append({"notice", line1, line2, {}});
}

void ScriptedNotices::showNoticeDetails(const QString &line1, const QString &line2, const QString &detail) {
  details.append(detail);
  shown.append({"details", line1, line2, detail});
}

Notices::Answer ScriptedNotices::askYesNo(const QString &line1, const QString &line2) {
  shown.append({"yesno", line1, line2, {}});
  return answers.isEmpty() ? Answer::No : answers.takeFirst();
}

Notices::Answer ScriptedNotices::askYesNoCancel(const QString &question) {
  shown.append({"multi", question, {}, {}});
  // Draws on the same list as askYesNo(), so a test must script both kinds in the order asked.
  return answers.isEmpty() ? Answer::Cancel : answers.takeFirst();
}

Notices::FirmwareChoice ScriptedNotices::askFirmwareKind() {
  shown.append({"firmware", {}, {}, {}});
  return firmwareChoices.isEmpty() ? FirmwareChoice{} : firmwareChoices.takeFirst();
}

bool ScriptedNotices::confirmExit(const QString &unsaved) {
  shown.append({"exit", "Programm wirklich beenden ?", unsaved, {}});
  return exitAnswers.isEmpty() ? false : exitAnswers.takeFirst();
}

QString ScriptedNotices::lastText() const {
  if (shown.isEmpty())
    return {};
  // Questions count too; one without a second line ends in a newline.
  return shown.last().line1 + "\n" + shown.last().line2;
}
