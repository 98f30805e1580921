// IXXAT VCI V2 in place of the vendor's library, on a canlink bus device.
//
// One board at a time (handle 0) with one CAN controller (0). The device is opened when the
// board is looked for (so a missing adapter shows as "board not found") and again with the
// real bit rate by VCI_InitCan. Nothing runs in the background: every call first moves
// waiting frames between the device and the queues, so a frame never waits longer than the
// program's next call and none is lost between the device and the receive queue (a full
// queue leaves the rest in the device).

#include "bus_device_abi.h"
#include "can_library.h"
#include "vci2_abi.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <map>
#include <optional>
#include <vector>

// canlib declares this name and the library fills it in: the SocketCAN interface can0.
const char *const canlib::kDefaultBusDevice = "socketcan:can0";

namespace {

using canlink::Frame;
using canlink::SendResult;

constexpr uint16_t kBoardHandle = 0;
constexpr uint16_t kMaxQueueSize = 32768;
constexpr uint8_t kProbeBtr0 = 0x00, kProbeBtr1 = 0x1C; // any valid rate: only the presence counts

// Doubles as the test for supported board types: nullptr means that the type is not known here,
// and the callers turn that into their own error.
const char *boardName(uint16_t type) {
  switch (type) {
  case 3:
    return "IXXAT PCMCIA-Karte (VCI V2)";
  case 15:
    return "IXXAT USB-to-CAN (VCI V2)";
  default:
    return nullptr;
  }
}

// One type for both directions: `transmit` decides whether `waiting` or `received` is in use, and
// `size` limits that one. Filters matter only for receive queues.
struct Queue {
  bool transmit = false;
  uint16_t size = 0;
  uint16_t resolution = 1; // microseconds per time-stamp tick
  struct Filter {
    uint32_t id, mask;
  };
  std::vector<Filter> filters;
  std::deque<Vci2RxObject> received;
  std::deque<Frame> waiting; // transmit queue: frames the device could not take yet

  // Only bits set in the mask are compared: id 0x120 with mask 0x7F0 takes 0x120 to 0x12F, and
  // mask 0 takes every identifier. A queue without filters takes nothing, so a new receive queue
  // stays empty until VCI_AssignRxQueObj adds one.
  bool accepts(uint32_t id) const {
    return std::any_of(filters.begin(), filters.end(),
                       [id](const Filter &f) { return (id & f.mask) == (f.id & f.mask); });
  }
};

// Exists from VCI_PrepareBoard to VCI_CancelBoard. `port` is null until VCI_InitCan succeeds, and
// `started` is true only while there is a port: whatever drops the port clears `started` first.
struct Board {
  uint16_t type = 0;
  std::unique_ptr<canlib::Port> port;
  bool started = false;
  std::map<uint16_t, Queue> queues;
  // Only counts up, also across VCI_ResetBoard, so a handle from before the reset never hits a
  // newer queue.
  uint16_t nextQueue = 1;
  // Zero point of the receive time stamps, in microseconds; VCI_ResetTimeStamp moves it.
  uint64_t timeBase = canlib::nowMicros();
};

struct Library {
  // The bus must outlive our devices, also at process exit: construct it first.
  Library() { canlink::VirtualBus::instance(); }
  std::unique_ptr<canlib::Port> probe; // opened while the board is looked for
  std::optional<Board> board;
};

Library &lib() {
  static Library library;
  return library;
}

// Gives nullptr both for a wrong handle and when no board is prepared, so one check in the caller
// covers the two.
Board *board(uint16_t handle) {
  if (handle != kBoardHandle || !lib().board)
    return nullptr;
  return &*lib().board;
}

// The pointer stays valid while other queues are added, as a map does not move its entries; it
// ends when the queues are cleared or the board is cancelled.
Queue *queue(Board &b, uint16_t handle) {
  const auto it = b.queues.find(handle);
  return it == b.queues.end() ? nullptr : &it->second;
}

bool probe() {
  std::string error;
  // An open probe is kept and answers later searches without opening again. A failed one stays
  // null, so the next call tries anew and finds an adapter plugged in meanwhile.
  if (!lib().probe)
    lib().probe = canlib::Port::open(kProbeBtr0, kProbeBtr1, error);
  return lib().probe != nullptr;
}

// Hands waiting frames to the device, then takes received frames into the receive queues.
void pump(Board &b) {
  // Before VCI_StartCan nothing moves in either direction.
  if (!b.port || !b.started)
    return;
  for (auto &[handle, q] : b.queues) {
    // Stops at the first frame that does not leave, so the frames of one queue keep their order.
    while (q.transmit && !q.waiting.empty() && canlib::leaves(b.port->send(q.waiting.front())))
      q.waiting.pop_front();
  }
  // One frame can go to several queues, so all receive queues need a free place before it is
  // taken. A single full queue therefore holds up reception for the others until the program reads
  // it.
  auto roomEverywhere = [&b] {
    return std::all_of(b.queues.begin(), b.queues.end(), [](const auto &e) {
      return e.second.transmit || e.second.received.size() < e.second.size;
    });
  };
  Frame frame;
  uint64_t at = 0;
  // The room must be tested first: receive() takes the frame out of the device, and there is no
  // way to put it back.
  while (roomEverywhere() && b.port->receive(frame, at)) {
    if (frame.id > 0x7FF)
      continue; // a standard-frame controller does not see extended frames
    // Every receive queue with a matching filter gets its own copy; a frame that matches none is
    // dropped.
    for (auto &[handle, q] : b.queues) {
      if (q.transmit || !q.accepts(frame.id))
        continue;
      Vci2RxObject object{};
      // A frame from before the time base gets stamp 0; the unsigned difference would otherwise
      // wrap to a huge value.
      const uint64_t elapsed = at > b.timeBase ? at - b.timeBase : 0;
      // With a resolution of 100, 5000 microseconds become 50 ticks. The stamp has 32 bits and
      // wraps, at 1 microsecond per tick after about 71 minutes. VCI_ConfigQueue refuses a
      // resolution of 0, so the division is defined.
      object.TimeStamp = static_cast<uint32_t>(elapsed / q.resolution);
      object.Id = frame.id;
      // The limit keeps the copy below within the eight data bytes of a classic CAN frame; bytes
      // past the length stay 0 from the initialisation.
      object.LengthBits = std::min<uint8_t>(frame.len, 8);
      std::memcpy(object.Data, frame.data, object.LengthBits);
      object.Status = 0; // never an overrun: draining stops while a receive queue is full
      q.received.push_back(object);
    }
  }
}

// Stops the controller and empties the queues, but keeps the queues themselves, their filters and
// the open port.
void resetController(Board &b) {
  b.started = false;
  for (auto &[handle, q] : b.queues) {
    q.received.clear();
    q.waiting.clear();
  }
}

} // namespace

TAVRIN_EXPORT int VCI_SearchBoard(uint16_t boardType, uint8_t *irq, uint16_t *mem) {
  return canlib::guarded(int(Vci2ErrHardware), [&] {
    canlib::note("VCI_SearchBoard(%u)", boardType);
    // Our adapters have no memory window or interrupt to report: irq and mem stay as given.
    (void)irq;
    (void)mem;
    // An unknown type is answered like a missing adapter, with no boards found and not with an
    // error code.
    if (canlib::fakeFail("VCI_SearchBoard") || boardName(boardType) == nullptr)
      return 0;
    return probe() ? 1 : 0; // number of boards found
  });
}

TAVRIN_EXPORT int VCI_GetBrdNameByType(uint16_t boardType, char *name) {
  return canlib::guarded(int(Vci2ErrHardware), [&] {
    canlib::note("VCI_GetBrdNameByType(%u)", boardType);
    const char *text = boardName(boardType);
    // The name is given only when an adapter can be opened, as it also carries the label of the
    // bus device.
    if (canlib::fakeFail("VCI_GetBrdNameByType") || text == nullptr || name == nullptr || !probe())
      return int(Vci2Fail);
    canlib::copyText(name, Vci2BoardNameSize,
                     std::string(text) + " " + canlib::deviceLabel(canlib::busDevice()));
    return int(Vci2Ok);
  });
}

TAVRIN_EXPORT int VCI_PrepareBoard(uint16_t boardType, uint16_t mem, uint8_t irq, void *messageCallback,
                                   void *receiveCallback, void *exceptionCallback) {
  return canlib::guarded(int(Vci2ErrHardware), [&] {
    canlib::note("VCI_PrepareBoard(%u,%u,%u,%d,%d,%d)", boardType, mem, irq, messageCallback != nullptr,
                 receiveCallback != nullptr, exceptionCallback != nullptr);
    if (canlib::fakeFail("VCI_PrepareBoard"))
      return int(Vci2ErrHardware);
    if (boardName(boardType) == nullptr)
      return int(Vci2ErrParameter);
    // Callbacks are refused and not ignored: nothing runs in the background that could call them,
    // and a program waiting for one would never see a frame. It has to poll the queues.
    if (messageCallback != nullptr || receiveCallback != nullptr || exceptionCallback != nullptr)
      return int(Vci2ErrNotSupported);
    // The single board stays taken until VCI_CancelBoard, even for a second call with the same
    // type.
    if (lib().board)
      return int(Vci2ErrResource);
    if (!probe())
      return int(Vci2ErrHardware);
    // Created only after all checks have passed, so a failed call leaves no half-prepared board
    // behind.
    lib().board.emplace();
    lib().board->type = boardType;
    return int(kBoardHandle);
  });
}

TAVRIN_EXPORT int VCI_ResetBoard(uint16_t handle) {
  return canlib::guarded(int(Vci2ErrHardware), [&] {
    canlib::note("VCI_ResetBoard(%u)", handle);
    Board *b = board(handle);
    if (b == nullptr)
      return int(Vci2ErrParameter);
    // Clears `started` before the port goes, as VCI_TransmitObj uses the port without a check of
    // its own once `started` is set. The board stays prepared, but needs VCI_InitCan and new
    // queues before it can run again.
    resetController(*b);
    b->queues.clear();
    b->port.reset();
    return int(Vci2Ok);
  });
}

TAVRIN_EXPORT int VCI_CancelBoard(uint16_t handle) {
  return canlib::guarded(int(Vci2ErrHardware), [&] {
    canlib::note("VCI_CancelBoard(%u)", handle);
    if (board(handle) == nullptr)
      return int(Vci2ErrParameter);
    lib().board.reset();
    // Closes the probe too, so the adapter is released and the next search really looks for it
    // again.
    lib().probe.reset();
    return int(Vci2Ok);
  });
}

TAVRIN_EXPORT int VCI_InitCan(uint16_t handle, uint8_t can, uint8_t btr0, uint8_t btr1, uint8_t mode) {
  return canlib::guarded(int(Vci2ErrHardware), [&] {
    canlib::note("VCI_InitCan(%u,%u,0x%02X,0x%02X,%u)", handle, can, btr0, btr1, mode);
    Board *b = board(handle);
    if (b == nullptr || can != 0)
      return int(Vci2ErrParameter);
    if (mode != 0)
      return int(Vci2ErrNotSupported);
    if (canlib::fakeFail("VCI_InitCan"))
      return int(Vci2ErrHardware);
    resetController(*b);
    // The old port is closed before the new one is opened, so that the two never hold the device
    // together.
    b->port.reset();
    lib().probe.reset(); // one device at a time: the probe gives way to the real open
    std::string error;
    b->port = canlib::Port::open(btr0, btr1, error);
    // After a failure the port is null and VCI_StartCan refuses; queues and filters set up earlier
    // are kept for another try.
    return b->port ? int(Vci2Ok) : int(Vci2ErrHardware);
  });
}

// Creates a queue and returns its handle, which is one number range for both directions. `limit`
// and `timeout` are only logged, since there are no callbacks they could control.
TAVRIN_EXPORT int VCI_ConfigQueue(uint16_t handle, uint8_t can, uint8_t queueType, uint16_t size,
                                  uint16_t limit, uint16_t timeout, uint16_t timeStampResolution,
                                  uint16_t *queueHandle) {
  return canlib::guarded(int(Vci2ErrHardware), [&] {
    canlib::note("VCI_ConfigQueue(%u,%u,%u,%u,%u,%u,%u)", handle, can, queueType, size, limit, timeout,
                 timeStampResolution);
    Board *b = board(handle);
    if (b == nullptr || can != 0 || queueHandle == nullptr || size == 0 || size > kMaxQueueSize ||
        timeStampResolution == 0 || (queueType != Vci2TransmitQueue && queueType != Vci2ReceiveQueue))
      return int(Vci2ErrParameter);
    if (canlib::fakeFail("VCI_ConfigQueue") ||
        (queueType == Vci2TransmitQueue ? canlib::fakeFail("VCI_ConfigTXQueue")
                                        : canlib::fakeFail("VCI_ConfigRXQueue")))
      return int(Vci2ErrResource);
    // Queues can be added only while the controller is stopped, that is before VCI_StartCan or
    // after VCI_ResetCan.
    if (b->started)
      return int(Vci2ErrResource);
    // Ends the numbering before the counter can wrap to handles that are already in use.
    if (b->nextQueue == 0xFFFF)
      return int(Vci2ErrResource);
    Queue q;
    q.transmit = queueType == Vci2TransmitQueue;
    q.size = size;
    q.resolution = timeStampResolution;
    const uint16_t h = b->nextQueue++;
    b->queues.emplace(h, std::move(q));
    *queueHandle = h;
    return int(Vci2Ok);
  });
}

TAVRIN_EXPORT int VCI_AssignRxQueObj(uint16_t handle, uint16_t queueHandle, uint8_t mode, uint32_t id,
                                     uint32_t mask) {
  return canlib::guarded(int(Vci2ErrHardware), [&] {
    canlib::note("VCI_AssignRxQueObj(%u,%u,%u,%u,%u)", handle, queueHandle, mode, id, mask);
    Board *b = board(handle);
    Queue *q = b != nullptr ? queue(*b, queueHandle) : nullptr;
    if (q == nullptr || mode > 1)
      return int(Vci2ErrParameter);
    if (q->transmit)
      return int(Vci2ErrQueue);
    if (canlib::fakeFail("VCI_AssignRxQueObj"))
      return int(Vci2ErrResource);
    // mode 1 adds the filter (identifier/mask: the mask's set bits must match), mode 0 removes it.
    auto &filters = q->filters;
    // Removed in both modes, so adding the same filter twice keeps one entry. Identifier and mask
    // must both be equal: 0x120 and 0x125 under mask 0x7F0 accept the same frames but are separate
    // entries. Removing a filter that is not there still succeeds.
    filters.erase(std::remove_if(filters.begin(), filters.end(),
                                 [&](const Queue::Filter &f) { return f.id == id && f.mask == mask; }),
                  filters.end());
    if (mode == 1)
      filters.push_back({id, mask});
    return int(Vci2Ok);
  });
}

TAVRIN_EXPORT int VCI_ResetCan(uint16_t handle, uint8_t can) {
  return canlib::guarded(int(Vci2ErrHardware), [&] {
    canlib::note("VCI_ResetCan(%u,%u)", handle, can);
    Board *b = board(handle);
    if (b == nullptr || can != 0)
      return int(Vci2ErrParameter);
    // The port stays open with its bit rate, so VCI_StartCan can follow without another
    // VCI_InitCan. Frames still waiting to be sent are dropped.
    resetController(*b);
    return int(Vci2Ok);
  });
}

TAVRIN_EXPORT int VCI_StartCan(uint16_t handle, uint8_t can) {
  return canlib::guarded(int(Vci2ErrHardware), [&] {
    canlib::note("VCI_StartCan(%u,%u)", handle, can);
    Board *b = board(handle);
    if (b == nullptr || can != 0)
      return int(Vci2ErrParameter);
    // Without a port from VCI_InitCan there is nothing to start; this check is what ties `started`
    // to an existing port.
    if (!b->port || canlib::fakeFail("VCI_StartCan"))
      return int(Vci2ErrHardware);
    b->started = true;
    return int(Vci2Ok);
  });
}

TAVRIN_EXPORT int VCI_ResetTimeStamp(uint16_t handle) {
  return canlib::guarded(int(Vci2ErrHardware), [&] {
    canlib::note("VCI_ResetTimeStamp(%u)", handle);
    Board *b = board(handle);
    if (b == nullptr)
      return int(Vci2ErrParameter);
    pump(*b); // what arrived before the reset keeps its earlier stamp
    b->timeBase = canlib::nowMicros();
    return int(Vci2Ok);
  });
}

TAVRIN_EXPORT int VCI_ReadQueStatus(uint16_t handle, uint16_t queueHandle) {
  return canlib::guarded(int(Vci2ErrHardware), [&] {
    Board *b = board(handle);
    Queue *q = b != nullptr ? queue(*b, queueHandle) : nullptr;
    if (q == nullptr)
      return int(Vci2ErrParameter);
    // Pumped first, so the number includes frames that were still in the device. For a transmit
    // queue it counts the frames not yet handed over, and 0 means that the device has taken them
    // all.
    pump(*b);
    return static_cast<int>(q->transmit ? q->waiting.size() : q->received.size());
  });
}

TAVRIN_EXPORT int VCI_ReadQueObj(uint16_t handle, uint16_t queueHandle, uint16_t count,
                                 Vci2RxObject *objects) {
  return canlib::guarded(int(Vci2ErrHardware), [&] {
    Board *b = board(handle);
    Queue *q = b != nullptr ? queue(*b, queueHandle) : nullptr;
    if (q == nullptr || objects == nullptr)
      return int(Vci2ErrParameter);
    if (q->transmit)
      return int(Vci2ErrQueue);
    // Runs once per call, so frames that a full queue kept in the device follow only with the next
    // call. With a size of 10 and 15 matching frames, a call with count 20 returns 10 and the next
    // one 5; reading until 0 comes back gets them all.
    pump(*b);
    int n = 0;
    while (n < count && !q->received.empty()) {
      objects[n++] = q->received.front();
      q->received.pop_front();
    }
    return n;
  });
}

TAVRIN_EXPORT int VCI_TransmitObj(uint16_t handle, uint16_t queueHandle, uint32_t id, uint8_t length,
                                  const uint8_t *data) {
  return canlib::guarded(int(Vci2ErrHardware), [&] {
    canlib::note("VCI_TransmitObj(%u,%u,0x%X,%u)", handle, queueHandle, id, length);
    Board *b = board(handle);
    Queue *q = b != nullptr ? queue(*b, queueHandle) : nullptr;
    if (q == nullptr || id > 0x7FF || length > 8 || (length > 0 && data == nullptr))
      return int(Vci2ErrParameter);
    if (!q->transmit)
      return int(Vci2ErrQueue);
    // `started` also guarantees that the port used below exists.
    if (!b->started || canlib::fakeFail("VCI_TransmitObj"))
      return int(Vci2ErrTransmit);
    Frame frame;
    frame.id = id;
    frame.len = length;
    if (length > 0)
      std::memcpy(frame.data, data, length);
    // Gives older waiting frames their chance first, which often empties the queue and lets the
    // new frame go out directly.
    pump(*b);
    // A direct send is allowed only when nothing is waiting, or the new frame would overtake older
    // ones of this queue.
    if (q->waiting.empty()) {
      switch (b->port->send(frame)) {
      case SendResult::Ok:
        return int(Vci2Ok);
      case SendResult::Down:
        return int(Vci2ErrHardware);
      case SendResult::Invalid:
        return int(Vci2ErrParameter);
      // The device cannot take the frame just now, so it goes on to the queue below.
      case SendResult::Refused:
        break;
      }
    } else if (b->port->gone()) {
      return int(Vci2ErrHardware);
    }
    // When the queue is full the new frame is refused and the waiting ones stay; the program can
    // try again later.
    if (q->waiting.size() >= q->size)
      return int(Vci2ErrTransmit);
    // Success here means queued, not sent: the frame leaves during a later call that pumps, so the
    // program has to keep calling.
    q->waiting.push_back(frame);
    return int(Vci2Ok);
  });
}

TAVRIN_EXPORT int VCI_ReadCanStatus(uint16_t handle, uint8_t can, void *status) {
  (void)handle;
  (void)can;
  (void)status;
  // `status` is not written, so the caller must go by the return code alone.
  return Vci2ErrNotSupported;
}
