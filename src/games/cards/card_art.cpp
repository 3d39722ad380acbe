#include "games/cards/card_art.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/cards/deck.h"

namespace {

constexpr std::string_view HEAVY = "heavy";
constexpr float INDEX_SIZE = 34;
// "10" is two figures wide: at the full size it reaches the top pip column,
// so it is set a little smaller (and so narrower) to keep clear of the pips.
constexpr float INDEX_TEN_SIZE = 28;
constexpr Vec2 INDEX_BASELINE{11, 40};
constexpr float INDEX_SUIT_SIZE = 24;
constexpr Vec2 INDEX_SUIT{22, 62};
constexpr float PIP_SIZE = 30;
constexpr float ACE_SIZE = 96;
constexpr Rect COURT_FRAME{36, 40, 78, 130};
constexpr float COURT_SIZE = 84;
constexpr float COURT_BASELINE = 133;
constexpr Vec2 COURT_LOW_SUIT{75, 155};
constexpr Vec2 CENTER{CardArt::W / 2, CardArt::H / 2};

// The point half a circle about the card's centre from `p`.
Vec2 turned(Vec2 p) {
  return {CardArt::W - p.x, CardArt::H - p.y};
}

// Points of a suit symbol in units of k from its centre.
using Shape = std::vector<Vec2>;

void poly(Canvas& canvas, const Shape& unit_points, Vec2 c, float k, float sign, Color color) {
  Shape pts;
  pts.reserve(unit_points.size());
  for (Vec2 p : unit_points) pts.push_back({c.x + sign * p.x * k, c.y + sign * p.y * k});
  canvas.polygon(pts, color);
}

void disc(Canvas& canvas, Vec2 unit_center, float unit_radius, Vec2 c, float k, float sign,
          Color color) {
  canvas.circle({c.x + sign * unit_center.x * k, c.y + sign * unit_center.y * k}, unit_radius * k,
                color);
}

void diamond(Canvas& canvas, Vec2 c, float half_w, float half_h, Color color) {
  canvas.polygon(
      {{c.x, c.y - half_h}, {c.x + half_w, c.y}, {c.x, c.y + half_h}, {c.x - half_w, c.y}}, color);
}

float text_width(const FontMetrics* metrics, float size, std::string_view s) {
  // Without metrics (a test without fonts), heavy digits are about 0.6 of the size wide.
  return metrics ? metrics->width(std::string(HEAVY), size, s)
                 : 0.6f * size * static_cast<float>(s.size());
}

}  // namespace

const std::vector<Pip>& CardArt::pips(int value) {
  static const std::array<std::vector<Pip>, 11> LAYOUTS = {{
      {},
      {},
      {{1, 0}, {1, 1}},
      {{1, 0}, {1, 0.5f}, {1, 1}},
      {{0, 0}, {2, 0}, {0, 1}, {2, 1}},
      {{0, 0}, {2, 0}, {1, 0.5f}, {0, 1}, {2, 1}},
      {{0, 0}, {2, 0}, {0, 0.5f}, {2, 0.5f}, {0, 1}, {2, 1}},
      {{0, 0}, {2, 0}, {1, 0.25f}, {0, 0.5f}, {2, 0.5f}, {0, 1}, {2, 1}},
      {{0, 0}, {2, 0}, {1, 0.25f}, {0, 0.5f}, {2, 0.5f}, {1, 0.75f}, {0, 1}, {2, 1}},
      {{0, 0},
       {2, 0},
       {0, 0.333f},
       {2, 0.333f},
       {1, 0.5f},
       {0, 0.667f},
       {2, 0.667f},
       {0, 1},
       {2, 1}},
      {{0, 0},
       {2, 0},
       {1, 0.167f},
       {0, 0.333f},
       {2, 0.333f},
       {0, 0.667f},
       {2, 0.667f},
       {1, 0.833f},
       {0, 1},
       {2, 1}},
  }};
  static const std::vector<Pip> NONE;
  if (value < 2 || value > 10) return NONE;
  return LAYOUTS[static_cast<size_t>(value)];
}

Vec2 CardArt::pip_center(const Pip& pip) {
  return {PIP_COLS[pip.col], PIP_TOP + pip.f * (PIP_BOTTOM - PIP_TOP)};
}

std::string_view CardArt::rank_text(int rank) {
  if (rank == Deck::TEN) return "10";
  return Deck::RANKS.substr(static_cast<size_t>(rank), 1);
}

std::string_view CardArt::suit_color(int suit, SuitColours colours) {
  if (colours == SuitColours::four) {
    if (suit == 0) return "suit_green";
    if (suit == 1) return "suit_blue";
  }
  return suit == 1 || suit == 2 ? "suit_red" : "ink";
}

// ---- suit symbols ----

void CardArt::suit_symbol(Canvas& canvas, int suit, Vec2 c, float size, bool upside_down,
                          Color color) {
  const float k = SUIT_UNIT * size;
  const float s = upside_down ? -1.0f : 1.0f;
  switch (suit) {
    case 0: {  // clubs: three leaves joined by a triangle, and a stem
      const Vec2 top{0, -0.5f}, left{-0.52f, 0.22f}, right{0.52f, 0.22f};
      for (Vec2 leaf : {top, left, right}) disc(canvas, leaf, 0.43f, c, k, s, color);
      poly(canvas, {top, right, left}, c, k, s, color);
      poly(canvas, {{-0.1f, 0.1f}, {0.1f, 0.1f}, {0.4f, 1.0f}, {-0.4f, 1.0f}}, c, k, s, color);
      break;
    }
    case 1:  // diamonds
      poly(canvas, {{0, -1.0f}, {0.68f, 0}, {0, 1.0f}, {-0.68f, 0}}, c, k, s, color);
      break;
    case 2:  // hearts: two lobes over a point
      disc(canvas, {-0.5f, -0.42f}, 0.5f, c, k, s, color);
      disc(canvas, {0.5f, -0.42f}, 0.5f, c, k, s, color);
      poly(canvas, {{-0.96f, -0.25f}, {0.96f, -0.25f}, {0, 0.95f}}, c, k, s, color);
      break;
    default:  // spades: a point over two lobes, and a stem
      disc(canvas, {-0.5f, 0.2f}, 0.5f, c, k, s, color);
      disc(canvas, {0.5f, 0.2f}, 0.5f, c, k, s, color);
      poly(canvas, {{-0.96f, 0.05f}, {0.96f, 0.05f}, {0, -1.0f}}, c, k, s, color);
      poly(canvas, {{-0.1f, 0.3f}, {0.1f, 0.3f}, {0.4f, 1.0f}, {-0.4f, 1.0f}}, c, k, s, color);
      break;
  }
}

// ---- faces ----

void CardArt::face(Canvas& canvas, int card, const PaletteFn& palette, const FontMetrics* metrics,
                   SuitColours colours) {
  canvas.fill_rect({0, 0, W, H}, palette("sand"));
  canvas.stroke_rect({7, 7, W - 14, H - 14}, palette("ink").with_alpha(0.3f), 1);
  canvas.stroke_rect({0, 0, W, H}, palette("ink"), 2);
  const Color color = palette(suit_color(Deck::suit(card), colours));
  index(canvas, card, color);
  centre(canvas, card, color, metrics);
}

void CardArt::index(Canvas& canvas, int card, Color color) {
  const std::string_view rank = rank_text(Deck::rank(card));
  const int suit = Deck::suit(card);
  const float size = rank.size() > 1 ? INDEX_TEN_SIZE : INDEX_SIZE;
  canvas.text(INDEX_BASELINE, std::string(HEAVY), size, color, rank);
  suit_symbol(canvas, suit, INDEX_SUIT, INDEX_SUIT_SIZE, false, color);

  // The second copy, turned half a circle about the card's centre: the
  // symbol's points are negated about their turned centre, and the text's
  // box lands in the bottom right corner, its baseline start at the turned point.
  suit_symbol(canvas, suit, turned(INDEX_SUIT), INDEX_SUIT_SIZE, true, color);
  canvas.text(turned(INDEX_BASELINE), std::string(HEAVY), size, color, rank, TextTurn::half);
}

void CardArt::centre(Canvas& canvas, int card, Color color, const FontMetrics* metrics) {
  const int rank = Deck::rank(card);
  const int suit = Deck::suit(card);
  if (rank == Deck::ACE) {
    suit_symbol(canvas, suit, CENTER, ACE_SIZE, false, color);
    return;
  }
  if (rank > Deck::TEN) {  // jack, queen, king
    canvas.stroke_rect(COURT_FRAME, color.faded(0.55f), 2);
    const std::string_view letter = Deck::RANKS.substr(static_cast<size_t>(rank), 1);
    const float w = text_width(metrics, COURT_SIZE, letter);
    canvas.text({COURT_FRAME.x + (COURT_FRAME.w - w) / 2, COURT_BASELINE}, std::string(HEAVY),
                COURT_SIZE, color, letter);
    suit_symbol(canvas, suit, {75, 62}, INDEX_SUIT_SIZE, false, color);
    // Low enough that the tail of the Q above it stays clear.
    suit_symbol(canvas, suit, COURT_LOW_SUIT, INDEX_SUIT_SIZE, true, color);
    return;
  }
  for (const Pip& pip : pips(rank + 2)) {
    suit_symbol(canvas, suit, pip_center(pip), PIP_SIZE, pip.f > 0.5f, color);
  }
}

// ---- backs ----

std::vector<Segment> CardArt::hatching(int k_first, int k_last, int step) {
  constexpr float X0 = PANEL.x + 3, X1 = PANEL.x + PANEL.w - 3;
  constexpr float Y0 = PANEL.y + 3, Y1 = PANEL.y + PANEL.h - 3;
  std::vector<Segment> out;
  if (step <= 0) return out;
  for (int k = k_first; k <= k_last; k += step) {
    const float kf = static_cast<float>(k);
    // Along x + y = k, y falls as x grows: the largest x is bounded by the
    // right edge or the top edge, the smallest by the left or the bottom.
    const float x_hi = std::min(X1, kf - Y0);
    const float x_lo = std::max(X0, kf - Y1);
    if (x_hi < x_lo) continue;
    out.push_back({{x_hi, kf - x_hi}, {x_lo, kf - x_lo}});
  }
  return out;
}

void CardArt::back(Canvas& canvas, std::string_view look, const PaletteFn& palette) {
  const Color bg = palette("bg"), ink = palette("ink"), rust = palette("rust"),
              sand = palette("sand");
  const Rect card{0, 0, W, H};
  if (look == "rust") {
    canvas.fill_rect(card, rust);
    canvas.stroke_rect(card, sand, 2);
    canvas.stroke_rect(PANEL, ink, 3);
    for (const Segment& s : hatching(160, 320, 16)) canvas.line(s.a, s.b, ink.faded(0.5f), 2);
    canvas.fill_rect({57, 87, 36, 36}, ink);
    canvas.stroke_rect({57, 87, 36, 36}, sand, 3);
  } else if (look == "slab") {
    canvas.fill_rect(card, ink);
    canvas.stroke_rect(card, sand, 2);
    canvas.stroke_rect(PANEL, rust, 3);
    diamond(canvas, CENTER, 30, 44, rust);
    diamond(canvas, CENTER, 14, 20, ink);
    for (Vec2 dot : {Vec2{26, 26}, Vec2{124, 26}, Vec2{26, 184}, Vec2{124, 184}}) {
      canvas.circle(dot, 5, sand);
    }
  } else if (look == "grid") {
    canvas.fill_rect(card, bg);
    canvas.stroke_rect(card, sand, 2);
    const Color line = sand.faded(0.3f);
    for (float x : {34, 56, 78, 100, 122}) canvas.line({x, 12}, {x, 198}, line, 1);
    for (float y : {34, 56, 78, 100, 122, 144, 166, 188}) canvas.line({12, y}, {138, y}, line, 1);
    canvas.stroke_rect(PANEL, sand, 2);
    for (Vec2 corner : {Vec2{12, 12}, Vec2{114, 12}, Vec2{12, 174}, Vec2{114, 174}}) {
      canvas.fill_rect({corner.x, corner.y, 24, 24}, rust);
    }
  } else {  // "plain", and any look this view does not know
    canvas.fill_rect(card, bg);
    canvas.stroke_rect(card, sand, 2);
    canvas.stroke_rect(PANEL, sand, 2);
    for (const Segment& s : hatching(42, 322, 14)) canvas.line(s.a, s.b, sand.faded(0.4f), 2);
    canvas.fill_rect({59, 89, 32, 32}, bg);
    canvas.stroke_rect({59, 89, 32, 32}, rust, 3);
  }
}
