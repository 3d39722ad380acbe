/*
 * Keeps one uniquely named directory per object, created empty, against which the file helpers
 * resolve names.
 */
#include "testing/temp_folder.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>

TempFolder::TempFolder() {
  static std::atomic<int> counter{0};
  // The process id separates programs running at once, the counter folders within one:
  // glomb-test-812-0, then glomb-test-812-1.
  _path = std::filesystem::temp_directory_path() /
          ("glomb-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  // Process ids recur, so a killed run may have left this name behind.
  std::filesystem::remove_all(_path);
  std::filesystem::create_directories(_path);
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // The error_code overload reports failure without throwing, which in a destructor would
  // terminate the program.
  std::filesystem::remove_all(_path, ignored);
}

void TempFolder::write(const std::string& name, const std::string& text) const {
  std::ofstream out(_path / name, std::ios::binary | std::ios::trunc);
  out << text;
}

std::string TempFolder::read(const std::string& name) const {
  std::ifstream in(_path / name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

Record TempFolder::json(const std::string& name) const {
  if (!exists(name)) return Record();
  // With exceptions off, malformed text yields a discarded value instead of throwing.
  Record parsed = Record::parse(read(name), nullptr, false);
  return parsed.is_discarded() ? Record() : parsed;
}

bool TempFolder::exists(const std::string& name) const {
  return std::filesystem::exists(_path / name);
}
