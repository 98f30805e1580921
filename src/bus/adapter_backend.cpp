/*
 * Maps a configured card type to its adapter family; a number not listed gives nullopt, so callers
 * must test the result before using it.
 */
#include "bus/adapter_backend.h"

std::optional<AdapterFamily> AdapterFamilyOfCard(int32_t cardType) {
  switch (cardType) {
  case CardIxxatV2Pcmcia:
  case CardIxxatV2Usb:
    return AdapterFamily::IxxatV2;
  case CardIxxatV3Usb:
    return AdapterFamily::IxxatV3;
  case CardPeakPciExpress:
  case CardPeakPci:
  case CardPeakUsb:
    return AdapterFamily::Peak;
  case CardLawicel:
    return AdapterFamily::Lawicel;
  default:
    return std::nullopt;
  }
}
