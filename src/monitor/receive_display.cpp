/*
 * Fills the address and data texts from one message; the loop stops at eight bytes even if Length
 * is larger.
 */
#include "monitor/receive_display.h"

#include "monitor/log_texts.h"

ReceiveDisplay ReceiveDisplay::fromMessage(const BusMessage &message) {
  ReceiveDisplay display;
  display.LEmpfAdresse = IdentifierText(message.Id);
  display.LEmpfDaten[0] = ByteText(message.Data[0], true);
  for (int k = 1; k < 8 && k < message.Length; ++k)
    display.LEmpfDaten[k] = ByteText(message.Data[k]);
  return display;
}
