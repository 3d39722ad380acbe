#include "services/file_text.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

FileText read_file_text(const std::filesystem::path& path) {
  FileText out;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    out.status = errno == ENOENT ? FileText::Status::missing : FileText::Status::unreadable;
    out.why = std::strerror(errno);
    return out;
  }
  char chunk[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      // EISDIR lands here too: a folder under the file's name is not a file.
      out.status = FileText::Status::unreadable;
      out.why = std::strerror(errno);
      out.text.clear();
      ::close(fd);
      return out;
    }
    out.text.append(chunk, static_cast<size_t>(n));
  }
  ::close(fd);
  out.status = FileText::Status::ok;
  return out;
}
