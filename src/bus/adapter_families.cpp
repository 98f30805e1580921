/*
 * Builds one back-end per family, all with the same library location, and stores each under its
 * family's index, so construction order does not matter.
 */
#include "bus/adapter_families.h"

#include "bus/canusb_family.h"
#include "bus/ixxat_v2_family.h"
#include "bus/ixxat_v3_family.h"
#include "bus/pcan_family.h"

AdapterFamilies MakeAdapterFamilies(const LibraryLocation &where) {
  AdapterFamilies families;
  families[FamilyIxxatV2] = std::make_unique<IxxatV2Family>(where);
  families[FamilyIxxatV3] = std::make_unique<IxxatV3Family>(where);
  families[FamilyPcan] = std::make_unique<PcanFamily>(where);
  families[FamilyCanUsb] = std::make_unique<CanUsbFamily>(where);
  return families;
}
