#include "kit/geometry.h"

#include <cmath>

Xform Xform::turn_about(Vec2 pivot, Vec2 s, float radians, Vec2 t) {
  if (radians == 0) {
    // The common case, in the very sums an upright node has always used.
    return scale_move(s, {t.x + pivot.x - pivot.x * s.x, t.y + pivot.y - pivot.y * s.y});
  }
  const float c = std::cos(radians), n = std::sin(radians);
  Xform m{c * s.x, -n * s.y, n * s.x, c * s.y, 0, 0};
  const Vec2 turned_pivot = m.apply(pivot);
  m.tx = t.x + pivot.x - turned_pivot.x;
  m.ty = t.y + pivot.y - turned_pivot.y;
  return m;
}

Rect Xform::apply(const Rect& r) const {
  const Vec2 a = apply(r.pos());
  if (upright()) return {a.x, a.y, r.w * xx, r.h * yy};
  float l = a.x, t = a.y, rt = a.x, b = a.y;
  for (Vec2 corner : {Vec2{r.right(), r.y}, Vec2{r.right(), r.bottom()}, Vec2{r.x, r.bottom()}}) {
    const Vec2 p = apply(corner);
    l = std::min(l, p.x);
    t = std::min(t, p.y);
    rt = std::max(rt, p.x);
    b = std::max(b, p.y);
  }
  return {l, t, rt - l, b - t};
}

bool Xform::covers(const Rect& r, Vec2 p) const {
  // Upright: in window units, the very sums the drawing used, so a tap on
  // the last pixel row of a button still lands on it.
  if (upright()) return apply(r).contains(p);
  return r.contains(inverse().apply(p));
}

Xform Xform::inverse() const {
  if (upright()) {
    const float ix = xx != 0 ? 1 / xx : 0, iy = yy != 0 ? 1 / yy : 0;
    return scale_move({ix, iy}, {-tx * ix, -ty * iy});
  }
  const float det = xx * yy - xy * yx;
  if (det == 0) return {0, 0, 0, 0, 0, 0};
  const float ixx = yy / det, ixy = -xy / det, iyx = -yx / det, iyy = xx / det;
  return {ixx, ixy, iyx, iyy, -(ixx * tx + ixy * ty), -(iyx * tx + iyy * ty)};
}

float Xform::angle() const {
  if (upright()) return 0;
  if (xx != 0 || yx != 0) return std::atan2(yx, xx);
  return std::atan2(-xy, yy);
}

float Xform::x_scale() const {
  return upright() ? std::abs(xx) : std::hypot(xx, yx);
}

float Xform::y_scale() const {
  return upright() ? std::abs(yy) : std::hypot(xy, yy);
}

float Xform::mean_scale() const {
  return std::sqrt(std::abs(xx * yy - xy * yx));
}
