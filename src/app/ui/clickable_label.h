#pragma once

#include <QLabel>

// A label that reports clicks and the mouse entering or leaving it (the eye images).
class ClickableLabel : public QLabel {
  Q_OBJECT
public:
  using QLabel::QLabel;

signals:
  void clicked();
  void entered();
  void left();

protected:
  void mousePressEvent(QMouseEvent *event) override;
  void enterEvent(QEnterEvent *event) override;
  void leaveEvent(QEvent *event) override;
};
