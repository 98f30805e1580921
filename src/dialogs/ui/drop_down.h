#pragma once

class QWidget;

// Shows a popup window right below its host field, at least as wide as the field and as high
// as its form needs, kept on the host's screen.
void DropDownBelow(QWidget *popup, QWidget *host, int height);
