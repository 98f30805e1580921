#pragma once

#include "bus/adapter_backend.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <stdexcept>
#include <vector>

// An adapter family for tests: opens as told, accepts or refuses sends from a script, and hands out
// the frames queued in `incoming` exactly as reported (Length may exceed 8, all eight bytes copied),
// so the pump's own length rules are what the tests see.
class TestAdapter : public AdapterBackEnd {
public:
  explicit TestAdapter(QString name = QStringLiteral("test"), QStringList *calls = nullptr)
      : m_name(std::move(name)), m_calls(calls) {}

  bool openResult = true;
  QString openStatus = QStringLiteral("CAN Karte Ok !");
  bool loaded = false;
  std::deque<int> sendResults; // next send results; 1 when the script is empty
  bool throwOnNextSend = false;
  std::vector<BusMessage> sent; // accepted messages, in order
  int sendAttempts = 0;
  std::deque<BusMessage> incoming;
  QString nameSeenAtOpen = QStringLiteral("(not opened)");
  QString statusSeenAtOpen;
  bool setTimeStampModeOnOpen = false;

  bool open(TCanState &state, bool &timeStampMode) override {
    record(QStringLiteral("open"));
    nameSeenAtOpen = state.Name;
    statusSeenAtOpen = state.Status;
    loaded = true;
    if (setTimeStampModeOnOpen)
      timeStampMode = true;
    state.Status = openResult ? openStatus : QStringLiteral("CAN Karte nicht gefunden !");
    return openResult;
  }
  bool isLoaded() const override { return loaded; }
  void close() override {
    record(QStringLiteral("close"));
    loaded = false;
  }
  int send(const BusMessage &message) override {
    ++sendAttempts;
    if (throwOnNextSend) {
      throwOnNextSend = false;
      throw std::runtime_error("library fault");
    }
    int result = 1;
    if (!sendResults.empty()) {
      result = sendResults.front();
      sendResults.pop_front();
    }
    if (result == 1)
      sent.push_back(message);
    return result;
  }
  bool receive(BusMessage &into) override {
    if (incoming.empty())
      return false;
    const BusMessage &frame = incoming.front();
    into.Id = frame.Id;
    into.Length = frame.Length;
    into.Data = frame.Data;
    into.TimeStamp = frame.TimeStamp;
    incoming.pop_front();
    return true;
  }
  void shutdown() override { record(QStringLiteral("shutdown")); }
  void resetTimeStamp() override { record(QStringLiteral("resetTimeStamp")); }

private:
  void record(const QString &what) {
    if (m_calls)
      m_calls->append(m_name + QLatin1Char(' ') + what);
  }
  QString m_name;
  QStringList *m_calls;
};

inline BusMessage makeFrame(uint32_t id, uint8_t length, std::array<uint8_t, 8> data = {},
                            uint32_t stamp = 0) {
  BusMessage m;
  m.Id = id;
  m.Length = length;
  m.Data = data;
  m.TimeStamp = stamp;
  return m;
}
