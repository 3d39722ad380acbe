#pragma once
// The display list that widgets draw into. Every command is kept in window
// canvas units, already moved and scaled by the nodes above it and with the
// opacity of those nodes folded into its colour, so the renderer only has to
// map units to pixels, and tests can read what a screen drew. Under a turned
// node, rectangles become polygons and polylines; text and patterns keep
// their shape and carry the turn as an `angle`.
#include <string>
#include <string_view>
#include <vector>

#include "kit/geometry.h"

enum class DrawKind {
  fill_rect,    ///< `rect` filled with `color`
  stroke_rect,  ///< a border of `width` drawn inside `rect`
  polyline,     ///< `points` joined by lines of `width`; `closed` joins the last to the first
  polygon,      ///< the simple polygon `points` filled
  circle,       ///< disc at points[0] of `radius`
  ring,         ///< circle outline at points[0] of `radius` and `width`
  arc,          ///< outline from angle `from` to `to` (radians, clockwise on screen)
  text,         ///< `text` in `font` at `size`, its baseline starting at points[0]
                ///< and turned by `angle` about it (and half a circle more when `turned`)
  pattern,      ///< the image named `text` repeated over `rect`, tinted by `color`,
                ///< turned by `angle` about the rectangle's top-left corner
  clip_push,    ///< later commands are clipped to `rect` (already intersected;
                ///< under a turned node, the upright box around the turned clip)
  clip_pop,     ///< ends the latest clip
};

struct DrawCmd {
  DrawKind kind = DrawKind::fill_rect;
  Color color;
  Rect rect;
  std::vector<Vec2> points;
  float width = 0;
  float radius = 0;
  float from = 0;
  float to = 0;
  bool closed = false;
  /// For text: turned half a circle about its baseline start.
  bool turned = false;
  /// For text and patterns: the turn in radians, clockwise on screen; 0 upright.
  float angle = 0;
  std::string font;
  float size = 0;
  std::string text;
};

/// Whether text stands upright or is turned half a circle about the start of
/// its baseline (the second index of a playing card).
enum class TextTurn { none, half };

class Canvas {
 public:
  /// Drops every command and resets the transform, opacity and clip.
  void clear();

  /// Enters a node: its transform (relative to the current one) and opacity.
  void push(const Xform& local, float opacity);
  void pop();
  /// Clips later commands to `r` (local units) until `pop_clip`.
  void push_clip(const Rect& r);
  void pop_clip();

  void fill_rect(const Rect& r, Color c);
  /// A border of `width` units lying inside `r`.
  void stroke_rect(const Rect& r, Color c, float width);
  void line(Vec2 a, Vec2 b, Color c, float width);
  void polyline(const std::vector<Vec2>& points, Color c, float width, bool closed = false);
  void polygon(const std::vector<Vec2>& points, Color c);
  void circle(Vec2 center, float radius, Color c);
  void ring(Vec2 center, float radius, Color c, float width);
  void arc(Vec2 center, float radius, float from_rad, float to_rad, Color c, float width);
  /// Text whose baseline starts at `baseline_left`.
  void text(Vec2 baseline_left, const std::string& font, float size, Color c, std::string_view s,
            TextTurn turn = TextTurn::none);
  /// The named image repeated over `r`, lined up with the window's origin so
  /// that neighbouring patterns join without a seam.
  void pattern(const Rect& r, const std::string& image, Color tint);

  const std::vector<DrawCmd>& commands() const { return _cmds; }
  /// The transform from local units to window units right now.
  const Xform& xform() const { return _xf.back(); }

 private:
  Color shade(Color c) const { return c.faded(_alpha.back()); }
  float scale_len(float w) const;
  bool skip(Color c) const { return shade(c).a <= 0; }

  std::vector<DrawCmd> _cmds;
  std::vector<Xform> _xf{Xform{}};
  std::vector<float> _alpha{1.0f};
  std::vector<Rect> _clips;
};
