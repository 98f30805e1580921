#pragma once

#include "canlink.h"
#include "socketcand_lines.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The server end of socketcand's raw mode over one bus device, for `tavrin-cli serve`. One
// thread, one poll() loop: every client in raw mode sees every frame of the bus; a client's
// frames go to the bus and, once the bus took them, to the other clients. Everything is bounded:
// clients, message length, output queued for a slow client (that client is dropped, never the
// bus), frames waiting for the bus, bad messages (answered with "< error ... >", then the
// connection is closed), and the time a client may take to greet.
class SocketcandServer {
public:
  static constexpr std::size_t kMaxClients = 16;
  static constexpr std::size_t kMaxQueuedBytes = 1024 * 1024;
  static constexpr std::size_t kMaxPendingFrames = 4096;
  static constexpr int kMaxBadMessages = 8;
  static constexpr int kHandshakeTimeoutMs = 30000;

  // Takes over `listenFd` (bound and listening, non-blocking) and uses `device`, which must
  // outlive the server. `log` gets one line (in the program's language) per event worth telling the
  // technician.
  SocketcandServer(canlink::Device &device, int listenFd, std::string channel,
                   std::function<void(const std::string &)> log);
  ~SocketcandServer();
  SocketcandServer(const SocketcandServer &) = delete;
  SocketcandServer &operator=(const SocketcandServer &) = delete;

  // Runs until stop() is called from a signal handler (through the wake descriptor) or the bus
  // device is lost. Returns false when the device was lost.
  bool run();
  // A descriptor to write one byte into to end run() (safe from a signal handler).
  int stopDescriptor() const { return m_stopPipe[1]; }

  std::size_t clientCount() const { return m_clients.size(); }
  uint64_t framesFromBus() const { return m_fromBus; }
  uint64_t framesToBus() const { return m_toBus; }

private:
  struct Client;
  void accept();
  void readClient(Client &client);
  void handle(Client &client, const canlink::SocketcandItem &item);
  void reply(Client &client, const std::string &message);
  bool flush(Client &client);
  void drop(Client &client, const std::string &why);
  void toClients(const canlink::Frame &frame, const Client *except);
  void pumpBus();
  void removeDropped();
  int pollTimeoutMs() const;

  canlink::Device &m_device;
  int m_listen;
  std::string m_channel;
  std::function<void(const std::string &)> m_log;
  int m_stopPipe[2] = {-1, -1};
  std::vector<std::unique_ptr<Client>> m_clients;
  struct Pending {
    canlink::Frame frame;
    uint64_t client; // the sender's number, which does not get it back
  };
  std::deque<Pending> m_pending;
  uint64_t m_nextClient = 1;
  uint64_t m_fromBus = 0;
  uint64_t m_toBus = 0;
  bool m_lost = false;
};
