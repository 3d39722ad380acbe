#pragma once
// Breaking text into lines at word boundaries.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

/// Lines of `text` no wider than `max_width` by `measure`, broken at spaces;
/// "\n" always breaks. A single word wider than the limit keeps a line of its
/// own rather than being cut. A `max_width` of 0 or less breaks only at "\n".
std::vector<std::string> wrap_words(std::string_view text, float max_width,
                                    const std::function<float(std::string_view)>& measure);
