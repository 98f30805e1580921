#include "app/ui/main_window.h"

TMain::TMain(QWidget *parent) : QMainWindow(parent) { setWindowTitle(QStringLiteral("Tavrin")); }
