// Update.inf, the control file of the updater, and the version texts it carries.
#include "fuzz_input.h"
#include "updater/update_control.h"
#include "updater/version_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
  fuzz::writeScratchFile(QStringLiteral("Update.inf"), fuzz::bytes(data, size));
  const UpdateControl control = UpdateControl::read(fuzz::scratchDir());
  const VersionText version = VersionText::parse(control.Version);
  (void)version.atLeast(VersionText::parse(QStringLiteral("1.12.22")));
  for (const UpdateControl::Copy &copy : control.copies)
    (void)VersionText::parse(copy.source);
  return 0;
}
