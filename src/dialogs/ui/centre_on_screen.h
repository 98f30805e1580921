#pragma once

class QWidget;

// The settings dialogs open in the middle of the screen the program runs on.
void CentreOnScreen(QWidget *dialog);
