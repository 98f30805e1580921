// Mailadresse.inf, the address book of the mail composer.
#include "fuzz_input.h"
#include "mail/address_book.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
  const QList<AddressEntry> entries = ParseAddressBook(fuzz::bytes(data, size));
  (void)AddressCountText(static_cast<int>(entries.size()));
  // Whatever was read is written back so that it reads the same.
  const QByteArray written = SerializeAddressBook(entries);
  if (ParseAddressBook(written) != entries)
    __builtin_trap();

  AddressBookModel model;
  if (!model.load(fuzz::writeScratchFile(QStringLiteral("Mailadresse.inf"), fuzz::bytes(data, size))))
    __builtin_trap();
  return 0;
}
