#include "games/wheel/wheel_face.h"

#include <cmath>
#include <numbers>

#include "kit/scene_tree.h"

namespace {
constexpr float TAU = 2 * std::numbers::pi_v<float>;
constexpr float HUB = 70;
constexpr float HUB_DOT = 18;
// Points along each wedge's arc: enough that the rim reads as round.
constexpr int ARC_STEPS = 6;
// Each wedge and each edge line is drawn in bands from the hub out: a
// software renderer fills a triangle by walking its bounding box, and one
// long thin triangle from the centre to the rim has a box of most of the face.
constexpr int BANDS = 5;

float band_radius(int k) {
  return HUB + (WheelFace::RADIUS - HUB) * static_cast<float>(k) / BANDS;
}

Vec2 at_angle(Vec2 centre, float radius, float angle) {
  return {centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)};
}
}  // namespace

WheelFace::WheelFace(std::vector<int64_t> segments, Look look)
    : Node("WheelFace"), _segments(std::move(segments)), _look(std::move(look)) {
  taps = Taps::pass;
  cached = true;
  fixed_text = true;  // the numbers fill their wedges
}

float WheelFace::target(int64_t i) const {
  const float n = static_cast<float>(_segments.size());
  return -(static_cast<float>(i) + 0.5f) * TAU / n;
}

int64_t WheelFace::under_pointer() const {
  const int64_t n = static_cast<int64_t>(_segments.size());
  if (n == 0) return 0;
  // The top is at -pi/2 on screen; segment i starts at i * TAU / n - pi/2 + turn.
  float a = std::fmod(-turn(), TAU);
  if (a < 0) a += TAU;
  return static_cast<int64_t>(std::floor(a / (TAU / static_cast<float>(n)))) % n;
}

void WheelFace::draw(Canvas& canvas) const {
  const Vec2 c = size() * 0.5f;
  const size_t n = _segments.size();
  if (n == 0) return;
  const float step = TAU / static_cast<float>(n);
  const float start = -std::numbers::pi_v<float> / 2;  // the node's turn turns it
  const Color edge = _look.sand.with_alpha(0.35f);

  for (size_t i = 0; i < n; ++i) {
    const int64_t mult = _segments[i];
    const Color fill = mult == 0   ? _look.ink
                       : mult == 1 ? _look.bg
                       : mult == 2 ? _look.sand
                                   : _look.rust;
    const float a0 = start + static_cast<float>(i) * step;
    for (int band = 0; band < BANDS; ++band) {
      const float inner = band_radius(band), outer = band_radius(band + 1);
      std::vector<Vec2> piece;
      for (int k = 0; k <= ARC_STEPS; ++k)
        piece.push_back(at_angle(c, outer, a0 + step * static_cast<float>(k) / ARC_STEPS));
      for (int k = ARC_STEPS; k >= 0; --k)
        piece.push_back(at_angle(c, inner, a0 + step * static_cast<float>(k) / ARC_STEPS));
      canvas.polygon(piece, fill);
    }
  }
  for (size_t i = 0; i < n; ++i) {
    const float a = start + static_cast<float>(i) * step;
    for (int band = 0; band < BANDS; ++band)
      canvas.line(at_angle(c, band_radius(band), a), at_angle(c, band_radius(band + 1), a), edge,
                  2);
  }
  for (size_t i = 0; i < n; ++i) {
    const int64_t mult = _segments[i];
    if (mult == 0) continue;
    const Color color = mult == 2 ? _look.ink : _look.sand;
    draw_number(canvas, c, start + (static_cast<float>(i) + 0.5f) * step, std::to_string(mult),
                color);
  }

  canvas.ring(c, RADIUS + 8, _look.sand, 16);
  canvas.ring(c, RADIUS + RIM - 4, _look.sand.with_alpha(0.6f), 3);
  canvas.circle(c, HUB, _look.ink);
  canvas.ring(c, HUB, _look.sand, 5);
  canvas.circle(c, HUB_DOT, _look.rust);
}

void WheelFace::draw_number(Canvas& canvas, Vec2 c, float middle, const std::string& text,
                            Color color) const {
  if (!tree()) return;
  const FontMetrics& m = tree()->picture_metrics();
  // Along the wedge's middle line, from just inside the rim toward the
  // centre: the text's baseline runs inward, centred on the line.
  const Vec2 from = at_angle(c, RADIUS - NUMBER_INSET, middle);
  const float baseline =
      m.ascent(_look.font, NUMBER_SIZE) - m.line_height(_look.font, NUMBER_SIZE) / 2;
  canvas.push(Xform::turn_about({0, 0}, {1, 1}, middle + std::numbers::pi_v<float>, from), 1);
  canvas.text({0, baseline}, _look.font, NUMBER_SIZE, color, text);
  canvas.pop();
}

WheelPointer::WheelPointer(Color fill, Color outline)
    : Node("Pointer"), _fill(fill), _outline(outline) {
  taps = Taps::pass;
}

void WheelPointer::draw(Canvas& canvas) const {
  const std::vector<Vec2> tri{{0, 0}, {size().x, 0}, {size().x / 2, size().y}};
  canvas.polygon(tri, _fill);
  canvas.polyline(tri, _outline, 4, true);
}
