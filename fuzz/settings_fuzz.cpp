// The settings file as the game reads it at start, then every typed read the
// screens make of it.
#include "fuzz_support.h"
#include "services/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Record values = Settings::read_values(fuzz::text(data, size));
  if (!values.is_object()) __builtin_trap();  // the reader's promise
  for (const auto& [key, value] : values.items()) {
    // Only the kinds a settings file can keep come back.
    if (!value.is_boolean() && !value.is_number() && !value.is_string()) __builtin_trap();
    if (record::is_whole(value)) (void)record::as_whole(value);
  }
  return 0;
}
