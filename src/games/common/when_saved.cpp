#include "games/common/when_saved.h"

#include <memory>

namespace {

void poll(Node& owner, Save& save, int64_t version, std::shared_ptr<std::function<void()>> show) {
  if (save.landed(version)) {
    (*show)();
    return;
  }
  owner.after_frames(1, [&owner, &save, version, show] { poll(owner, save, version, show); });
}

}  // namespace

void when_saved(Node& owner, Save& save, std::function<void()> show) {
  poll(owner, save, save.version(), std::make_shared<std::function<void()>>(std::move(show)));
}
