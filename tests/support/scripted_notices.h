#pragma once

#include "app/notices.h"

#include <QList>
#include <QStringList>

// Notices for tests: records every notice and answers questions from a script.
// An unscripted question answers No/Cancel (the safe choice) and is recorded.
class ScriptedNotices : public Notices {
public:
  struct Shown {
    QString kind; // "notice", "details", "yesno", "multi", "firmware", "exit"
    QString line1;
    QString line2;
    QString detail;
  };

  QList<Answer> answers;                 // next answers of askYesNo / askYesNoCancel
  QList<FirmwareChoice> firmwareChoices; // next answers of askFirmwareKind
  QList<bool> exitAnswers;               // next answers of confirmExit
  QList<Shown> shown;
  QStringList details; // details memo as THinweis would hold it

  void showNotice(const QString &line1, const QString &line2) override;
  void showNoticeDetails(const QString &line1, const QString &line2, const QString &detail) override;
  Answer askYesNo(const QString &line1, const QString &line2) override;
  Answer askYesNoCancel(const QString &question) override;
  FirmwareChoice askFirmwareKind() override;
  bool confirmExit(const QString &unsaved) override;

  // The last notice's two lines joined by a newline, or empty.
  QString lastText() const;
};
