#pragma once
// Text measured without fonts: every character advances half the size, the
// baseline sits 0.8 of the size below the top and lines are 1.25 sizes apart.
// Widget tests use it so that their expectations can be worked out by hand.
#include <string>
#include <string_view>

#include "kit/font_metrics.h"

class FixedMetrics : public FontMetrics {
 public:
  float width(const std::string&, float size, std::string_view text) const override {
    return 0.5f * size * static_cast<float>(text.size());
  }
  float ascent(const std::string&, float size) const override { return 0.8f * size; }
  float line_height(const std::string&, float size) const override { return 1.25f * size; }
};
