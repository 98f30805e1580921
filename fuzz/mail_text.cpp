// The composer's own files: mail texts (".rvf") and the report card Email.crd.
#include "fuzz_input.h"
#include "mail/mail_form.h"
#include "mail/mail_text_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
  const QByteArray input = fuzz::bytes(data, size);
  if (const auto text = ReadMailTextFile(input)) {
    if (!ReadMailTextFile(WriteMailTextFile(*text)))
      __builtin_trap();
  }
  if (const auto form = ReadMailForm(input)) {
    if (!ReadMailForm(WriteMailForm(*form)))
      __builtin_trap();
  }
  return 0;
}
