#include "games/cards/card.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "core/cards/deck.h"
#include "core/progression/workshop.h"
#include "testing/widget_host.h"

namespace {

// Distinct colours per name, for the drawing tests that need no app.
const std::map<std::string, Color, std::less<>> PALETTE = {
    {"bg", {0.1f, 0.1f, 0.1f, 1}},
    {"ink", {0.0f, 0.0f, 0.2f, 1}},
    {"rust", {0.8f, 0.3f, 0.1f, 1}},
    {"sand", {0.9f, 0.8f, 0.6f, 1}},
};
Color fixed_pal(std::string_view name) {
  return PALETTE.find(name)->second;
}

int code(std::string_view text) {
  return *Deck::parse(text);
}

// A suit symbol's stem as drawn: where its narrow end sits, and whether it
// points down (upright symbol) or up (turned half a circle).
struct Stem {
  Vec2 narrow;
  float wide = 0;  // width of the wide end
  bool upright = true;
};

// The stems in a display list: four-point polygons whose two ends differ in width.
std::vector<Stem> stems(const std::vector<DrawCmd>& cmds) {
  std::vector<Stem> out;
  for (const DrawCmd& c : cmds) {
    if (c.kind != DrawKind::polygon || c.points.size() != 4) continue;
    const auto& p = c.points;
    const float end_a = std::abs(p[1].x - p[0].x), end_b = std::abs(p[3].x - p[2].x);
    if (std::abs(end_a - end_b) < 0.01f || p[0].y != p[1].y) continue;  // not a stem
    const bool a_narrow = end_a < end_b;
    const Vec2 narrow = a_narrow ? (p[0] + p[1]) * 0.5f : (p[2] + p[3]) * 0.5f;
    const Vec2 wide = a_narrow ? (p[2] + p[3]) * 0.5f : (p[0] + p[1]) * 0.5f;
    out.push_back({narrow, std::max(end_a, end_b), wide.y > narrow.y});
  }
  return out;
}

std::vector<const DrawCmd*> texts(const std::vector<DrawCmd>& cmds) {
  std::vector<const DrawCmd*> out;
  for (const DrawCmd& c : cmds) {
    if (c.kind == DrawKind::text) out.push_back(&c);
  }
  return out;
}

// A card on a bare screen of the real app; its drawing is read in the
// card's own units, with the game's palette and fonts.
class CardView : public WidgetHost {
 protected:
  CardView() {
    card = &screen->add<Card>(globals);
    h.advance(0);
  }
  const std::vector<DrawCmd>& draw(int c, Face face = Face::up) {
    card->set_card(c, face);
    canvas.clear();
    card->draw(canvas);
    return canvas.commands();
  }
  Color pal(std::string_view name) { return h.art().color(name); }
  float width(float size, std::string_view text) {
    return h.tree().metrics().width("heavy", size, text);
  }
  void advance(double secs) { h.advance(secs); }

  Canvas canvas;
  Card* card = nullptr;
};

// The stem width of a symbol of `size`: 0.8 units of k = 0.48 * size.
float stem_width(float size) {
  return 0.8f * 0.48f * size;
}

TEST_F(CardView, PipsBelowTheMiddleStandUpsideDown) {
  for (int value = 2; value <= 10; ++value) {
    SCOPED_TRACE("value " + std::to_string(value));
    const int clubs = value - 2;  // clubs are suit 0, rank value - 2
    int pips = 0;
    for (const Stem& s : stems(draw(clubs))) {
      if (std::abs(s.wide - stem_width(30)) > 0.01f) continue;  // index symbols
      ++pips;
      // The narrow end lies 0.1 k from the symbol's centre, on the side
      // the symbol points from.
      const float centre_y = s.narrow.y + (s.upright ? -1 : 1) * 0.1f * 0.48f * 30;
      EXPECT_EQ(s.upright, centre_y <= 105.01f) << "pip at y " << centre_y;
      EXPECT_GE(centre_y, 52 - 0.01f);
      EXPECT_LE(centre_y, 158 + 0.01f);
    }
    EXPECT_EQ(pips, value);
  }
}

TEST_F(CardView, TheMiddlePipOfAThreeIsUpright) {
  int middle = 0;
  for (const Stem& s : stems(draw(code("3c")))) {
    const float centre_y = s.narrow.y + (s.upright ? -1 : 1) * 0.1f * 0.48f * 30;
    if (std::abs(s.wide - stem_width(30)) < 0.01f && std::abs(centre_y - 105) < 0.01f) {
      ++middle;
      EXPECT_TRUE(s.upright);
    }
  }
  EXPECT_EQ(middle, 1);
}

TEST_F(CardView, IndexIsRepeatedTurnedInTheOtherCorner) {
  const auto& cmds = draw(code("Ts"));
  const auto t = texts(cmds);
  ASSERT_EQ(t.size(), 2u);
  for (const DrawCmd* c : t) {
    EXPECT_EQ(c->text, "10");
    EXPECT_EQ(c->font, "heavy");
    // Two figures are set at 28 rather than 34, to keep clear of the pips.
    EXPECT_FLOAT_EQ(c->size, 28);
    EXPECT_EQ(c->color, pal("ink"));
  }
  EXPECT_EQ(t[0]->points[0], (Vec2{11, 40}));
  EXPECT_FALSE(t[0]->turned);
  // The turned copy is the first one turned half a circle about the card's
  // centre: its baseline starts at (150 - 11, 210 - 40) and runs leftward.
  EXPECT_TRUE(t[1]->turned);
  EXPECT_EQ(t[1]->points[0], (Vec2{139, 170}));

  std::vector<Stem> index;
  for (const Stem& s : stems(cmds)) {
    if (std::abs(s.wide - stem_width(24)) < 0.01f) index.push_back(s);
  }
  ASSERT_EQ(index.size(), 2u);
  EXPECT_TRUE(index[0].upright);
  EXPECT_NEAR(index[0].narrow.x, 22, 0.01f);
  EXPECT_FALSE(index[1].upright);
  EXPECT_NEAR(index[1].narrow.x, 128, 0.01f);
  EXPECT_EQ(stems(cmds).size(), 12u);  // two index symbols and ten pips
}

TEST_F(CardView, AceShowsOneLargeUprightSymbol) {
  const auto& cmds = draw(code("As"));
  std::vector<Stem> big;
  for (const Stem& s : stems(cmds)) {
    if (std::abs(s.wide - stem_width(96)) < 0.01f) big.push_back(s);
  }
  ASSERT_EQ(big.size(), 1u);
  EXPECT_TRUE(big[0].upright);
  EXPECT_NEAR(big[0].narrow.x, 75, 0.01f);
  EXPECT_NEAR(big[0].narrow.y, 105 + 0.3f * 0.48f * 96, 0.01f);
}

TEST_F(CardView, CourtCardsShowTheirLetterFramedBetweenTwoSymbols) {
  for (const char* c : {"Jc", "Qh", "Ks"}) {
    SCOPED_TRACE(c);
    const int card_code = code(c);
    const Color color = pal(CardArt::suit_color(Deck::suit(card_code)));
    const auto& cmds = draw(card_code);
    const auto t = texts(cmds);
    ASSERT_EQ(t.size(), 3u);
    const DrawCmd& letter = *t[2];
    EXPECT_EQ(letter.text, std::string(1, c[0]));
    EXPECT_FLOAT_EQ(letter.size, 84);
    EXPECT_FLOAT_EQ(letter.points[0].y, 133);
    EXPECT_FLOAT_EQ(letter.points[0].x + width(84, letter.text) / 2, 75);
    bool framed = false;
    for (const DrawCmd& d : cmds) {
      if (d.kind == DrawKind::stroke_rect && d.rect == Rect{36, 40, 78, 130}) {
        framed = true;
        EXPECT_EQ(d.color, color.faded(0.55f));
        EXPECT_FLOAT_EQ(d.width, 2);
      }
    }
    EXPECT_TRUE(framed);
  }
  // The spade king's small symbols: upright above the letter, turned below.
  std::vector<Stem> small;
  for (const Stem& s : stems(draw(code("Ks")))) {
    if (std::abs(s.wide - stem_width(24)) < 0.01f && std::abs(s.narrow.x - 75) < 0.01f) {
      small.push_back(s);
    }
  }
  ASSERT_EQ(small.size(), 2u);
  EXPECT_TRUE(small[0].upright);
  EXPECT_LT(small[0].narrow.y, 105);
  EXPECT_FALSE(small[1].upright);
  EXPECT_GT(small[1].narrow.y, 105);
}

TEST_F(CardView, RedSuitsDrawInTheirDeepRedAndBlackSuitsInInk) {
  for (const char* c : {"2c", "2d", "2h", "2s"}) {
    const int card_code = code(c);
    const auto t = texts(draw(card_code));
    ASSERT_FALSE(t.empty());
    const bool red = c[1] == 'd' || c[1] == 'h';
    EXPECT_EQ(t[0]->color, pal(red ? "suit_red" : "ink")) << c;
  }
}

// ---- backs ----

bool any_text(const std::vector<DrawCmd>& cmds) {
  return !texts(cmds).empty();
}

TEST_F(CardView, NoCardOrFaceDownDrawsTheBack) {
  for (auto [c, face] :
       {std::pair{-1, Face::up}, std::pair{-1, Face::down}, std::pair{code("Ah"), Face::down}}) {
    const auto& cmds = draw(c, face);
    EXPECT_FALSE(any_text(cmds));
    ASSERT_FALSE(cmds.empty());
    EXPECT_EQ(cmds[0].kind, DrawKind::fill_rect);
    EXPECT_EQ(cmds[0].color, pal("bg"));  // the plain back of a fresh save
  }
}

TEST_F(CardView, TheBackFollowsTheLookInUseAtEveryDraw) {
  draw(-1);
  services.bank.reset(100000);
  ASSERT_TRUE(Workshop::buy_look(services, LookKind::backs, "slab").ok);
  const auto& cmds = draw(-1);
  ASSERT_FALSE(cmds.empty());
  EXPECT_EQ(cmds[0].color, pal("ink"));  // the slab back is ink all over
}

std::vector<DrawCmd> back_of(std::string_view look) {
  Canvas canvas;
  CardArt::back(canvas, look, fixed_pal);
  return canvas.commands();
}

bool same(const std::vector<DrawCmd>& a, const std::vector<DrawCmd>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].kind != b[i].kind || a[i].rect != b[i].rect || a[i].points != b[i].points ||
        a[i].color != b[i].color) {
      return false;
    }
  }
  return true;
}

TEST(CardBacks, EachLookDrawsItsOwnBackAndAnUnknownOneThePlainBack) {
  const auto plain = back_of("plain");
  EXPECT_TRUE(same(back_of("chrome"), plain));
  EXPECT_TRUE(same(back_of(""), plain));
  for (const char* look : {"rust", "slab", "grid"})
    EXPECT_FALSE(same(back_of(look), plain)) << look;
  EXPECT_EQ(back_of("rust")[0].color, fixed_pal("rust"));
  EXPECT_EQ(back_of("grid")[0].color, fixed_pal("bg"));
}

TEST(CardBacks, HatchingIsClippedToTheInsetPanel) {
  struct Case {
    int first, last, step;
    size_t lines;
    Segment first_line, last_line;
  };
  const Case cases[] = {
      // plain: the whole panel
      {42, 322, 14, 21, {{27, 15}, {15, 27}}, {{135, 187}, {127, 195}}},
      // rust: the lower right half only
      {160, 320, 16, 11, {{135, 25}, {15, 145}}, {{135, 185}, {125, 195}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    const auto lines = CardArt::hatching(c.first, c.last, c.step);
    ASSERT_EQ(lines.size(), c.lines);
    EXPECT_EQ(lines.front().a, c.first_line.a);
    EXPECT_EQ(lines.front().b, c.first_line.b);
    EXPECT_EQ(lines.back().a, c.last_line.a);
    EXPECT_EQ(lines.back().b, c.last_line.b);
    for (const Segment& s : lines) {
      EXPECT_GT(s.a.x, s.b.x);  // from the end of largest x
      for (Vec2 p : {s.a, s.b}) {
        EXPECT_GE(p.x, 15);
        EXPECT_LE(p.x, 135);
        EXPECT_GE(p.y, 15);
        EXPECT_LE(p.y, 195);
      }
    }
  }
  // A line outside the panel is left out rather than drawn as a dot.
  EXPECT_TRUE(CardArt::hatching(400, 500, 10).empty());
}

// ---- flip ----

TEST_F(CardView, FlipTurnsAtHalfWayAndEndsOnTheAskedSide) {
  for (bool to_up : {false, true}) {
    SCOPED_TRACE(to_up);
    card->set_card(code("7d"), to_up ? Face::down : Face::up);
    Tween* flip = card->flip_to(to_up ? Face::up : Face::down);
    ASSERT_NE(flip, nullptr);
    EXPECT_NEAR(flip->length(), 2 * Card::FLIP_HALF, 1e-9);
    bool finished = false;
    Connection done = flip->finished.connect([&] { finished = true; });
    advance(Card::FLIP_HALF - 0.03);
    EXPECT_EQ(card->face_up(), !to_up);  // still the old side while narrowing
    EXPECT_LT(card->scale.x, 1);
    advance(0.05);
    EXPECT_EQ(card->face_up(), to_up);  // switched at half way
    advance(0.2);
    EXPECT_TRUE(finished);
    EXPECT_FLOAT_EQ(card->scale.x, 1);
    EXPECT_FLOAT_EQ(card->scale.y, 1);
    EXPECT_EQ(card->shows_face(), to_up);
  }
}

TEST_F(CardView, FlipToTheSideShownDoesNothing) {
  card->set_card(code("Kh"), Face::up);
  EXPECT_EQ(card->flip_to(Face::up), nullptr);
  EXPECT_EQ(card->tagged_tween("flip"), nullptr);
  EXPECT_TRUE(card->face_up());
}

TEST_F(CardView, ASecondFlipStopsTheFirstAndNeverLeavesTheCardSqueezed) {
  card->set_card(code("Kh"), Face::up);
  ASSERT_NE(card->flip_to(Face::down), nullptr);
  advance(0.04);  // narrowing, still face up
  ASSERT_TRUE(card->face_up());
  EXPECT_EQ(card->flip_to(Face::up), nullptr);
  advance(0.3);
  EXPECT_FLOAT_EQ(card->scale.x, 1);
  EXPECT_TRUE(card->face_up());
}

TEST_F(CardView, WithEffectsOffTheCardTurnsAtOnce) {
  app().settings.set_value("effects", false);
  card->set_card(code("Kh"), Face::down);
  EXPECT_EQ(card->flip_to(Face::up), nullptr);
  EXPECT_TRUE(card->face_up());
  EXPECT_FLOAT_EQ(card->scale.x, 1);
  EXPECT_EQ(card->tagged_tween("flip"), nullptr);
}

}  // namespace

namespace {

// The relative luminance of a colour, for the contrast of a card's print.
float luminance(Color c) {
  auto channel = [](float v) {
    return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
  };
  return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}

TEST_F(CardView, FourColoursGiveEverySuitItsOwnReadableColour) {
  struct Case {
    const char* card;
    const char* two;
    const char* four;
  };
  const Case cases[] = {
      {"7s", "ink", "ink"},
      {"7h", "suit_red", "suit_red"},
      {"7d", "suit_red", "suit_blue"},
      {"7c", "ink", "suit_green"},
  };
  for (bool four : {false, true}) {
    services.settings.set_value("four_colour", four);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.card) + (four ? " four" : " two"));
      const auto t = texts(draw(code(c.card)));
      ASSERT_FALSE(t.empty());
      EXPECT_EQ(t[0]->color, pal(four ? c.four : c.two));  // the index
    }
  }
  // The print stays readable on the card's face: 4.5 to 1 or better.
  const float face = luminance(pal("sand"));
  for (const char* name : {"ink", "suit_red", "suit_blue", "suit_green"}) {
    SCOPED_TRACE(name);
    EXPECT_GE((face + 0.05f) / (luminance(pal(name)) + 0.05f), 4.5f);
  }
}

}  // namespace
