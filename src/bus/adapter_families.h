#pragma once

#include "bus/adapter_backend.h"
#include "bus/shared_library.h"

#include <array>
#include <memory>

// The pump's family slots, in the order CloseAdapters closes them.
enum AdapterFamilySlot : int { FamilyIxxatV2 = 0, FamilyIxxatV3, FamilyPcan, FamilyCanUsb, FamilyCount };

using AdapterFamilies = std::array<std::unique_ptr<AdapterBackEnd>, FamilyCount>;

// The four adapter families, loading their libraries from `where` (by default our own
// libraries next to the program).
AdapterFamilies MakeAdapterFamilies(const LibraryLocation &where = LibraryLocation::programDefault());

// The slot serving a CardType: 1, 2 IXXAT V2; 3 IXXAT V3; 4..6 PEAK; 7 LAWICEL; else -1.
int AdapterFamilySlotFor(int32_t cardType);
