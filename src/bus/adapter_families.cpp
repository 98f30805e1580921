#include "bus/adapter_families.h"

#include "bus/canusb_family.h"
#include "bus/ixxat_v2_family.h"
#include "bus/ixxat_v3_family.h"
#include "bus/pcan_family.h"

std::unique_ptr<AdapterBackEnd> MakeAdapterFamily(AdapterFamily family, const LibraryLocation &where) {
  switch (family) {
  case AdapterFamily::IxxatV2:
    return std::make_unique<IxxatV2Family>(where);
  case AdapterFamily::IxxatV3:
    return std::make_unique<IxxatV3Family>(where);
  case AdapterFamily::Peak:
    return std::make_unique<PcanFamily>(where);
  case AdapterFamily::Lawicel:
    return std::make_unique<CanUsbFamily>(where);
  }
  return nullptr;
}

AdapterFamilies MakeAdapterFamilies(const LibraryLocation &where) {
  AdapterFamilies families;
  for (int family = 0; family < AdapterFamilyCount; ++family)
    families[family] = MakeAdapterFamily(static_cast<AdapterFamily>(family), where);
  return families;
}
