#include "services/save_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

// Writes all of `text` to `fd`, retrying short writes.
bool write_all(int fd, const std::string& text) {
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
bool sync_folder(const std::filesystem::path& file, const SaveWriter::Sync& sync) {
  std::filesystem::path dir = file.parent_path();
  if (dir.empty()) dir = ".";
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = sync(fd);
  ::close(fd);
  return ok;
}

std::filesystem::path with_tmp(std::filesystem::path p) {
  p += ".tmp";
  return p;
}

}  // namespace

SaveWriter::SaveWriter(std::filesystem::path path)
    : _path(std::move(path)),
      _tmp(with_tmp(_path)),
      _sync([](int fd) { return ::fsync(fd) == 0; }) {}

SaveWriter::~SaveWriter() {
  {
    std::unique_lock lock(_mutex);
    _stopping = true;
  }
  _changed.notify_all();
  if (_thread.joinable()) _thread.join();
}

void SaveWriter::submit(int64_t version, std::string text) {
  {
    std::unique_lock lock(_mutex);
    _queued = Job{version, std::move(text), _sync};
    if (!_thread.joinable()) _thread = std::thread([this] { run(); });
  }
  _changed.notify_all();
}

void SaveWriter::finish() {
  std::unique_lock lock(_mutex);
  _changed.wait(lock, [this] { return !_queued && !_busy; });
}

int64_t SaveWriter::settled() const {
  std::unique_lock lock(_mutex);
  return _settled;
}

int64_t SaveWriter::writes() const {
  std::unique_lock lock(_mutex);
  return _writes;
}

void SaveWriter::set_sync(Sync sync) {
  std::unique_lock lock(_mutex);
  _sync = std::move(sync);
}

void SaveWriter::run() {
  std::unique_lock lock(_mutex);
  for (;;) {
    // Stopping still writes what was handed over: quitting must not lose it.
    _changed.wait(lock, [this] { return _queued || _stopping; });
    if (!_queued) return;
    Job job = std::move(*_queued);
    _queued.reset();
    _busy = true;
    lock.unlock();
    const bool ok = write_out(job);
    lock.lock();
    _busy = false;
    _settled = job.version;
    if (ok) ++_writes;
    _changed.notify_all();
  }
}

bool SaveWriter::write_out(const Job& job) const {
  const int fd = ::open(_tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    std::fprintf(stderr, "Save: cannot write %s\n", _tmp.c_str());
    return false;
  }
  // The bytes must be on disk before the rename makes them the save;
  // otherwise a power cut can leave an empty or garbled file under the name.
  const bool written = write_all(fd, job.text) && job.sync(fd);
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) {
    std::fprintf(stderr, "Save: cannot write %s\n", _tmp.c_str());
    return false;
  }
  if (::rename(_tmp.c_str(), _path.c_str()) != 0) {
    std::fprintf(stderr, "Save: cannot rename onto %s\n", _path.c_str());
    return false;
  }
  if (!sync_folder(_path, job.sync)) {
    std::fprintf(stderr, "Save: cannot write %s\n", _path.parent_path().c_str());
    return false;
  }
  return true;
}
