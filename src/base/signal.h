#pragma once
// A small signal: listeners connect a function and get a `Connection` that
// disconnects when it is destroyed, so a listener that goes away (a screen,
// a widget) can never be called afterwards. Header-only; every layer uses it.
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

/// A handle to one connection; disconnects on destruction or `disconnect()`.
class Connection {
 public:
  Connection() = default;
  Connection(std::weak_ptr<void> list, std::function<void()> drop)
      : _list(std::move(list)), _drop(std::move(drop)) {}
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  Connection(Connection&& other) noexcept { *this = std::move(other); }
  Connection& operator=(Connection&& other) noexcept {
    if (this != &other) {
      disconnect();
      _list = std::move(other._list);
      _drop = std::move(other._drop);
      other._drop = nullptr;
    }
    return *this;
  }
  ~Connection() { disconnect(); }

  /// Stops the listener from being called; safe to call twice, or after the
  /// signal itself has gone.
  void disconnect() {
    if (_drop && !_list.expired()) _drop();
    _drop = nullptr;
  }

 private:
  std::weak_ptr<void> _list;
  std::function<void()> _drop;
};

template <typename... Args>
class Signal {
 public:
  using Slot = std::function<void(Args...)>;

  /// Adds a listener; it stays connected while the returned handle lives.
  [[nodiscard]] Connection connect(Slot slot) {
    const int id = ++_next_id;
    _slots->push_back({id, std::make_shared<Slot>(std::move(slot))});
    std::weak_ptr<Slots> weak = _slots;
    return Connection(_slots, [weak, id] {
      if (auto slots = weak.lock())
        std::erase_if(*slots, [id](const Entry& e) { return e.id == id; });
    });
  }

  /// Calls every listener connected now; a listener may disconnect itself or
  /// others while it runs.
  void emit(Args... args) const {
    const Slots snapshot = *_slots;
    for (const auto& entry : snapshot) {
      const bool still_connected = std::any_of(_slots->begin(), _slots->end(),
                                               [&](const Entry& e) { return e.id == entry.id; });
      if (still_connected) (*entry.slot)(args...);
    }
  }

  size_t listener_count() const { return _slots->size(); }

 private:
  struct Entry {
    int id;
    std::shared_ptr<Slot> slot;
  };
  using Slots = std::vector<Entry>;
  std::shared_ptr<Slots> _slots = std::make_shared<Slots>();
  int _next_id = 0;
};
