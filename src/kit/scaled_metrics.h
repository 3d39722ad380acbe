#pragma once
// The player's text size laid over the platform's measures: every size asked
// for is measured `scale` times larger, so that a label, a button or a
// widget drawing its own caption lays itself out at the size the canvas
// will draw it at (see `Canvas::set_text_scale`).
#include <cstdint>
#include <string>
#include <string_view>

#include "kit/font_metrics.h"

class ScaledMetrics : public FontMetrics {
 public:
  /// Measures through `base` (which must outlive it) at scale 1.
  explicit ScaledMetrics(const FontMetrics& base) : _base(base) {}

  /// The factor every size is measured at; a change makes what was measured stale.
  void set_scale(float scale);
  float scale() const { return _scale; }
  /// The measures without the factor.
  const FontMetrics& base() const { return _base; }

  float width(const std::string& font, float size, std::string_view text) const override {
    return _base.width(font, size * _scale, text);
  }
  float ascent(const std::string& font, float size) const override {
    return _base.ascent(font, size * _scale);
  }
  float line_height(const std::string& font, float size) const override {
    return _base.line_height(font, size * _scale);
  }
  Ink ink(const std::string& font, float size) const override {
    return _base.ink(font, size * _scale);
  }
  /// Moves on when the base's does and at every change of scale.
  uint64_t generation() const override { return _base.generation() + (_changes << 32); }

 private:
  const FontMetrics& _base;
  float _scale = 1;
  uint64_t _changes = 0;
};
