#pragma once
// Reading a whole file while telling apart the three outcomes that need
// different answers: the file is not there, it could not be read (no
// permission, an I/O error, a folder under the name), or here is its text.
#include <filesystem>
#include <string>

struct FileText {
  enum class Status { ok, missing, unreadable };
  Status status = Status::missing;
  /// The file's bytes when `ok`.
  std::string text;
  /// Why it could not be read, from the system ("Permission denied").
  std::string why;
};

/// Reads all of the file at `path`.
FileText read_file_text(const std::filesystem::path& path);
