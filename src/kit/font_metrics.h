#pragma once
// How the kit measures text without knowing the rasteriser: the platform
// implements it over its font files, tests over a fixed-advance fake.
#include <cstdint>
#include <string>
#include <string_view>

class FontMetrics {
 public:
  virtual ~FontMetrics() = default;
  /// The advance width of `text` in font `font` at `size` canvas units.
  virtual float width(const std::string& font, float size, std::string_view text) const = 0;
  /// Distance from the top of a line to its baseline.
  virtual float ascent(const std::string& font, float size) const = 0;
  /// Distance from one baseline to the next.
  virtual float line_height(const std::string& font, float size) const = 0;
  /// How far the letters themselves reach above the baseline (the tallest
  /// capital or ascender) and below it (the deepest descender): less than
  /// the line, whose ascent and height leave room about them.
  struct Ink {
    float above = 0;
    float below = 0;
  };
  virtual Ink ink(const std::string& font, float size) const {
    return {ascent(font, size), line_height(font, size) - ascent(font, size)};
  }
  /// Changes whenever a measure may give another answer than before (a font
  /// loaded or replaced), so that what was measured can be kept until then.
  virtual uint64_t generation() const { return 0; }
};
