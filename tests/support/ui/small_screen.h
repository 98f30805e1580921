#pragma once

// The smallest screen the program is made for, 1366 × 768 pixels at 96 dpi, as the offscreen
// platform's only screen; and the check that a window fits it.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QStandardPaths>
#include <QWidget>

inline constexpr QSize SmallScreen(1366, 768);
// A desktop's panel takes some of the height.
inline constexpr int PanelHeight = 40;

// Call before the QApplication is made.
inline void UseSmallScreen() {
  const QString config = QDir(QDir::tempPath()).filePath(QStringLiteral("tavrin_screen_1366x768.json"));
  QFile file(config);
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    file.write(QStringLiteral(R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": %1, "height": %2,
                                  "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                   .arg(SmallScreen.width())
                   .arg(SmallScreen.height())
                   .toUtf8());
  file.close();
  qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
}

// Empty when `window`, shown, lies on the screen with room for a panel, and its layout would let
// it be made that small; otherwise what does not fit.
inline QString WindowFitsSmallScreen(QWidget *window) {
  const QRect usable(QPoint(0, 0), SmallScreen - QSize(0, PanelHeight));
  const QRect frame = window->frameGeometry();
  const QSize frameExtra = frame.size() - window->size();
  const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize()) + frameExtra;
  QStringList faults;
  if (frame.width() > usable.width() || frame.height() > usable.height())
    faults << QStringLiteral("%1 × %2 with its frame").arg(frame.width()).arg(frame.height());
  else if (!usable.contains(frame))
    faults << QStringLiteral("placed at %1, %2").arg(frame.x()).arg(frame.y());
  if (least.width() > usable.width() || least.height() > usable.height())
    faults << QStringLiteral("at least %1 × %2").arg(least.width()).arg(least.height());
  return faults.isEmpty() ? QString() : window->objectName() + QStringLiteral(": ") + faults.join(", ");
}
