#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

// One TCP connection as the time query needs it. The program's own lives in the network module
// (lib/tavrin, loaded at the first query), so that start-up does not load Qt Network.
class TcpStream {
public:
  struct Handlers {
    std::function<void()> connected;
    std::function<void(const QByteArray &)> received;
    // The peer closed the connection; everything it sent has been passed to `received` first.
    std::function<void()> closed;
    // Host not found, connection refused or broken.
    std::function<void()> failed;
  };

  virtual ~TcpStream() = default;
  virtual void setHandlers(Handlers handlers) = 0;
  virtual void connectTo(const QString &host, quint16 port) = 0;
  // Drops the connection, if any, without calling a handler.
  virtual void abort() = 0;
};

inline constexpr char TcpStreamModuleFile[] = "libtavrin_network.so";
inline constexpr char TcpStreamModuleEntry[] = "tavrin_tcp_stream_1";
