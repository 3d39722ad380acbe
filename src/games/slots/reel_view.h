#pragma once
// One reel of the slot cabinet behind its window: three cells of the strip,
// the middle one on the pay line. The position is a real number of cells, so
// a turning reel is drawn between cells; the symbols fade with their distance
// from the pay line.
#include <cstdint>
#include <string>
#include <vector>

#include "kit/node.h"

class ReelView : public Node {
 public:
  /// Height of one symbol cell; the window is three cells tall.
  static constexpr float CELL = 200;
  /// Width of a reel.
  static constexpr float REEL_W = 280;
  /// Depth of the dark bands at the top and the bottom of the window.
  static constexpr float BAND = 40;
  /// The pay line's opacity at rest.
  static constexpr float LINE_REST = 0.8f;

  struct Look {
    std::string font;
    Color glyph;
    Color band;
    Color line;
    Color face;
  };

  /// A reel over `glyphs`, the text drawn for each stop of its strip.
  ReelView(std::string name, std::vector<std::string> glyphs, Look look);

  /// The strip index on the pay line; fractional while turning, and free to
  /// run below 0 or past the strip's end (it wraps when drawn).
  float pos = 0;
  /// The opacity of the pay line across this reel.
  float line_opacity = LINE_REST;

  int64_t length() const { return static_cast<int64_t>(_glyphs.size()); }
  /// `k` wrapped into 0 .. length - 1, for any whole `k`.
  int64_t wrap(int64_t k) const;
  /// The glyph on the pay line when the reel is at rest.
  const std::string& glyph_on_line() const;

  void draw(Canvas& canvas) const override;

 private:
  std::vector<std::string> _glyphs;
  Look _look;
};
