#include "games/dozer/shelf_view.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "device/art.h"
#include "kit/scene_tree.h"

namespace {
Vec2 lerp(Vec2 a, Vec2 b, float f) {
  return a + (b - a) * f;
}

// A full shelf is 70 tokens, each a disc and a ring: drawn as polygons of a
// couple of dozen corners rather than the canvas's finely cut circles, a
// frame costs far fewer triangles on the software renderer, and at a token's
// size the eye cannot tell them apart.
constexpr int TOKEN_CORNERS = 24;

// The corners of a unit circle, worked out once: a frame only scales and moves them.
const std::array<Vec2, TOKEN_CORNERS>& unit_corners() {
  static const std::array<Vec2, TOKEN_CORNERS> corners = [] {
    std::array<Vec2, TOKEN_CORNERS> out{};
    for (int i = 0; i < TOKEN_CORNERS; ++i) {
      const double a = 2 * std::numbers::pi * i / TOKEN_CORNERS;
      out[static_cast<size_t>(i)] = {static_cast<float>(std::cos(a)),
                                     static_cast<float>(std::sin(a))};
    }
    return out;
  }();
  return corners;
}
}  // namespace

ShelfView::ShelfView(const Art& art, const Dozer& sim)
    : Node("Shelf"),
      _sim(sim),
      _ink(art.color("ink")),
      _rust(art.color("rust")),
      _sand(art.color("sand")),
      _mono(art.font("mono")),
      _w(static_cast<float>(sim.rules().w) * SCALE),
      _d(static_cast<float>(sim.rules().d) * SCALE) {
  taps = Taps::pass;
  fixed_text = true;  // the tokens' values are printed on them
  min_size_custom = {_w, _d};
  _face_before = static_cast<float>(sim.face()) * SCALE;
}

void ShelfView::snapshot() {
  _before.clear();
  const auto& xs = _sim.xs();
  const auto& ys = _sim.ys();
  const auto& ids = _sim.ids();
  for (size_t i = 0; i < ids.size(); ++i)
    _before[ids[i]] = {static_cast<float>(xs[i]) * SCALE, static_cast<float>(ys[i]) * SCALE};
  _face_before = static_cast<float>(_sim.face()) * SCALE;
}

void ShelfView::set_fraction(double f) {
  _fraction = static_cast<float>(std::clamp(f, 0.0, 1.0));
}

void ShelfView::add_ghosts(const std::vector<DozerEvent>& events) {
  for (const DozerEvent& e : events) {
    _ghosts.push_back({{static_cast<float>(e.x) * SCALE, static_cast<float>(e.y) * SCALE},
                       e.kind,
                       e.value,
                       e.exit,
                       0});
  }
}

void ShelfView::age_ghosts(double dt_sec) {
  for (Ghost& g : _ghosts) g.age += dt_sec;
  std::erase_if(_ghosts, [](const Ghost& g) { return g.age >= GHOST_TIME; });
}

// ---- drawing ----

void ShelfView::draw(Canvas& canvas) const {
  const DozerRules& rules = _sim.rules();
  canvas.fill_rect({0, 0, _w, _d}, _ink);
  draw_gutters(canvas);

  // The lanes, lit while a drop is ready.
  const float lane_y = static_cast<float>(rules.drop_y - 1.6 * rules.r) * SCALE;
  for (double x : rules.lane_x) {
    const Color c = _sand.with_alpha(lit ? 0.5f : 0.18f);
    canvas.fill_rect({static_cast<float>(x) * SCALE - 18, lane_y - 6, 36, 12}, c);
  }

  // The tokens, back to front, each between its place before the last tick
  // and its place now.
  const auto& xs = _sim.xs();
  const auto& ys = _sim.ys();
  const auto& ids = _sim.ids();
  for (int i : _sim.order()) {
    const auto k = static_cast<size_t>(i);
    const Vec2 now{static_cast<float>(xs[k]) * SCALE, static_cast<float>(ys[k]) * SCALE};
    auto it = _before.find(ids[k]);
    const Vec2 at = it == _before.end() ? now : lerp(it->second, now, _fraction);
    draw_sprite(canvas, at, _sim.ks()[k], _sim.vs()[k]);
  }

  const float face = static_cast<float>(_sim.face()) * SCALE;
  draw_pusher(canvas, _face_before + (face - _face_before) * _fraction);

  for (const Ghost& g : _ghosts) {
    const auto f = static_cast<float>(g.age / GHOST_TIME);
    Vec2 at = g.at;
    if (g.exit == DozerExit::front) {
      at.y += GHOST_DRIFT * f;
    } else {
      at.x += at.x < _w / 2 ? -GHOST_DRIFT * f : GHOST_DRIFT * f;
    }
    draw_token(canvas, at, g.kind, g.value, 1 - f, 1 - 0.4f * f);
  }
  canvas.stroke_rect({0, 0, _w, _d}, _sand, 6);
}

void ShelfView::draw_gutters(Canvas& canvas) const {
  const float band = static_cast<float>(_sim.rules().gutter) * SCALE;
  for (const float left : {0.0f, _w - band}) {
    canvas.fill_rect({left, 0, band, _d}, _rust.with_alpha(0.35f));
    // Whole hatch lines only, so none pokes out past the front edge.
    for (float y = 0; y + 24 <= _d; y += 24)
      canvas.line({left, y + 24}, {left + band, y}, _rust.with_alpha(0.6f), 2);
    const float inner = left == 0 ? band : left;
    canvas.line({inner, 0}, {inner, _d}, _rust, 3);
  }
}

void ShelfView::draw_pusher(Canvas& canvas, float fy) const {
  canvas.fill_rect({0, 0, _w, fy}, _rust);
  for (float y = 18; y < fy; y += 36) canvas.line({0, y}, {_w, y}, _ink, 2);
  canvas.fill_rect({0, fy - 10, _w, 10}, _ink);
  canvas.line({0, fy}, {_w, fy}, _sand, 4);
  for (const float x : {30.0f, _w - 30}) {
    canvas.circle({x, 22}, 9, _sand);
    canvas.circle({x - 2, 20}, 4, _ink);
  }
}

void ShelfView::draw_sprite(Canvas& canvas, Vec2 at, TokenKind kind, int64_t value) const {
  // Each kind and value of token is drawn once into a picture, and a frame
  // places that picture at every token of it (to the nearest pixel): a full
  // shelf costs 70 copies instead of some 15,000 edge-smoothed triangles.
  // The names stay clear of the nodes' own, which count up from 1.
  const float box = static_cast<float>(_sim.rules().r) * SCALE * 0.92f + SPRITE_MARGIN;
  const uint64_t id = (uint64_t{1} << 63) | ((static_cast<uint64_t>(kind) & 0xFF) << 48) |
                      (static_cast<uint64_t>(value) & 0xFFFFFFFFFFFFull);
  canvas.push(Xform::scale_move({1, 1}, at - Vec2{box, box}), 1);
  canvas.push_layer(id, {2 * box, 2 * box}, Canvas::Place::to_pixel);
  draw_token(canvas, {box, box}, kind, value, 1, 1);
  canvas.pop_layer();
  canvas.pop();
}

void ShelfView::draw_token(Canvas& canvas, Vec2 at, TokenKind kind, int64_t value, float a,
                           float s) const {
  const float radius = static_cast<float>(_sim.rules().r) * SCALE * 0.92f * s;
  if (kind == TokenKind::bolt) {
    std::vector<Vec2> hex;
    for (int i = 0; i < 6; ++i) {
      const double angle = static_cast<double>(i) * std::numbers::pi / 3;
      hex.push_back(at + Vec2{static_cast<float>(std::cos(angle)) * radius,
                              static_cast<float>(std::sin(angle)) * radius});
    }
    canvas.polygon(hex, _rust.with_alpha(a));
    canvas.polyline(hex, _sand.with_alpha(a), 3, true);
    canvas.polygon(corners(at, 0.42f * radius), _ink.with_alpha(a));
  } else {
    canvas.polygon(corners(at, radius), _sand.with_alpha(a));
    canvas.polyline(corners(at, 0.72f * radius), _ink.with_alpha(a), 3, true);
  }
  if (value > 1 && a > 0.5f && in_tree()) {
    const std::string figure = std::to_string(value);
    const FontMetrics& m = tree()->picture_metrics();
    const float w = m.width(_mono, 24, figure);
    const float ascent = m.ascent(_mono, 24);
    canvas.text({at.x - w / 2, at.y + ascent / 2 - 2}, _mono, 24,
                (kind == TokenKind::bolt ? _sand : _ink).with_alpha(a), figure);
  }
}

const std::vector<Vec2>& ShelfView::corners(Vec2 at, float radius) const {
  _corners.clear();
  for (const Vec2& c : unit_corners()) _corners.push_back(at + c * radius);
  return _corners;
}
