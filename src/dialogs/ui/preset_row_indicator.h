#pragma once

#include <QColor>
#include <QHeaderView>

// The narrow column left of the preset rows: per row a header cell with all four borders and
// no text, in the colour of StyleHeaderSel for a selected row and of StyleHeader otherwise.
class PresetRowIndicator : public QHeaderView {
  Q_OBJECT
public:
  static constexpr int Width = 20;
  static inline const QColor StyleHeader{111, 123, 145};
  static inline const QColor StyleHeaderSel{92, 103, 118};

  explicit PresetRowIndicator(QWidget *parent = nullptr);

  QSize sizeHint() const override;
  // The cell of a row inside its section: 2 pixels in from the left and right, 1 from top
  // and bottom.
  static QRect cellRect(const QRect &section);

protected:
  void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
};
