#pragma once
// The display list that widgets draw into. Every command is kept in window
// canvas units, already moved and scaled by the nodes above it and with the
// opacity of those nodes folded into its colour, so the renderer only has to
// map units to pixels, and tests can read what a screen drew. Under a turned
// node, rectangles become polygons and polylines; text and patterns keep
// their shape and carry the turn as an `angle`.
#include <cstdint>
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
  layer_push,   ///< the commands up to the matching `layer_pop` are a cached layer:
                ///< kept in the layer's own units (its top-left at the origin,
                ///< unscaled, at full opacity), to be drawn once into a picture of
                ///< `rect`'s size named `layer` and reused while `hash` stays the
                ///< same; the picture is placed by `xform` at `color.a` opacity
  layer_pop,    ///< ends the latest layer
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
  /// For a layer: its picture's name, what it holds, and where it goes.
  uint64_t layer = 0;
  uint64_t hash = 0;
  Xform xform;
  /// For a layer: placed at the nearest whole pixel rather than exactly, so
  /// that one picture serves wherever it is drawn (a sprite).
  bool to_pixel = false;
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
  /// Text whose baseline starts at `baseline_left`, `size` times the text
  /// scale in force.
  void text(Vec2 baseline_left, const std::string& font, float size, Color c, std::string_view s,
            TextTurn turn = TextTurn::none);
  /// The named image repeated over `r`, lined up with the window's origin so
  /// that neighbouring patterns join without a seam.
  void pattern(const Rect& r, const std::string& image, Color tint);

  /// The player's text size: later text is drawn `scale` times the size
  /// asked for (kept across `clear`; the tree sets it for every draw).
  void set_text_scale(float scale) { _text_scale = scale; }
  float text_scale() const { return _text_scale; }

  /// Whether layers are kept (the renderer can draw into pictures of its
  /// own); when not, `push_layer` and `pop_layer` change nothing and
  /// everything is drawn as usual.
  void set_layers(bool on) { _layers = on; }
  bool layers() const { return _layers; }
  /// Starts a cached layer of `size` local units, named `id`: what is drawn
  /// until `pop_layer` becomes one picture, placed by the transform and
  /// opacity in force now, and made again only when what is drawn into it
  /// differs from what it was made of. Patterns inside a layer line up with
  /// its corner, not the window's.
  /// With `Place::to_pixel` the picture lands on the nearest whole pixel
  /// (up to half a pixel off): one picture then serves a sprite drawn in
  /// many places in a frame.
  enum class Place { exact, to_pixel };
  void push_layer(uint64_t id, Vec2 size, Place place = Place::exact);
  void pop_layer();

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
  bool _layers = false;
  float _text_scale = 1;
  /// The layers open now: where each began, and the clips it set aside.
  struct OpenLayer {
    size_t at;
    std::vector<Rect> clips;
    bool kept;
  };
  std::vector<OpenLayer> _open;
};

/// What a run of commands draws, as one number: two runs that draw the same
/// give the same number.
uint64_t hash_commands(const DrawCmd* first, const DrawCmd* last);
