#include "services/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace atomic_file {

namespace {

// Writes all of `text` to `fd`, retrying short writes.
bool write_all(int fd, std::string_view text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// After a rename the new directory entry is only durable once the folder
// itself is synced; without it a power cut can bring back the old name.
bool sync_folder(const std::filesystem::path& file, const Sync& sync) {
  std::filesystem::path dir = file.parent_path();
  if (dir.empty()) dir = ".";
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = sync(fd);
  ::close(fd);
  return ok;
}

}  // namespace

bool fsync_fd(int fd) {
  return ::fsync(fd) == 0;
}

Failure replace(const std::filesystem::path& path, const std::filesystem::path& tmp,
                std::string_view text, const Sync& sync) {
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Failure::open_tmp;
  // The bytes must be on disk before the rename makes them the file;
  // otherwise a power cut can leave an empty or garbled file under the name.
  const bool written = write_all(fd, text) && sync(fd);
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) return Failure::write_tmp;
  if (::rename(tmp.c_str(), path.c_str()) != 0) return Failure::rename;
  if (!sync_folder(path, sync)) return Failure::sync_folder;
  return Failure::none;
}

}  // namespace atomic_file
