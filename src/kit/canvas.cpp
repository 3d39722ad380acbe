#include "kit/canvas.h"

#include <cmath>

void Canvas::clear() {
  _cmds.clear();
  _xf.assign(1, Xform{});
  _alpha.assign(1, 1.0f);
  _clips.clear();
  _open.clear();
}

// ---- layers ----

void Canvas::push_layer(uint64_t id, Vec2 size, Place place) {
  // A layer with nothing to show, or one the renderer cannot keep, is drawn
  // as usual: only the bookkeeping of its end is kept.
  const bool kept = _layers && size.x > 0 && size.y > 0 && _alpha.back() > 0;
  _open.push_back({_cmds.size(), {}, kept});
  if (!kept) return;
  DrawCmd cmd;
  cmd.kind = DrawKind::layer_push;
  cmd.rect = {0, 0, size.x, size.y};
  cmd.layer = id;
  cmd.xform = xform();
  cmd.color = Color{1, 1, 1, _alpha.back()};
  cmd.to_pixel = place == Place::to_pixel;
  _cmds.push_back(std::move(cmd));
  // Inside, the layer's own units, at full opacity, with no clip from outside.
  _xf.push_back(Xform{});
  _alpha.push_back(1.0f);
  _open.back().clips = std::move(_clips);
  _clips.clear();
}

void Canvas::pop_layer() {
  if (_open.empty()) return;
  OpenLayer open = std::move(_open.back());
  _open.pop_back();
  if (!open.kept) return;
  while (!_clips.empty()) pop_clip();  // a clip left open ends with its layer
  _clips = std::move(open.clips);
  pop();
  DrawCmd& start = _cmds[open.at];
  start.hash = hash_commands(_cmds.data() + open.at + 1, _cmds.data() + _cmds.size());
  DrawCmd cmd;
  cmd.kind = DrawKind::layer_pop;
  _cmds.push_back(std::move(cmd));
}

namespace {
// FNV-1a, a byte at a time: quick, and spreads small changes well enough.
struct Hasher {
  uint64_t h = 14695981039346656037ull;
  void bytes(const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  template <typename T>
  void value(const T& v) {
    bytes(&v, sizeof v);
  }
};
}  // namespace

uint64_t hash_commands(const DrawCmd* first, const DrawCmd* last) {
  Hasher h;
  for (const DrawCmd* c = first; c != last; ++c) {
    h.value(c->kind);
    h.value(c->color);
    h.value(c->rect);
    for (const Vec2& p : c->points) h.value(p);
    h.value(c->points.size());
    h.value(c->width);
    h.value(c->radius);
    h.value(c->from);
    h.value(c->to);
    h.value(c->closed);
    h.value(c->turned);
    h.value(c->angle);
    h.value(c->size);
    h.bytes(c->font.data(), c->font.size());
    h.value(c->font.size());
    h.bytes(c->text.data(), c->text.size());
    h.value(c->text.size());
    h.value(c->layer);
    h.value(c->hash);
    h.value(c->xform);
    h.value(c->to_pixel);
  }
  return h.h;
}

void Canvas::push(const Xform& local, float opacity) {
  _xf.push_back(_xf.back().then(local));
  _alpha.push_back(_alpha.back() * opacity);
}

void Canvas::pop() {
  if (_xf.size() > 1) _xf.pop_back();
  if (_alpha.size() > 1) _alpha.pop_back();
}

void Canvas::push_clip(const Rect& r) {
  Rect g = xform().apply(r);
  if (!_clips.empty()) g = g.intersect(_clips.back());
  _clips.push_back(g);
  DrawCmd cmd;
  cmd.kind = DrawKind::clip_push;
  cmd.rect = g;
  _cmds.push_back(std::move(cmd));
}

void Canvas::pop_clip() {
  if (_clips.empty()) return;
  _clips.pop_back();
  DrawCmd cmd;
  cmd.kind = DrawKind::clip_pop;
  _cmds.push_back(std::move(cmd));
}

float Canvas::scale_len(float w) const {
  return w * xform().mean_scale();
}

static std::vector<Vec2> corners(const Rect& r) {
  return {r.pos(), {r.right(), r.y}, {r.right(), r.bottom()}, {r.x, r.bottom()}};
}

void Canvas::fill_rect(const Rect& r, Color c) {
  if (skip(c) || r.w <= 0 || r.h <= 0) return;
  if (!xform().upright()) {
    polygon(corners(r), c);
    return;
  }
  DrawCmd cmd;
  cmd.kind = DrawKind::fill_rect;
  cmd.rect = xform().apply(r);
  cmd.color = shade(c);
  _cmds.push_back(std::move(cmd));
}

void Canvas::stroke_rect(const Rect& r, Color c, float width) {
  if (skip(c) || width <= 0 || r.w <= 0 || r.h <= 0) return;
  if (!xform().upright()) {
    // The band as a line along its middle; all of it when the band meets itself.
    if (2 * width >= r.w || 2 * width >= r.h) {
      polygon(corners(r), c);
    } else {
      const float half = width / 2;
      polyline(corners({r.x + half, r.y + half, r.w - width, r.h - width}), c, width, true);
    }
    return;
  }
  DrawCmd cmd;
  cmd.kind = DrawKind::stroke_rect;
  cmd.rect = xform().apply(r);
  cmd.width = scale_len(width);
  cmd.color = shade(c);
  _cmds.push_back(std::move(cmd));
}

void Canvas::line(Vec2 a, Vec2 b, Color c, float width) {
  polyline({a, b}, c, width, false);
}

void Canvas::polyline(const std::vector<Vec2>& points, Color c, float width, bool closed) {
  if (skip(c) || points.size() < 2 || width <= 0) return;
  DrawCmd cmd;
  cmd.kind = DrawKind::polyline;
  for (Vec2 p : points) cmd.points.push_back(xform().apply(p));
  cmd.width = scale_len(width);
  cmd.closed = closed;
  cmd.color = shade(c);
  _cmds.push_back(std::move(cmd));
}

void Canvas::polygon(const std::vector<Vec2>& points, Color c) {
  if (skip(c) || points.size() < 3) return;
  DrawCmd cmd;
  cmd.kind = DrawKind::polygon;
  for (Vec2 p : points) cmd.points.push_back(xform().apply(p));
  cmd.color = shade(c);
  _cmds.push_back(std::move(cmd));
}

void Canvas::circle(Vec2 center, float radius, Color c) {
  if (skip(c) || radius <= 0) return;
  DrawCmd cmd;
  cmd.kind = DrawKind::circle;
  cmd.points = {xform().apply(center)};
  cmd.radius = scale_len(radius);
  cmd.color = shade(c);
  _cmds.push_back(std::move(cmd));
}

void Canvas::ring(Vec2 center, float radius, Color c, float width) {
  if (skip(c) || radius <= 0 || width <= 0) return;
  DrawCmd cmd;
  cmd.kind = DrawKind::ring;
  cmd.points = {xform().apply(center)};
  cmd.radius = scale_len(radius);
  cmd.width = scale_len(width);
  cmd.color = shade(c);
  _cmds.push_back(std::move(cmd));
}

void Canvas::arc(Vec2 center, float radius, float from_rad, float to_rad, Color c, float width) {
  if (skip(c) || radius <= 0 || width <= 0) return;
  DrawCmd cmd;
  cmd.kind = DrawKind::arc;
  cmd.points = {xform().apply(center)};
  cmd.radius = scale_len(radius);
  cmd.width = scale_len(width);
  cmd.from = from_rad + xform().angle();
  cmd.to = to_rad + xform().angle();
  cmd.color = shade(c);
  _cmds.push_back(std::move(cmd));
}

void Canvas::text(Vec2 baseline_left, const std::string& font, float size, Color c,
                  std::string_view s, TextTurn turn) {
  if (skip(c) || s.empty() || size <= 0) return;
  DrawCmd cmd;
  cmd.kind = DrawKind::text;
  cmd.points = {xform().apply(baseline_left)};
  cmd.font = font;
  cmd.size = size * _text_scale * xform().y_scale();
  cmd.text = s;
  cmd.turned = turn == TextTurn::half;
  cmd.angle = xform().angle();
  cmd.color = shade(c);
  _cmds.push_back(std::move(cmd));
}

void Canvas::pattern(const Rect& r, const std::string& image, Color tint) {
  if (skip(tint) || r.w <= 0 || r.h <= 0) return;
  DrawCmd cmd;
  cmd.kind = DrawKind::pattern;
  if (xform().upright()) {
    cmd.rect = xform().apply(r);
  } else {
    // The rectangle as it would lie before the turn about its top-left corner.
    const Vec2 at = xform().apply(r.pos());
    cmd.rect = {at.x, at.y, r.w * xform().x_scale(), r.h * xform().y_scale()};
    cmd.angle = xform().angle();
  }
  cmd.text = image;
  cmd.color = shade(tint);
  _cmds.push_back(std::move(cmd));
}
