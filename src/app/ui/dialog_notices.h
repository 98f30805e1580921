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
  // The window the dialogs belong to, centre on and stay above; set before the first notice.
  void setParentWindow(QWidget *parent);
  ~DialogNotices() override;
  DialogNotices(const DialogNotices &) = delete;
  DialogNotices &operator=(const DialogNotices &) = delete;

  void showNotice(const QString &line1, const QString &line2) override;
  void showNoticeDetails(const QString &line1, const QString &line2, const QString &detail) override;
  Answer askYesNo(const QString &line1, const QString &line2) override;
  Answer askYesNoCancel(const QString &question) override;
  FirmwareChoice askFirmwareKind() override;
  bool confirmExit(const QString &unsaved = QString()) override;

  THinweis *hinweis() { return made(m_hinweis); }
  THinweisJa *hinweisJa() { return made(m_hinweisJa); }
  THinweisMulti *hinweisMulti() { return made(m_hinweisMulti); }
  THinweisLaden *hinweisLaden() { return made(m_hinweisLaden); }
  TProgende *progende() { return made(m_progende); }

private:
  void showHinweis(const QString &line1, const QString &line2);

  // Each dialog is made at its first use, which keeps the start-up quick, and then kept; once
  // the parent has gone (and deleted it with itself) there is none.
  template <typename D> D *made(QPointer<D> &dialog) {
    if (!dialog && !(m_hadParent && !m_parent))
      dialog = new D(m_parent);
    return dialog;
  }

  QPointer<QWidget> m_parent;
  bool m_hadParent = false;
  QPointer<TProgende> m_progende;
  QPointer<THinweisMulti> m_hinweisMulti;
  QPointer<THinweis> m_hinweis;
  QPointer<THinweisJa> m_hinweisJa;
  QPointer<THinweisLaden> m_hinweisLaden;
};
