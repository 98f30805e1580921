#pragma once

#include "app/can_bus_settings.h"

#include <QString>

// The open adapter's configuration and state: the stored settings it was opened with, and
// what the family reported for it.
struct TCanState : CanBusSettings {
  QString Name;   // what the family reports for the adapter
  QString Status; // result of the last open, shown in LStatus
};
