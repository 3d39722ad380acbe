#pragma once
// Plain value types of the widget kit: points, rectangles, colours and the
// transforms (move, scale, turn) that nodes apply to their children.
#include <algorithm>
#include <cstdint>

/// A point or a size in canvas units.
struct Vec2 {
  float x = 0;
  float y = 0;
  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator*(Vec2 a, float k) { return {a.x * k, a.y * k}; }
  friend bool operator==(Vec2 a, Vec2 b) = default;
};

/// An axis-aligned rectangle: top-left corner and size.
struct Rect {
  float x = 0;
  float y = 0;
  float w = 0;
  float h = 0;
  float right() const { return x + w; }
  float bottom() const { return y + h; }
  Vec2 pos() const { return {x, y}; }
  Vec2 size() const { return {w, h}; }
  Vec2 center() const { return {x + w / 2, y + h / 2}; }
  /// Whether `p` lies inside (left and top edges included, right and bottom not).
  bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
  /// The overlap of two rectangles (empty size when they do not meet).
  Rect intersect(const Rect& o) const {
    const float l = std::max(x, o.x), t = std::max(y, o.y);
    const float r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
    return {l, t, std::max(0.0f, r - l), std::max(0.0f, b - t)};
  }
  friend bool operator==(const Rect& a, const Rect& b) = default;
};

/// A colour with straight (not premultiplied) alpha, each channel 0 to 1.
struct Color {
  float r = 0;
  float g = 0;
  float b = 0;
  float a = 1;
  /// The same colour with opacity `alpha`.
  Color with_alpha(float alpha) const { return {r, g, b, alpha}; }
  /// The colour with its opacity multiplied by `k`.
  Color faded(float k) const { return {r, g, b, a * k}; }
  static Color rgb8(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  friend bool operator==(const Color& x, const Color& y) = default;
};

/// An affine map of the plane, p -> (xx * p.x + xy * p.y + tx, yx * p.x + yy * p.y + ty):
/// the moves, scales and turns of the nodes above a point, composed. Most
/// nodes never turn, and then the map is `upright` (xy and yx are zero) and
/// maps rectangles to rectangles exactly; a turned one maps them to
/// parallelograms.
struct Xform {
  float xx = 1;
  float xy = 0;
  float yx = 0;
  float yy = 1;
  float tx = 0;
  float ty = 0;

  /// The identity.
  Xform() = default;
  /// All six terms, spelt out (so that four numbers in braces, the scale and
  /// move of older code, do not compile as something else).
  Xform(float xx_, float xy_, float yx_, float yy_, float tx_, float ty_)
      : xx(xx_), xy(xy_), yx(yx_), yy(yy_), tx(tx_), ty(ty_) {}

  /// Scale by `s` then move by `t`.
  static Xform scale_move(Vec2 s, Vec2 t) { return {s.x, 0, 0, s.y, t.x, t.y}; }
  /// Scale by `s` about `pivot`, then turn by `radians` (clockwise on screen,
  /// y pointing down) about it, then move by `t`.
  static Xform turn_about(Vec2 pivot, Vec2 s, float radians, Vec2 t);

  /// Whether the map has no turn (nor shear) in it.
  bool upright() const { return xy == 0 && yx == 0; }
  Vec2 apply(Vec2 p) const {
    if (upright()) return {p.x * xx + tx, p.y * yy + ty};
    return {xx * p.x + xy * p.y + tx, yx * p.x + yy * p.y + ty};
  }
  /// The rectangle's image when upright; else the smallest upright rectangle
  /// holding it.
  Rect apply(const Rect& r) const;
  /// Whether `p` lies in the image of `r` (left and top edges included).
  bool covers(const Rect& r, Vec2 p) const;
  /// This transform after `inner` (inner applied first).
  Xform then(const Xform& inner) const {
    return {xx * inner.xx + xy * inner.yx,      xx * inner.xy + xy * inner.yy,
            yx * inner.xx + yy * inner.yx,      yx * inner.xy + yy * inner.yy,
            xx * inner.tx + xy * inner.ty + tx, yx * inner.tx + yy * inner.ty + ty};
  }
  /// The map back. An axis scaled to nothing maps back to 0 (a card halfway
  /// through a flip); a turned map that squashes the plane flat maps every
  /// point to the origin.
  Xform inverse() const;
  /// How far the map turns the x axis (radians, clockwise on screen); from
  /// the y axis when the x axis is scaled to nothing. 0 when upright.
  float angle() const;
  /// The lengths that one unit along the x and the y axis become (text sizes
  /// follow the y axis).
  float x_scale() const;
  float y_scale() const;
  /// The factor areas are scaled by, as a length (line widths and radii follow it).
  float mean_scale() const;
};
