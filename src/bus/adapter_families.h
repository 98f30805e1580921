#pragma once

#include "bus/adapter_backend.h"
#include "app/shared_library.h"

#include <array>
#include <memory>

// One adapter family, loading its library from `where`.
std::unique_ptr<AdapterBackEnd> MakeAdapterFamily(AdapterFamily family,
                                                  const LibraryLocation &where = LibraryLocation::programDefault());

// The four adapter families, loading their libraries from `where` (by default our own
// libraries next to the program).
AdapterFamilies MakeAdapterFamilies(const LibraryLocation &where = LibraryLocation::programDefault());
