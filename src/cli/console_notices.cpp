/*
 * Puts each notice on the given stream, prefixed with the program name and flushed at once; a
 * question is printed like a notice, followed by a line saying how it was answered, and returns
 * without reading any input.
 */
#include "cli/console_notices.h"

void ConsoleNotices::print(const QString &text) {
  std::fputs(qPrintable(QStringLiteral("tavrin-cli: %1\n").arg(text)), m_out);
  std::fflush(m_out);
}

void ConsoleNotices::showNotice(const QString &line1, const QString &line2) {
  // With an empty second line the dash is dropped too.
  print(line2.isEmpty() ? line1 : line1 + QStringLiteral(" – ") + line2);
}

void ConsoleNotices::showNoticeDetails(const QString &line1, const QString &line2, const QString &detail) {
  showNotice(line1, line2);
  if (!detail.isEmpty())
    print(detail);
}

Notices::Answer ConsoleNotices::askYesNo(const QString &line1, const QString &line2) {
  showNotice(line1, line2);
  print(tr("(ohne Rückfrage mit \"Nein\" beantwortet)"));
  return Answer::No;
}

Notices::Answer ConsoleNotices::askYesNoCancel(const QString &question) {
  print(question);
  print(tr("(ohne Rückfrage abgebrochen)"));
  return Answer::Cancel;
}
