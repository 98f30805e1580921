#include "protocol/test_panel_model.h"

#include <cstring>

namespace {
// Whether a character below 0x0E (CR) occurs: four characters per step, since a busy controller
// sends hundreds of lines a tick. Besides CR and LF this finds the rare tab or form feed too,
// which only costs a replace() that changes nothing.
bool hasControlBelowCR(const QString &text) {
  constexpr uint64_t Ones = 0x0001000100010001u;
  constexpr uint64_t Highs = 0x8000800080008000u;
  const QChar *chars = text.constData();
  const qsizetype size = text.size();
  uint64_t found = 0;
  qsizetype i = 0;
  for (; i + 4 <= size; i += 4) {
    uint64_t four;
    std::memcpy(&four, chars + i, sizeof four);
    found |= (four - 0x0E * Ones) & ~four & Highs; // a lane below 0x0E borrows into its top bit
  }
  for (; i < size; ++i)
    found |= chars[i].unicode() < 0x0E ? 1 : 0;
  return found != 0;
}
} // namespace

TestPanelModel::TestPanelModel(QObject *parent) : QObject(parent), m_ring(RingSize) {}

void TestPanelModel::appendLine(QString text) {
  if (text.size() > MemoLimit)
    text.truncate(MemoLimit);
  // One event, one line: a line break inside reported text would split it.
  if (hasControlBelowCR(text))
    text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
  m_length += int(text.size()) + (m_first == m_end ? 0 : 1);
  // The slot's earlier line, long dropped, is released here.
  m_ring[m_end++ & RingMask] = std::move(text);
  while (m_length > MemoLimit && m_end - m_first > 1)
    m_length -= int(m_ring[m_first++ & RingMask].size()) + 1;
  changed(Memo);
}

void TestPanelModel::clearMemo() {
  for (QString &slot : m_ring)
    slot = QString();
  m_first = m_end;
  m_length = 0;
  changed(Memo);
}

QStringList TestPanelModel::lines() const {
  QStringList all;
  all.reserve(lineCount());
  for (int i = 0; i < lineCount(); ++i)
    all << line(i);
  return all;
}

QString TestPanelModel::memoText() const {
  QString text;
  text.reserve(m_length);
  for (int i = 0; i < lineCount(); ++i) {
    if (i > 0)
      text += QLatin1Char('\n');
    text += line(i);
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

void TestPanelModel::setTableau(TableauStatus status) {
  m_tableau = std::move(status);
  changed(Status);
}

void TestPanelModel::setMachine(MachineStatus status) {
  m_machine = std::move(status);
  changed(Status);
}

void TestPanelModel::setCompetition(CompetitionStatus status) {
  m_competition = std::move(status);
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
