#pragma once

class QWidget;

// Centres a dialog on the window of its parent, or on the screen when the parent is hidden.
void CentreOnParentWindow(QWidget *dialog);
