#pragma once

#include "app/settings.h"

#include <cstdint>

// The lane 1..16 whose scoreboard identifier (to or from the PC) equals `id`, the lowest lane first;
// 0 when none matches. Competition and machine identifiers are not searched.
int FindLane(const LaneAddressTable &table, uint32_t id);
