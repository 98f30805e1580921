/*
 * Moves one lane's four identifiers between the table's parallel arrays and a single array, in the
 * order TQ in, TQ out, WQ in, WQ out.
 */
#include "options/lane_table_editor.h"

LaneTableEditor::LaneFields LaneTableEditor::lane(int lane) const {
  // Index -1, a list without a selection, reads as four zeros, and storeLane ignores it.
  if (!valid(lane))
    return {};
  const auto i = size_t(lane);
  return {m_table.MessageTQIn[i], m_table.MessageTQOut[i], m_table.MessageWQIn[i], m_table.MessageWQOut[i]};
}

void LaneTableEditor::storeLane(int lane, const LaneFields &fields) {
  if (!valid(lane))
    return;
  const auto i = size_t(lane);
  m_table.MessageTQIn[i] = fields[0];
  m_table.MessageTQOut[i] = fields[1];
  m_table.MessageWQIn[i] = fields[2];
  m_table.MessageWQOut[i] = fields[3];
}

void LaneTableEditor::applyStandard(int pcUnit) {
  const LaneAddressTable standard = LaneAddressTable::standard(pcUnit);
  m_table.MessageTQIn = standard.MessageTQIn;
  m_table.MessageTQOut = standard.MessageTQOut;
  m_table.MessageWQIn = standard.MessageWQIn;
  m_table.MessageWQOut = standard.MessageWQOut;
}
