#include "games/common/count_up.h"

#include <cmath>

void count_up(Label& label, int64_t amount, double secs, std::function<std::string(int64_t)> text,
              std::function<void()> done) {
  label.tween("count")
      .method([&label, text = std::move(text)](
                  float v) { label.text = text(std::lround(static_cast<double>(v))); },
              0, static_cast<float>(amount), secs)
      .call(std::move(done));
}
