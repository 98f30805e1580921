#pragma once

#include "bus/adapter_backend.h"
#include "bus/shared_library.h"

#include <array>
#include <memory>

// The family slots, in the order CloseAdapters closes them (the order of BusPump's AdapterFamily).
enum AdapterFamilySlot : int { FamilyIxxatV2 = 0, FamilyIxxatV3, FamilyPcan, FamilyCanUsb, FamilyCount };

using AdapterFamilies = std::array<std::unique_ptr<AdapterBackEnd>, FamilyCount>;

// The four adapter families, loading their libraries from `where` (by default our own
// libraries next to the program).
AdapterFamilies MakeAdapterFamilies(const LibraryLocation &where = LibraryLocation::programDefault());
