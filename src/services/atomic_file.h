#pragma once
// Replacing a file so that a crash or a power cut at any moment leaves either
// the old content or the new one under its name, never an empty or partly
// written file: the text goes to a temporary file, is synced to disk, is
// renamed onto the name in one step, and the folder is synced so the rename
// itself survives.
#include <filesystem>
#include <functional>
#include <string_view>

namespace atomic_file {

/// The step at which a replacement failed.
enum class Failure {
  none,         ///< the file holds the new text, durably
  open_tmp,     ///< the temporary file could not be created
  write_tmp,    ///< writing, syncing or closing the temporary file failed
  rename,       ///< the rename onto the name failed; the old file is untouched
  sync_folder,  ///< the rename happened but the folder could not be synced
};

/// Makes the bytes of an open file durable; true on success.
using Sync = std::function<bool(int fd)>;
/// The system's own: fsync.
bool fsync_fd(int fd);

/// Writes `text` to `tmp` (replacing it), then moves it onto `path`. `tmp`
/// must lie in the same folder as `path`. `sync` makes the file and then
/// the folder durable (tests slow it down or hold it back).
Failure replace(const std::filesystem::path& path, const std::filesystem::path& tmp,
                std::string_view text, const Sync& sync = fsync_fd);

}  // namespace atomic_file
