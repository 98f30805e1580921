#include "protocol/test_panel_model.h"

#include <algorithm>

TestPanelModel::TestPanelModel(QObject *parent) : QObject(parent) {}

void TestPanelModel::appendLine(QString text) {
  if (text.size() > MemoLimit)
    text.truncate(MemoLimit);
  // One event, one line: a line break inside reported text would split it.
  const char16_t *begin = reinterpret_cast<const char16_t *>(text.constData());
  const char16_t *end = begin + text.size();
  if (std::find_if(begin, end, [](char16_t c) { return c == u'\n' || c == u'\r'; }) != end)
    text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
  m_length += int(text.size()) + (m_lines.empty() ? 0 : 1);
  m_lines.push_back(std::move(text));
  while (m_length > MemoLimit && m_lines.size() > 1) {
    m_length -= int(m_lines.front().size()) + 1;
    m_lines.pop_front();
  }
  changed(Memo);
}

void TestPanelModel::clearMemo() {
  m_lines.clear();
  m_length = 0;
  changed(Memo);
}

QString TestPanelModel::memoText() const {
  QString text;
  text.reserve(m_length);
  for (size_t i = 0; i < m_lines.size(); ++i) {
    if (i > 0)
      text += QLatin1Char('\n');
    text += m_lines[i];
  }
  return text;
}

void TestPanelModel::ShowSwitches(const QString &positions) {
  for (int n = 0; n < SwitchCount; ++n)
    m_switches[size_t(n)] = n < positions.size() && positions[n] == QLatin1Char('1');
  changed(Switches);
}

void TestPanelModel::showSwitchWord(uint16_t word) {
  for (int n = 0; n < SwitchCount; ++n)
    m_switches[size_t(n)] = (word >> (SwitchCount - 1 - n) & 1u) != 0;
  changed(Switches);
}

void TestPanelModel::setAllSwitchesOff() {
  m_switches.fill(false);
  changed(Switches);
}

void TestPanelModel::showSubPanels(bool tableau, bool maschine, bool wettkst) {
  m_tableauShown = tableau;
  m_maschineShown = maschine;
  m_wettkstShown = wettkst;
  changed(SubPanels);
}

void TestPanelModel::setTableau(const TableauStatus &status) {
  m_tableau = status;
  changed(Status);
}

void TestPanelModel::setMachine(const MachineStatus &status) {
  m_machine = status;
  changed(Status);
}

void TestPanelModel::setCompetition(const CompetitionStatus &status) {
  m_competition = status;
  changed(Status);
}

void TestPanelModel::beginUpdate() { ++m_updateDepth; }

void TestPanelModel::endUpdate() {
  if (m_updateDepth == 0 || --m_updateDepth > 0)
    return;
  const int pending = m_pending;
  m_pending = 0;
  if (pending & SubPanels)
    emit subPanelsChanged();
  if (pending & Switches)
    emit switchesChanged();
  if (pending & Status)
    emit statusChanged();
  if (pending & Memo)
    emit memoChanged();
}

void TestPanelModel::changed(int what) {
  if (m_updateDepth > 0) {
    m_pending |= what;
    return;
  }
  switch (what) {
  case Memo:
    emit memoChanged();
    break;
  case Switches:
    emit switchesChanged();
    break;
  case SubPanels:
    emit subPanelsChanged();
    break;
  default:
    emit statusChanged();
  }
}
