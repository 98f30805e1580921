#pragma once

#include "app/notices.h"

#include "app/ui/thinweis.h"
#include "app/ui/thinweis_ja.h"
#include "app/ui/thinweis_laden.h"
#include "app/ui/thinweis_multi.h"
#include "app/ui/tprogende.h"

#include <QPointer>

class QWidget;

// The notices and questions as the user sees them: each dialog is created once, with the main
// window as parent, and shown modal and centred on it at every call.
class DialogNotices : public Notices {
public:
  explicit DialogNotices(QWidget *parent);
  ~DialogNotices() override;
  DialogNotices(const DialogNotices &) = delete;
  DialogNotices &operator=(const DialogNotices &) = delete;

  void showNotice(const QString &line1, const QString &line2) override;
  void showNoticeDetails(const QString &line1, const QString &line2, const QString &detail) override;
  Answer askYesNo(const QString &line1, const QString &line2) override;
  Answer askYesNoCancel(const QString &question) override;
  FirmwareChoice askFirmwareKind() override;
  bool confirmExit() override;

  THinweis *hinweis() const { return m_hinweis; }
  THinweisJa *hinweisJa() const { return m_hinweisJa; }
  THinweisMulti *hinweisMulti() const { return m_hinweisMulti; }
  THinweisLaden *hinweisLaden() const { return m_hinweisLaden; }
  TProgende *progende() const { return m_progende; }

private:
  void showHinweis(const QString &line1, const QString &line2);

  // The parent deletes the dialogs when it goes first.
  QPointer<TProgende> m_progende;
  QPointer<THinweisMulti> m_hinweisMulti;
  QPointer<THinweis> m_hinweis;
  QPointer<THinweisJa> m_hinweisJa;
  QPointer<THinweisLaden> m_hinweisLaden;
};
