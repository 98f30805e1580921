#pragma once

class QWidget;

// Centres a dialog on the window of its parent, or on the screen when the parent is hidden.
void CentreOnParentWindow(QWidget *dialog);

// Shows a popup window right below its host field (above it when the screen has no room below),
// at least as wide as the field and as high as its form needs, kept on the host's screen.
void DropDownBelow(QWidget *popup, QWidget *host, int height);
