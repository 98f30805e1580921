#pragma once

#include "bus/can_timing.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QPushButton;

// "CAN Bus Timing": the five SJA1000 fields of one timing pair. The caller fills the
// entries before showing it and composes its pair from them after "&Ok"; the connection
// panel and the options dialog each do so with their own working pair.
class TCanTiming : public QDialog {
  Q_OBJECT
public:
  explicit TCanTiming(QWidget *parent = nullptr);

  void setFields(const CanTimingFields &fields);
  // The entries as "&Ok" copied them (as filled when the dialog was cancelled).
  CanTimingFields fields() const { return m_fields; }

  // Split `pair`, show the dialog through `show` (default: modal exec) and, on "&Ok",
  // compose `pair` back. Returns whether the pair was taken over.
  bool editPair(CanTimingPair &pair, const std::function<bool(TCanTiming &)> &show = {});

protected:
  void showEvent(QShowEvent *event) override;

private:
  void BtnOkClick();

  QComboBox *m_teiler;
  QComboBox *m_sjw;
  QComboBox *m_timing1;
  QComboBox *m_timing2;
  QComboBox *m_samples;
  QPushButton *m_ok;
  QPushButton *m_abbrechen;
  CanTimingFields m_fields;
};
