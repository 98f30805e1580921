#pragma once

#include <QProxyStyle>

// The desktop's style, with the overflow arrows of the menu bar and the tool bar drawn here. The
// style reads those two pictures from files whose format Qt does not know in advance, and to
// find it Qt loads every image plugin it has: about 2 ms of every start, for buttons that the
// fixed-size main window never shows.
class ProgramStyle : public QProxyStyle {
public:
  using QProxyStyle::QProxyStyle;
  QIcon standardIcon(StandardPixmap which, const QStyleOption *option = nullptr,
                     const QWidget *widget = nullptr) const override;
};
