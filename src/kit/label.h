#pragma once
// A text widget: one font, size and colour; aligned left, centre or right;
// optionally word-wrapped to its width. Text lines are placed by baseline.
#include <cstdint>
#include <string>
#include <vector>

#include "kit/node.h"

enum class HAlign { left, center, right };
enum class VAlign { top, center, bottom };

class Label : public Node {
 public:
  explicit Label(std::string name = "", std::string text = "");
  std::string text;
  std::string font = "heavy";
  float font_size = 48;
  Color color{1, 1, 1, 1};
  HAlign h_align = HAlign::left;
  VAlign v_align = VAlign::top;
  /// Breaks lines at word boundaries to fit the width.
  bool wrap = false;
  /// When above 0, the widest an unwrapped line may be: a longer one is set
  /// smaller until it fits (a figure or a path that must stay one line).
  float fit_width = 0;
  /// Sets an unwrapped line smaller until it fits the label's own width,
  /// which its layout gives it (anchors, a stretch): such a label asks for
  /// no width of its own.
  bool shrink = false;

  /// The size the text is set at: `font_size`, or less to keep within `fit_width`.
  float drawn_size() const;

  /// The lines as drawn at the current width.
  std::vector<std::string> lines() const;
  Vec2 content_min_size() const override;
  void draw(Canvas& canvas) const override;

 private:
  float line_height() const;

  /// The wrapped lines and their widths, worked out again only when the
  /// text, the font, its size, the width it wraps to or the metrics change:
  /// layout asks for them every frame, and a label that stays as it is then
  /// costs a comparison instead of a wrap and a measurement of every word.
  struct Shaped {
    const void* metrics = nullptr;
    uint64_t generation = 0;
    std::string text;
    std::string font;
    float font_size = -1;
    float wrap_width = -1;
    float fit_width = -1;
    /// The size set, after `fit_width`.
    float size = 0;
    std::vector<std::string> lines;
    std::vector<float> widths;
    float widest = 0;
  };
  const Shaped& shaped() const;
  mutable Shaped _shaped;
};
