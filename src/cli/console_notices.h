#pragma once

#include "app/notices.h"

#include <QCoreApplication>
#include <cstdio>

// Notices of the headless twin: written to standard error; every question is answered
// with the cautious choice (No, Cancel), since no one is there to answer it.
class ConsoleNotices : public Notices {
  Q_DECLARE_TR_FUNCTIONS(ConsoleNotices)

public:
  explicit ConsoleNotices(std::FILE *out = stderr) : m_out(out) {}

  void showNotice(const QString &line1, const QString &line2) override;
  void showNoticeDetails(const QString &line1, const QString &line2, const QString &detail) override;
  Answer askYesNo(const QString &line1, const QString &line2) override;
  Answer askYesNoCancel(const QString &question) override;
  FirmwareChoice askFirmwareKind() override { return {}; }
  bool confirmExit(const QString &) override { return true; }

private:
  void print(const QString &text);
  std::FILE *m_out;
};
