#pragma once

#include "bus/bus_message.h"
#include "bus/can_state.h"

#include <QString>
#include <array>
#include <memory>
#include <optional>

// What each CAN adapter family (IXXAT V2, IXXAT V3, PEAK, LAWICEL) offers the pump.
// All calls happen on the UI thread; none blocks waiting for the bus.
class AdapterBackEnd {
public:
  virtual ~AdapterBackEnd() = default;

  // Loads the family's library and opens the adapter described by `state`. Fills
  // state.Name/state.Status; returns true when the adapter is ready (CardReady).
  // The dispatcher has already emptied Name/Status and closed every family.
  // `timeStampMode` is the pump's flag, which the IXXAT V2 family resets around its
  // time-stamp reset.
  virtual bool open(TCanState &state, bool &timeStampMode) = 0;

  // Whether the family's library is loaded (CloseAdapters closes only those).
  virtual bool isLoaded() const = 0;

  // Releases the adapter and unloads the library, if loaded.
  virtual void close() = 0;

  // Sends one message; the result is normalised: SendOk (1) means success, SendRefused that the
  // adapter will never take this message (an identifier or length it cannot carry), anything
  // else a refusal for now (adapter busy, unplugged, not open) after which it is sent again.
  virtual int send(const BusMessage &message) = 0;
  static constexpr int SendOk = 1;
  static constexpr int SendAgain = 0;
  static constexpr int SendRefused = -1;

  // Takes one waiting message into `into` (Id, Length, Data[0..Length-1] only).
  virtual bool receive(BusMessage &into) = 0;

  // What the main window's destruction does for this family (IXXAT V2: reset, release,
  // unload; PEAK: unload only; the others nothing).
  virtual void shutdown() {}

  // IXXAT V2 only: reset the adapter's time stamps (receive log window creation).
  virtual void resetTimeStamp() {}

  // While open: a descriptor that turns readable when the adapter has something for the
  // program, so the receive timer may rest on a quiet bus; -1 when the adapter must be polled.
  virtual int waitHandle() const { return -1; }
  // While open: whether the adapter is gone for good (a connection ended, a cable pulled),
  // with the reason in the program's language.
  virtual bool deviceLost(QString &why) const {
    (void)why;
    return false;
  }
};

// A library's send result normalised: `ok` is SendOk, `never` and `neverEither` (an argument the
// adapter cannot carry, a kind of message it does not support) SendRefused, anything else SendAgain.
constexpr int NormalisedSend(int64_t result, int64_t ok, int64_t never, int64_t neverEither) {
  if (result == ok)
    return AdapterBackEnd::SendOk;
  return result == never || result == neverEither ? AdapterBackEnd::SendRefused : AdapterBackEnd::SendAgain;
}

// The four adapter families, in the order CloseAdapters closes them.
enum class AdapterFamily { IxxatV2 = 0, IxxatV3 = 1, Peak = 2, Lawicel = 3 };
constexpr int AdapterFamilyCount = 4;

// The family of a card type: 1, 2 IXXAT V2; 3 IXXAT V3; 4..6 PEAK; 7 LAWICEL; none otherwise.
std::optional<AdapterFamily> AdapterFamilyOfCard(int32_t cardType);

// One back-end per family, indexed by AdapterFamily.
using AdapterFamilies = std::array<std::unique_ptr<AdapterBackEnd>, AdapterFamilyCount>;
