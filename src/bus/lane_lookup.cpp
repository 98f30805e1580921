/*
 * Scans both scoreboard identifier columns together; index 0 is lane 1.
 */
#include "bus/lane_lookup.h"

int FindLane(const LaneAddressTable &table, uint32_t id) {
  for (int lane = 0; lane < 16; ++lane) {
    if (table.MessageTQIn[lane] == id || table.MessageTQOut[lane] == id)
      return lane + 1;
  }
  return 0;
}
