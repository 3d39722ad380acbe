/*
 * Sets the data folder once per process, keeps one scratch path per process id, and turns input
 * bytes into text and then records.
 */
#include "fuzz_support.h"

#include <unistd.h>

#include <string>
#include <system_error>

#include "services/data_files.h"

namespace fuzz {

void use_shipped_data() {
  static const bool done = [] {
    data_files::set_folder(GLOMB_DATA_DIR);
    return true;
  }();
  (void)done;
}

const std::filesystem::path& scratch_folder() {
  static const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("glomb-fuzz-" + std::to_string(::getpid()));
  std::error_code ignored;
  // Every call wipes the folder, so fetch the path before writing files into it.
  std::filesystem::remove_all(folder, ignored);
  std::filesystem::create_directories(folder, ignored);
  return folder;
}

// The view borrows the input's bytes and must not outlive them.
std::string_view text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

Record json(std::string_view text) {
  Record parsed = record::parse(text);
  return parsed.is_discarded() ? Record() : record::ints(std::move(parsed));
}

}  // namespace fuzz
