#pragma once
// A win counted up on a label: the figure runs from 0 to the amount, shown
// as whole numbers, the way a machine's win meter rolls.
#include <cstdint>
#include <functional>
#include <string>

#include "kit/label.h"

/// Counts `label` up from 0 to `amount` over `secs` of the label's time,
/// showing `text` of the whole number reached, then calls `done`. The
/// count is the label's tween: it stops with the label's screen.
void count_up(Label& label, int64_t amount, double secs, std::function<std::string(int64_t)> text,
              std::function<void()> done);
