#pragma once

#include "mail/outgoing_mail.h"
#include "mail/smtp_client.h"

#include <QDialog>
#include <memory>

class MailSender;
class QTextDocument;
class QTreeWidget;
class Session;
class TEmailAdressen;
class MailReport;
namespace Ui {
class TEmailSenden;
}

// The mail composer: a formatted mail with attachments, sent through the mail server or handed
// to the desktop's mail program, printed through the mail form.
class TEmailSenden : public QDialog {
  Q_OBJECT
public:
  explicit TEmailSenden(Session &session, QWidget *parent = nullptr);
  ~TEmailSenden() override;

  // The main window's "eMail senden": a new mail, composed here or (EmailStandard not 0)
  // handed straight to the desktop's mail program.
  void openFromMainWindow();

  MailSendResult mailSendResult() const { return m_result; }
  bool sending() const;
  TEmailAdressen *addressBook();
  // The attachment tree, filled as its drop-down shows it.
  QTreeWidget *treeAuswahl();
  QTextDocument *document() const;
  // The editor's text as the mail form's "Text" (rich text, the whole document).
  QString mailTextHtml() const;

  // Handlers.
  void FormShow();
  void BtnSendenClick();
  void BtnAbbrechenClick();
  void BtnAnhangSuchenClick();
  void EEmailAnhangListeClick();
  void TreeAuswahlDblClick();
  void MLoeschenClick();
  void BtnAdresseListeClick();
  void BtnCCListeClick();
  void BtnBCCListeClick();
  void CBDirektClick(bool checked);
  void CBMapiClick(bool checked);
  void CFontApply();
  void CGroesseApply();
  void BtnSchriftfarbeClick();
  void BtnHintergrundfarbeClick();
  void BtnAbsatzfarbeClick();
  void BtnFettClick(bool on);
  void BtnKursivClick(bool on);
  void BtnUnterstrichenClick(bool on);
  void BtnEinzugGroesserClick();
  void BtnEinzugKleinerClick();
  void BtnEinfuegenClick();
  void BtnBildClick();
  void BtnOeffnenClick();
  void BtnSpeichernClick();
  void BtnFormularClick();
  void BtnDruckenClick();

  // Loads a mail text file into the editor: ".rvf" (any case) as the editor's own format,
  // anything else as RTF; false (editor left empty) when it cannot be read.
  bool loadMailText(const QString &path);
  // Turns the web address just before the caret into a link (after Tab, Enter, blank, "," ";").
  bool linkTypedAddress();

  void done(int result) override;

signals:
  // A text for the main window's status line.
  void mainStatus(const QString &text);

protected:
  void showEvent(QShowEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void takeFromBook(int field);
  void rebuildAttachmentField();
  void showCurrentFormat();
  void applyCharFormat(const class QTextCharFormat &format);
  void sendDirect();
  void sendViaMailProgram();
  void smtpEvent(SmtpEvent event);
  void smtpFinished(const SmtpOutcome &outcome);
  // After a send that did not go out: the composer stays open with the mail, ready to send again.
  void keepMailAfterFailure(const QString &status);
  void setStatus(const QString &text, bool alsoMain);
  QString insertImage(const class QImage &image);
  void fillTree();

  Ui::TEmailSenden *ui;
  Session &m_session;
  OutgoingMail &m_mail;
  MailSendResult m_result = MailSendResult::Nothing;
  bool m_shown = false;
  bool m_closeAllowed = true;
  QString m_failure; // why the last send failed, as a second notice line
  std::unique_ptr<QTextDocument> m_hiddenEditor;
  MailSender *m_sender;
  TEmailAdressen *m_book = nullptr;
  MailReport *m_report = nullptr;
  class QDialog *m_attachmentDropDown = nullptr;
  QTreeWidget *m_tree = nullptr;
  int m_imageCounter = 0;
};
