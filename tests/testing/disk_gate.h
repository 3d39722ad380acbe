#pragma once
// A disk that holds every sync back until the test lets it through: a write
// handed to the save's writer thread then stays unfinished for as long as
// the test likes, which shows what waits on it and what does not.
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "services/save_writer.h"

class DiskGate {
 public:
  /// The sync call to give the save: waits while the gate is shut, then syncs.
  SaveWriter::Sync sync() {
    return [this](int fd) {
      std::unique_lock lock(_mutex);
      ++_waiting;
      _changed.notify_all();
      // Bounded, so a test that forgets to open the gate fails instead of hanging.
      _changed.wait_for(lock, std::chrono::seconds(30), [this] { return _open; });
      --_waiting;
      return ::fsync(fd) == 0;
    };
  }
  void shut() { set(false); }
  void open() { set(true); }
  /// Blocks until a sync is held at the gate (at most 30 s); false on timeout.
  bool wait_for_a_held_sync() {
    std::unique_lock lock(_mutex);
    return _changed.wait_for(lock, std::chrono::seconds(30), [this] { return _waiting > 0; });
  }

 private:
  void set(bool open) {
    {
      std::unique_lock lock(_mutex);
      _open = open;
    }
    _changed.notify_all();
  }
  std::mutex _mutex;
  std::condition_variable _changed;
  bool _open = true;
  int _waiting = 0;
};
