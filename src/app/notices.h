#pragma once

#include <QString>
#include <QStringList>

// Every modal notice and question of the program goes through this service, so that
// tests can answer them from a script. The real one shows THinweis, THinweisJa,
// THinweisMulti, THinweisLaden and TProgende.
class Notices {
public:
  enum class Answer { Ok, Yes, No, Cancel };

  // THinweisLaden: which controller's firmware to fetch.
  enum class FirmwareKind { None = -1, Tableau = 0, Maschine = 1, Wettkampf = 2 };
  struct FirmwareChoice {
    bool ok = false;
    FirmwareKind kind = FirmwareKind::None;
  };

  virtual ~Notices() = default;

  // ShowNotice: empties the details, shows two lines in THinweis.
  virtual void showNotice(const QString &line1, const QString &line2) = 0;
  // ShowNoticeDetails: as ShowNotice, but appends `detail` to the details kept since the
  // last ShowNotice.
  virtual void showNoticeDetails(const QString &line1, const QString &line2, const QString &detail) = 0;
  // AskYesNo (THinweisJa): Yes or No; closing the window is No.
  virtual Answer askYesNo(const QString &line1, const QString &line2) = 0;
  // THinweisMulti with the caller's question: Yes, No or Cancel.
  virtual Answer askYesNoCancel(const QString &question) = 0;
  // THinweisLaden.
  virtual FirmwareChoice askFirmwareKind() = 0;
  // TProgende: "Programm wirklich beenden ?" — true for "&Ja". `unsaved` names what the exit
  // would lose (empty: nothing), shown under the question.
  virtual bool confirmExit(const QString &unsaved = QString()) = 0;
};

// The details memo of THinweis with `detail` appended as one more line. The memo holds at most
// `maxChars` characters; the oldest lines give way so the newest detail stays readable.
QStringList AppendDetailLine(const QStringList &memo, const QString &detail, int maxChars = 1000);
