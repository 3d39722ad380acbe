#pragma once
// Plain value types of the widget kit: points, rectangles, colours and the
// scale-and-move transforms that nodes apply to their children.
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

/// Scale then move: p -> (p.x * sx + tx, p.y * sy + ty). Nodes never rotate,
/// so this is closed under composition and inverts exactly.
struct Xform {
  float sx = 1;
  float sy = 1;
  float tx = 0;
  float ty = 0;
  Vec2 apply(Vec2 p) const { return {p.x * sx + tx, p.y * sy + ty}; }
  Rect apply(const Rect& r) const {
    const Vec2 a = apply(r.pos());
    return {a.x, a.y, r.w * sx, r.h * sy};
  }
  /// This transform after `inner` (inner applied first).
  Xform then(const Xform& inner) const {
    return {sx * inner.sx, sy * inner.sy, sx * inner.tx + tx, sy * inner.ty + ty};
  }
  Xform inverse() const {
    const float ix = sx != 0 ? 1 / sx : 0, iy = sy != 0 ? 1 / sy : 0;
    return {ix, iy, -tx * ix, -ty * iy};
  }
};
