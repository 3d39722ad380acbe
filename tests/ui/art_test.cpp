/*
 * Checks the art kit, the screen changes and the concrete background against exact numbers. The
 * fixture starts the app over a throwaway folder with two small screens, A and B, and a test opens
 * one, then drives it through the navigator, the tree and the settings. Time moves when a test
 * calls advance, so a fade or a punch can be looked at partway through. Layout needs the same
 * care: a test that reads a position right after a change first runs a frame or calls layout
 * itself. Colour parsing and concrete making are tested without the app, the cache against real
 * files.
 */
#include "device/art.h"

#include <gtest/gtest.h>

#include "app/shell/harness.h"
#include "device/concrete.h"
#include "device/concrete_cache.h"
#include "device/navigator.h"
#include "kit/layer.h"
#include "testing/temp_folder.h"

namespace {

// A bare screen: the concrete fill and one button named after the scene.
std::unique_ptr<Node> plain_screen(Globals& g, const std::string& name) {
  // The name is both the node's name, which current() reads, and the button's text, which
  // find_text looks for.
  auto screen = std::make_unique<Node>(name);
  g.art.fill(*screen);
  Button& b = screen->adopt(g.art.button(name));
  b.set_rect({100, 100, 400, 140});
  return screen;
}

class ArtTest : public ::testing::Test {
 protected:
  // The screens are registered once the harness stands, so a test has to call open before there is
  // an A or B to look at. The lambda keeps a bare pointer, which stays valid because it points at
  // a string literal.
  explicit ArtTest(HarnessOptions options = {}) : h(folder.path(), std::move(options)) {
    for (const char* name : {"A", "B"}) {
      h.app().registry().add(name, [name](Globals& g) { return plain_screen(g, name); });
    }
  }
  std::string current() {
    Node* s = h.nav().screen();
    return s ? s->name : "";
  }
  void set(const char* key, bool on) { h.services().settings.set_value(key, on); }

  // The folder must stay declared before the harness: members are built in this order, so the path
  // exists when h takes it, and h is destroyed first, while its folder is still there.
  TempFolder folder;
  Harness h;
};

TEST_F(ArtTest, GoFadesThenSwitchesAndDropsASecondChange) {
  ASSERT_TRUE(h.ok()) << h.error();
  ASSERT_TRUE(h.open("A"));
  h.nav().go("B");
  h.nav().go("A");  // within the fade: dropped
  EXPECT_TRUE(h.nav().changing());
  Node* curtain = h.find("Curtain");
  ASSERT_NE(curtain, nullptr);
  // No frame has run since go(), so the layout is done by hand before the hit test. The point is
  // the middle of the 1080 x 1920 canvas.
  h.tree().layout();
  EXPECT_EQ(h.tree().hit({540, 960}), curtain);  // taps stop during the fade
  // The switch comes between 0.05 and 0.1 seconds after go(): the first step still shows A, the
  // second B. Had the second go() been queued instead of dropped, A would come back later.
  h.advance(0.05);
  EXPECT_EQ(current(), "A");
  h.advance(0.05);
  EXPECT_EQ(current(), "B");
  EXPECT_FALSE(h.nav().changing());
  EXPECT_NE(h.find("Fade"), nullptr);  // the ink stays two more frames
  h.advance(2 * Harness::FRAME_SECS);
  EXPECT_EQ(h.find("Fade"), nullptr);
  EXPECT_EQ(h.find("A"), nullptr);  // the old screen is gone
  // The guard is clear: the next change goes through.
  h.nav().go("A");
  h.advance(0.2);
  EXPECT_EQ(current(), "A");
}

TEST_F(ArtTest, GoRunsWhilePausedAndLiftsThePause) {
  ASSERT_TRUE(h.ok()) << h.error();
  ASSERT_TRUE(h.open("A"));
  h.tree().set_paused(true);
  h.nav().go("B");
  // Time given to a paused tree must still move the fade, or the game would stay stuck behind the
  // curtain.
  h.advance(0.2);
  EXPECT_EQ(current(), "B");
  EXPECT_FALSE(h.tree().paused());
  // A direct switch leaves the pause alone.
  h.tree().set_paused(true);
  ASSERT_TRUE(h.nav().switch_to("A"));
  EXPECT_TRUE(h.tree().paused());
  EXPECT_FALSE(h.nav().switch_to("Nowhere"));
}

TEST_F(ArtTest, EffectsOffSwitchAtOnceAndSkipThePunch) {
  ASSERT_TRUE(h.ok()) << h.error();
  set("effects", false);
  ASSERT_TRUE(h.open("A"));
  h.tree().set_paused(true);
  h.nav().go("B");
  // No time has passed since go(): with effects off the switch is done inside the call, and the
  // pause is lifted there too.
  EXPECT_EQ(current(), "B");
  EXPECT_FALSE(h.nav().changing());
  EXPECT_FALSE(h.tree().paused());
  EXPECT_EQ(h.find("Fade"), nullptr);
  Node* b = h.find_text("B");
  ASSERT_TRUE(h.tap(b));
  EXPECT_EQ(b->scale, (Vec2{1, 1}));
  EXPECT_EQ(b->tagged_tween("_punch"), nullptr);
}

TEST_F(ArtTest, PressedButtonPunchesAboutItsCentre) {
  ASSERT_TRUE(h.ok()) << h.error();
  ASSERT_TRUE(h.open("A"));
  Node* b = h.find_text("A");
  ASSERT_NE(b, nullptr);
  h.advance(Navigator::TAP_WAIT_SECS + Harness::FRAME_SECS);  // a new screen takes no press at once
  h.tree().layout();
  // Only the press is sent, with no release, so the punch seen here comes from touching the button
  // and not from a finished tap.
  h.tree().push_input({InputEvent::Kind::press, b->global_rect().center()});
  h.advance(Harness::FRAME_SECS);
  // Scaling about half the size keeps the centre in place; about the corner the button would slide
  // as it grows.
  EXPECT_EQ(b->pivot, b->size() * 0.5f);
  EXPECT_GT(b->scale.x, 1.0f);
  EXPECT_LE(b->scale.x, 1.06f);
  h.advance(0.1);
  EXPECT_EQ(b->scale, (Vec2{1, 1}));
  // A punch runs while the game is paused; a second one restarts it.
  h.tree().set_paused(true);
  h.art().punch(*b, 1.5f, 0.2);
  // A punch of 0.2 seconds peaks halfway, so 0.1 seconds in the scale is the full 1.5.
  h.advance(0.1);
  EXPECT_NEAR(b->scale.x, 1.5f, 0.01);
  // The restart puts the scale back to 1 before growing again; starting from 1.5 would pile one
  // punch on another. After 0.05 seconds, half of the way up, it is 1 + 0.5 * 0.5 = 1.25.
  h.art().punch(*b, 1.5f, 0.2);
  EXPECT_EQ(b->scale, (Vec2{1, 1}));
  h.advance(0.05);
  EXPECT_NEAR(b->scale.x, 1.25f, 0.01);
  // Nothing for a widget that is not on screen.
  b->visible = false;
  // Half a second outlasts the 0.2 second punch, so a tween found afterwards could only come from
  // the call on the hidden button.
  h.advance(0.5);
  h.art().punch(*b);
  EXPECT_EQ(b->tagged_tween("_punch"), nullptr);
}

TEST_F(ArtTest, RowsTakeTheHandednessOfTheMomentTheyAreMade) {
  ASSERT_TRUE(h.ok()) << h.error();
  // Made before the setting changes and never touched again: its direction must stay left to
  // right, since a row does not follow the setting later.
  auto before = h.art().row();
  set("left_hand", true);
  auto after = h.art().row();
  EXPECT_EQ(before->direction, Direction::left_to_right);
  EXPECT_EQ(after->direction, Direction::right_to_left);
  ASSERT_TRUE(h.open("A"));
  Node* screen = h.nav().screen();
  Box& row = screen->adopt(std::move(after));
  row.set_rect({0, 500, 1000, 140});
  Button& first = row.adopt(h.art().button("ONE"));
  row.adopt(h.art().button("TWO"));
  h.advance(Harness::FRAME_SECS);
  // Right to left, the first child sits at the far end: its right edge is the row's width, 1000.
  EXPECT_FLOAT_EQ(first.rect().right(), 1000);
}

TEST_F(ArtTest, StandardWidgetsFollowTheHouseStyle) {
  ASSERT_TRUE(h.ok()) << h.error();
  Art& art = h.art();
  auto accent = art.button("GO", 56, Accent::yes);
  EXPECT_EQ(accent->min_size().y, 140);
  const auto& idle = accent->frames[static_cast<int>(ButtonState::idle)];
  EXPECT_EQ(idle.border, art.color("rust"));
  EXPECT_EQ(idle.face, art.color("bg"));
  EXPECT_EQ(idle.border_width, 2);
  EXPECT_EQ(idle.margin_left, 24);
  EXPECT_EQ(idle.margin_top, 16);
  EXPECT_EQ(accent->frames[static_cast<int>(ButtonState::pressed)].face, art.color("rust"));
  EXPECT_EQ(accent->text_colors[static_cast<int>(ButtonState::pressed)], art.color("ink"));
  EXPECT_EQ(accent->text_colors[static_cast<int>(ButtonState::disabled)], art.alpha("rust", 0.35f));
  // Without an accent the border is sand, so rust marks out the accented button.
  EXPECT_EQ(art.button("NO")->frames[0].border, art.color("sand"));

  Node parent;
  parent.set_rect({0, 0, 1080, 1920});
  Panel& dim = art.dim(parent);
  EXPECT_EQ(dim.taps, Taps::stop);
  EXPECT_EQ(dim.fill, art.alpha("ink", 0.85f));
  EXPECT_EQ(art.fill(parent).taps, Taps::pass);
  Label& sit = art.sit_label(parent);
  EXPECT_EQ(sit.name, "SitLabel");
  EXPECT_EQ(sit.font, "mono");
  EXPECT_EQ(sit.rect().pos(), (Vec2{24, 92}));
  Box& stack = art.bottom_stack(parent);
  stack.adopt(art.button("X"));
  stack.adopt(art.button("Y"));
  // The stack gets its place from its parent's layout, and its height depends on the buttons, so
  // this has to follow both adopts. The width is 1080 less 120 on either side, 840, and the top is
  // 1920 - 60 - 304 = 1556.
  parent.layout_children();
  EXPECT_EQ(stack.rect(), (Rect{120, 1920 - 60 - 304, 840, 304}));  // two of 140, a gap of 24
}

TEST_F(ArtTest, PadlockIsSixByEightUnits) {
  ASSERT_TRUE(h.ok()) << h.error();
  // The units cover both sides of the line width rule, which divides whole numbers: 5 gives 2, 2
  // would give 1 and is raised to 2, and 9 gives 4.
  for (int unit : {5, 2, 9}) {
    auto lock = h.art().padlock("rust", unit);
    EXPECT_EQ(lock->min_size(), (Vec2{6.0f * unit, 8.0f * unit}));
    EXPECT_EQ(lock->taps, Taps::pass);
    Canvas c;
    lock->draw(c);
    ASSERT_EQ(c.commands().size(), 2u);
    const DrawCmd& shackle = c.commands()[0];
    EXPECT_EQ(shackle.kind, DrawKind::stroke_rect);
    EXPECT_EQ(shackle.rect, (Rect{1.0f * unit, 0, 4.0f * unit, 5.0f * unit}));
    EXPECT_EQ(shackle.width, std::max(2, unit / 2));
    // The body starts at 3.5 units and the shackle reaches down to 5, so they overlap and no gap
    // shows. The body ends at 3.5 + 4.5 = 8 units, the full height.
    EXPECT_EQ(c.commands()[1].rect, (Rect{0, 3.5f * unit, 6.0f * unit, 4.5f * unit}));
    EXPECT_EQ(c.commands()[1].color, h.art().color("rust"));
  }
}

TEST(PaletteFile, ParsesColoursAndNamesTheBadKey) {
  // The hash is optional, and a fourth pair of digits is the alpha: 80 in hex is 128. Other
  // lengths are refused, the short three digit form too.
  EXPECT_EQ(Palette::parse_color("#ff8000"), Color::rgb8(255, 128, 0));
  EXPECT_EQ(Palette::parse_color("00000080"), Color::rgb8(0, 0, 0, 128));
  for (const char* bad : {"#fff", "#gg0000", "", "#12345678a"}) {
    EXPECT_FALSE(Palette::parse_color(bad)) << bad;
  }
  const auto bad = Palette::parse(Record{{"bg", "#000000"}, {"rust", 12}});
  ASSERT_FALSE(bad.ok());
  EXPECT_EQ(bad.error.key, "rust");
  EXPECT_NE(bad.error.message().find("palette.json"), std::string::npos);
}

// The concrete kept in the cache is the one made; a damaged file is made again.
TEST(Concrete, TheCacheGivesBackThePictureAndRemakesADamagedOne) {
  const Color bg{0.2f, 0.2f, 0.2f, 1}, ink{0, 0, 0, 1}, rust{0.8f, 0.3f, 0.1f, 1};
  TempFolder folder;
  const Image made = make_concrete(bg, ink, rust);
  const Image first = cached_concrete(folder / "cache", bg, ink, rust);
  EXPECT_EQ(first.rgba, made.rgba);
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(folder / "cache"))
    files.push_back(e.path());
  ASSERT_EQ(files.size(), 1u) << "one file, no leftover part";
  const Image again = cached_concrete(folder / "cache", bg, ink, rust);
  EXPECT_EQ(again.rgba, made.rgba);
  EXPECT_EQ(again.width, made.width);
  EXPECT_EQ(again.units_per_pixel, made.units_per_pixel);

  // The list is worked out before the loop starts, so the second size is one byte less than the
  // whole file, not less than the ten byte stump. A file that lacks just its last byte must be
  // noticed too.
  for (const auto size : {std::uintmax_t{10}, std::filesystem::file_size(files[0]) - 1}) {
    std::filesystem::resize_file(files[0], size);
    EXPECT_EQ(cached_concrete(folder / "cache", bg, ink, rust).rgba, made.rgba) << size;
    // The first call remakes the picture; this one shows that the file left behind is usable
    // again.
    EXPECT_EQ(cached_concrete(folder / "cache", bg, ink, rust).rgba, made.rgba) << "rewritten";
  }
  EXPECT_NE(cached_concrete(folder / "cache", {0.5f, 0.5f, 0.5f, 1}, ink, rust).rgba, made.rgba)
      << "other colours, another picture";
}

TEST(Concrete, SameColoursGiveTheSamePicture) {
  const Color bg{0.2f, 0.2f, 0.2f, 1}, ink{0, 0, 0, 1}, rust{0.8f, 0.3f, 0.1f, 1};
  const Image a = make_concrete(bg, ink, rust, 120, 180);
  EXPECT_EQ(a.width, 120);
  EXPECT_EQ(a.height, 180);
  EXPECT_EQ(a.rgba, make_concrete(bg, ink, rust, 120, 180).rgba);
  // Mostly the background: its mean stays within reach of bg, darker by the ink.
  double sum = 0;
  // Four bytes make a pixel, and i + 1 is its green. The background's green is 0.2, so the mean
  // should lie near that.
  for (size_t i = 0; i < a.rgba.size(); i += 4) sum += a.rgba[i + 1];
  const double mean = sum / (a.rgba.size() / 4) / 255.0;
  EXPECT_GT(mean, 0.08);
  EXPECT_LT(mean, 0.25);
  EXPECT_NE(a.rgba, make_concrete({0.5f, 0.5f, 0.5f, 1}, ink, rust, 120, 180).rgba);
}

// A window of another shape than the phone's: the canvas is fitted whole and
// centred, and concrete covers the rest of the window.
struct WindowShape {
  int width, height;
  Vec2 tree;  // the window in canvas units at its fitted scale
  Rect box;   // where the 1080 x 1920 screen lands
};

class OddWindow : public ArtTest, public ::testing::WithParamInterface<WindowShape> {
 protected:
  // The base is built first, before any member of this class exists. That works because GetParam
  // and sized are both static.
  OddWindow() : ArtTest(sized(GetParam())) {}
  static HarnessOptions sized(const WindowShape& shape) {
    HarnessOptions o;
    o.width = shape.width;
    o.height = shape.height;
    return o;
  }
};

TEST_P(OddWindow, ScreenIsBoxedAndCentredWithConcreteAround) {
  const WindowShape& shape = GetParam();
  ASSERT_TRUE(h.ok()) << h.error();
  ASSERT_TRUE(h.open("A"));
  EXPECT_EQ(h.tree().size(), shape.tree);
  EXPECT_EQ(h.nav().screen()->global_rect(), shape.box);
  EXPECT_TRUE(h.nav().screen()->marks.contains("_boxed"));
  Node* concrete = h.find("Concrete");
  ASSERT_NE(concrete, nullptr);
  EXPECT_EQ(concrete->global_rect(), (Rect{0, 0, shape.tree.x, shape.tree.y}));
  // The display list draws the concrete pattern across the whole window first.
  const DrawCmd& first = h.app().canvas().commands().front();
  EXPECT_EQ(first.kind, DrawKind::pattern);
  EXPECT_EQ(first.rect, (Rect{0, 0, shape.tree.x, shape.tree.y}));
}

// The scale is the smaller of width / 1080 and height / 1920. For 540 x 1200 that is 0.5 against
// 0.625, so the window is 1080 x 2400 units and each band (2400 - 1920) / 2 = 240. For 900 x 960
// it is 0.83 against 0.5, which gives 1800 x 1920 and bands of 360.
INSTANTIATE_TEST_SUITE_P(Shapes, OddWindow,
                         ::testing::Values(
                             // Taller: the width sets the scale (half), bands above and below.
                             WindowShape{540, 1200, {1080, 2400}, {0, 240, 1080, 1920}},
                             // Wider: the height sets the scale (half), bands left and right.
                             WindowShape{900, 960, {1800, 1920}, {360, 0, 1080, 1920}},
                             // The phone's own shape at full scale: no bands at all.
                             WindowShape{1080, 1920, {1080, 1920}, {0, 0, 1080, 1920}}));

TEST(ArtDeath, MissingPaletteNameIsABrokenInstall) {
  // In this style gtest starts the test program anew for the dying child instead of just forking,
  // so the child builds a harness of its own.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  TempFolder folder;
  Harness h(folder.path());
  ASSERT_TRUE(h.ok()) << h.error();
  EXPECT_EXIT(h.art().color("mauve"), ::testing::ExitedWithCode(2), "palette.json.*mauve");
}

}  // namespace
