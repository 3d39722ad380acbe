#pragma once
// One job at a time worked out off the frame thread. The frame thread hands
// a job over with a ticket, goes on drawing, and picks the result up by that
// ticket once it is ready. A job handed over while another is waiting or
// running replaces it: whatever the older one finds is dropped, so a result
// is never that of a job the frame thread has moved on from.
//
// With `Wait::yes` each job is waited for as it is handed over (tests and
// pictures, whose frames must not depend on the machine's speed). A page has
// one thread: there a job runs as it is handed over.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

template <class Result>
class BackgroundJob {
 public:
  enum class Wait { no, yes };

  /// Starts the worker thread now, not with the first job: a thread's start
  /// can take a frame's worth of time on a busy device.
  explicit BackgroundJob(Wait wait = Wait::no) : _wait(wait) {
#ifndef __EMSCRIPTEN__
    _thread = std::thread([this] { run(); });
#endif
  }
  BackgroundJob(const BackgroundJob&) = delete;
  BackgroundJob& operator=(const BackgroundJob&) = delete;
  ~BackgroundJob() {
    {
      std::unique_lock lock(_mutex);
      _stopping = true;
      _queued.reset();
    }
    _changed.notify_all();
    if (_thread.joinable()) _thread.join();
  }

  /// Hands `job` over as `ticket` (a ticket newer than every earlier one).
  /// `job` must own everything it reads: it runs on another thread.
  void start(uint64_t ticket, std::function<Result()> job) {
#ifdef __EMSCRIPTEN__
    _latest = ticket;
    _done.emplace(ticket, job());
#else
    {
      std::unique_lock lock(_mutex);
      _latest = ticket;
      _done.reset();
      _queued.emplace(ticket, std::move(job));
    }
    _changed.notify_all();
    if (_wait == Wait::yes) (void)wait(ticket);
#endif
  }

  /// The result of the job of `ticket` once it is done; empty before, and
  /// for any ticket but the latest.
  std::optional<Result> take(uint64_t ticket) const {
    std::unique_lock lock(_mutex);
    if (_done && _done->first == ticket) return _done->second;
    return std::nullopt;
  }

  /// Waits for the job of `ticket` and returns its result; empty at once
  /// for any ticket but the latest.
  std::optional<Result> wait(uint64_t ticket) const {
    std::unique_lock lock(_mutex);
    _changed.wait(lock, [&] { return _latest != ticket || (_done && _done->first == ticket); });
    if (_done && _done->first == ticket) return _done->second;
    return std::nullopt;
  }

 private:
  void run() {
    std::unique_lock lock(_mutex);
    while (true) {
      _changed.wait(lock, [this] { return _stopping || _queued; });
      if (_stopping) return;
      auto [ticket, job] = std::move(*_queued);
      _queued.reset();
      lock.unlock();
      Result result = job();
      lock.lock();
      if (ticket == _latest) _done.emplace(ticket, std::move(result));
      _changed.notify_all();
    }
  }

  const Wait _wait;
  mutable std::mutex _mutex;
  mutable std::condition_variable _changed;
  std::optional<std::pair<uint64_t, std::function<Result()>>> _queued;
  std::optional<std::pair<uint64_t, Result>> _done;
  uint64_t _latest = 0;
  bool _stopping = false;
  std::thread _thread;
};
