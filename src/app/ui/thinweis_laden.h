#pragma once

#include <QDialog>

class QCheckBox;
class QPushButton;

// Which controller's firmware to fetch (the firmware download). At most one box is checked;
// the marks stay from one use to the next. exec() gives Accepted for "&Ok".
class THinweisLaden : public QDialog {
  Q_OBJECT
public:
  enum class Kind { None = -1, Tableau = 0, Maschine = 1, Wettkampf = 2 };

  explicit THinweisLaden(QWidget *parent = nullptr);

  Kind checkedKind() const;
  void setCheckedKind(Kind kind);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  void showEvent(QShowEvent *event) override;

private:
  void uncheckAll();
  void boxToggled(QCheckBox *box, bool checked);

  QCheckBox *m_boxes[3];
  QPushButton *m_ok;
  QPushButton *m_cancel;
};
