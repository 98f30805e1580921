#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

// The notice (ShowNotice, ShowNoticeDetails): two lines, "&Ok", and a details memo that the
// small details button folds out below.
class THinweis : public QDialog {
  Q_OBJECT
public:
  explicit THinweis(QWidget *parent = nullptr);

  void setLines(const QString &line1, const QString &line2);
  void clearDetails();
  // One more line in the details memo; earlier lines stay until clearDetails().
  void appendDetail(const QString &detail);
  QStringList details() const { return m_details; }

  bool detailsShown() const { return m_detailsShown; }
  void setDetailsShown(bool shown);
  void BtnDetailsClick();

protected:
  void showEvent(QShowEvent *event) override;
  void changeEvent(QEvent *event) override;

private:
  void layoutControls();

  QLabel *m_line1;
  QLabel *m_line2;
  QPlainTextEdit *m_memo;
  QPushButton *m_ok;
  QToolButton *m_detailsButton;
  QStringList m_details;
  bool m_detailsShown = false;
};
