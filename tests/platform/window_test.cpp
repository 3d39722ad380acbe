#include "platform/window.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <optional>
#include <set>
#include <sstream>

#include "kit/canvas.h"
#include "platform/renderer.h"
#include "platform/text_rasterizer.h"
#include "services/data_files.h"
#include "testing/temp_folder.h"

namespace {

struct Pixel {
  int r, g, b;
};

class Drawing : public ::testing::Test {
 protected:
  Drawing() {
    text.load("heavy", (data_files::folder() / "fonts/heavy.otf").string());
    renderer.set_clear_color({0, 0, 0, 1});
  }
  // Draws `canvas` at the window's fit for a 1080 x 1920 box, saves and reloads it.
  SDL_Surface* picture(const Canvas& canvas) {
    renderer.draw(canvas, window.scale_for({1080, 1920}));
    const std::string path = (folder / "out/shot.png").string();
    EXPECT_TRUE(window.save_png(path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    EXPECT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    return rgb;
  }
  static Pixel at(SDL_Surface* s, int x, int y) {
    const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2]};
  }

  TempFolder folder;
  Window window{"test", 540, 960};
  TextRasterizer text{window};
  Renderer renderer{window, text};
};

TEST_F(Drawing, WindowFitsCanvasAndReportsUnits) {
  ASSERT_TRUE(window.ok()) << window.error();
  EXPECT_EQ(window.pixel_size(), (Vec2{540, 960}));
  EXPECT_FLOAT_EQ(window.scale_for({1080, 1920}), 0.5f);
  EXPECT_EQ(window.units_for({1080, 1920}), (Vec2{1080, 1920}));
}

TEST_F(Drawing, ShapesLandWhereTheDisplayListSaysWithSoftEdges) {
  ASSERT_TRUE(window.ok()) << window.error();
  Canvas c;
  c.fill_rect({0, 0, 540, 1920}, {1, 0, 0, 1});         // left half red
  c.circle({810, 400}, 100, {0, 1, 0, 1});              // a green disc on the right
  c.fill_rect({600, 1500, 200, 200}, {0, 0, 1, 0.5f});  // half-transparent blue
  SDL_Surface* s = picture(c);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 540);
  const Pixel red = at(s, 100, 480), black = at(s, 400, 480), disc = at(s, 405, 200);
  EXPECT_GT(red.r, 250);
  EXPECT_LT(black.r + black.g + black.b, 5);
  EXPECT_GT(disc.g, 250);
  const Pixel blue = at(s, 350, 800);
  EXPECT_NEAR(blue.b, 128, 3);
  // The disc's rim is blended, not a hard step: some pixel along a row
  // through it lies strictly between black and full green.
  bool blended = false;
  for (int x = 340; x < 470 && !blended; ++x) {
    const int g = at(s, x, 207).g;
    blended = g > 20 && g < 235;
  }
  EXPECT_TRUE(blended);
  SDL_FreeSurface(s);
}

TEST_F(Drawing, TextIsDrawnAtItsBaselineAndMeasuredWidth) {
  ASSERT_TRUE(window.ok()) << window.error();
  ASSERT_TRUE(text.has("heavy"));
  const float width = text.width("heavy", 100, "GLOMB");
  EXPECT_GT(width, 200);
  EXPECT_NEAR(text.width("heavy", 200, "GLOMB"), 2 * width, width * 0.05);
  EXPECT_GT(text.line_height("heavy", 100), text.ascent("heavy", 100));
  EXPECT_EQ(text.width("nope", 100, "GLOMB"), 0);
  EXPECT_FALSE(text.load("broken", (folder / "missing.ttf").string()));

  Canvas c;
  c.text({100, 1000}, "heavy", 100, {1, 1, 1, 1}, "GLOMB");
  SDL_Surface* s = picture(c);
  ASSERT_NE(s, nullptr);
  int left = s->w, right = -1, bottom = -1;
  for (int y = 0; y < s->h; ++y) {
    for (int x = 0; x < s->w; ++x) {
      if (at(s, x, y).r > 128) {
        left = std::min(left, x);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
      }
    }
  }
  // At half scale: starts near x 50, spans about width/2, sits on y 500.
  EXPECT_NEAR(left, 50, 6);
  EXPECT_NEAR(right - left, width / 2, 8);
  EXPECT_NEAR(bottom, 500, 3);
  SDL_FreeSurface(s);
  EXPECT_EQ(text.cached(), 1u);
}

// The code points of UTF-8 text `s` above plain ASCII.
std::set<char32_t> non_ascii(const std::string& s) {
  std::set<char32_t> found;
  for (size_t i = 0; i < s.size();) {
    const auto lead = static_cast<unsigned char>(s[i]);
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra && i + k < s.size(); ++k) {
      cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    }
    if (cp > 0x7F) found.insert(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return found;
}

TEST(Fonts, BothFontsDrawEveryGlyphTheGameWrites) {
  Window window{"test", 64, 64};
  ASSERT_TRUE(window.ok()) << window.error();
  TextRasterizer text{window};
  ASSERT_TRUE(text.load("heavy", (data_files::folder() / "fonts/heavy.otf").string()));
  ASSERT_TRUE(text.load("mono", (data_files::folder() / "fonts/mono.ttf").string()));

  // The marks the game's own lines use, and every one the data files hold.
  std::set<char32_t> glyphs = non_ascii("\u00B7\u2026\u2212\u2013");
  glyphs.insert(U'^');
  for (const auto& entry : std::filesystem::directory_iterator(data_files::folder())) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    std::stringstream body;
    body << in.rdbuf();
    glyphs.merge(non_ascii(body.str()));
  }
  for (const char* font : {"heavy", "mono"}) {
    for (char32_t g : glyphs) {
      EXPECT_TRUE(text.provides(font, g)) << font << " lacks U+" << std::hex << uint32_t(g);
    }
    // A face missing a mark is caught, not passed: neither font draws pictographs.
    EXPECT_FALSE(text.provides(font, U'\U0001F3B0')) << font;
  }
  EXPECT_FALSE(text.provides("nope", U'A'));
}

TEST_F(Drawing, PatternsTileFromTheWindowOrigin) {
  ASSERT_TRUE(window.ok()) << window.error();
  Image img;
  img.width = img.height = 2;
  img.units_per_pixel = 100;  // each pixel covers 100 units: 50 window pixels
  img.rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  ASSERT_TRUE(renderer.add_image("checks", img));
  EXPECT_FALSE(renderer.add_image("short", Image{2, 2, 1, {1, 2, 3}}));
  Canvas c;
  c.pattern({0, 0, 1080, 1920}, "checks", {1, 1, 1, 1});
  SDL_Surface* s = picture(c);
  ASSERT_NE(s, nullptr);
  const Pixel a = at(s, 25, 25), b = at(s, 75, 25), d = at(s, 75, 75), again = at(s, 125, 125);
  EXPECT_GT(a.r, 200);
  EXPECT_GT(b.g, 200);
  EXPECT_GT(d.b + d.r + d.g, 700);
  EXPECT_GT(again.r, 200);  // repeats after two pixels of the image
  SDL_FreeSurface(s);
}

TEST_F(Drawing, PatternsSplitAcrossRectsMeetWithoutASeamAndTakeTheirTint) {
  ASSERT_TRUE(window.ok()) << window.error();
  Image img;
  img.width = img.height = 3;
  img.units_per_pixel = 70;  // 35 window pixels a texel: stretched, and not a whole tile per rect
  for (int i = 0; i < 9; ++i) {
    const uint8_t v = static_cast<uint8_t>(30 * i);
    img.rgba.insert(img.rgba.end(), {v, static_cast<uint8_t>(255 - v), 90, 255});
  }
  ASSERT_TRUE(renderer.add_image("noise", img));
  auto surface_of = [&](const Canvas& c) {
    SDL_Surface* s = picture(c);
    std::vector<uint8_t> bytes;
    if (s) {
      const auto* p = static_cast<const uint8_t*>(s->pixels);
      bytes.assign(p, p + static_cast<size_t>(s->pitch) * static_cast<size_t>(s->h));
      SDL_FreeSurface(s);
    }
    return bytes;
  };
  Canvas whole;
  whole.pattern({0, 0, 1080, 1920}, "noise", {1, 1, 1, 1});
  Canvas halves;
  halves.pattern({0, 0, 538, 1920}, "noise", {1, 1, 1, 1});
  halves.pattern({538, 0, 542, 1920}, "noise", {1, 1, 1, 1});
  const auto one = surface_of(whole);
  ASSERT_FALSE(one.empty());
  const auto two = surface_of(halves);
  ASSERT_EQ(one.size(), two.size());
  size_t differ = 0, first = one.size();
  for (size_t i = 0; i < one.size(); ++i) {
    if (one[i] != two[i]) {
      ++differ;
      first = std::min(first, i);
    }
  }
  EXPECT_EQ(differ, 0u) << "first at byte " << first;

  // A tint below white darkens the same picture.
  Canvas tinted;
  tinted.pattern({0, 0, 1080, 1920}, "noise", {0.5f, 0.5f, 0.5f, 1});
  SDL_Surface* s = picture(tinted);
  ASSERT_NE(s, nullptr);
  EXPECT_NEAR(at(s, 10, 10).g, 255 / 2, 3);
  SDL_FreeSurface(s);
}

TEST_F(Drawing, TextKeepsItsColourAndFadesWithItsOpacity) {
  ASSERT_TRUE(window.ok()) << window.error();
  Canvas c;
  c.text({100, 400}, "heavy", 100, {0, 1, 0, 1}, "GLOMB");
  c.text({100, 1000}, "heavy", 100, {1, 0, 0, 0.5f}, "GLOMB");
  SDL_Surface* s = picture(c);
  ASSERT_NE(s, nullptr);
  // The brightest pixel of each line: full green above, half red below.
  Pixel green{0, 0, 0}, red{0, 0, 0};
  for (int y = 0; y < s->h; ++y) {
    for (int x = 0; x < s->w; ++x) {
      const Pixel p = at(s, x, y);
      if (y < 300 && p.g > green.g) green = p;
      if (y >= 300 && p.r > red.r) red = p;
    }
  }
  EXPECT_GT(green.g, 250);
  EXPECT_LT(green.r + green.b, 5);
  EXPECT_NEAR(red.r, 128, 3);
  EXPECT_LT(red.g + red.b, 5);
  SDL_FreeSurface(s);
  EXPECT_EQ(text.cached(), 2u);  // one picture per colour
}

TEST_F(Drawing, TurnedTextAndPicturesLieAlongTheirTurn) {
  ASSERT_TRUE(window.ok()) << window.error();
  ASSERT_TRUE(renderer.add_image("green", Image{2, 2, 10, std::vector<uint8_t>(16, 255)}));
  const float quarter = std::numbers::pi_v<float> / 2;
  Canvas c;
  // Text turned a quarter about its baseline start (540, 200): it runs down
  // the window with the tops of its letters to the right.
  c.push(Xform::turn_about({0, 0}, {1, 1}, quarter, {540, 200}), 1);
  c.text({0, 0}, "heavy", 100, {1, 1, 1, 1}, "GLOMB");
  c.pop();
  // A 200 x 100 picture turned an eighth about its centre (540, 1450), tinted green.
  c.push(Xform::turn_about({100, 50}, {1, 1}, quarter / 2, {440, 1400}), 1);
  c.pattern({0, 0, 200, 100}, "green", {0, 1, 0, 1});
  c.pop();
  SDL_Surface* s = picture(c);
  ASSERT_NE(s, nullptr);
  int left = s->w, right = -1, top = s->h, bottom = -1, bright = 0;
  for (int y = 0; y < 400; ++y) {
    for (int x = 0; x < s->w; ++x) {
      const int r = at(s, x, y).r;
      if (r > 128) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
      if (r > 240) ++bright;
    }
  }
  // At half scale: from the baseline at x 270 rightward by about the cap
  // height, and down from y 100 by half the measured width.
  const float width = text.width("heavy", 100, "GLOMB");
  EXPECT_NEAR(left, 270, 3);
  EXPECT_GT(right - left, 20);
  EXPECT_LT(right - left, 50);
  EXPECT_NEAR(top, 100, 6);
  EXPECT_NEAR(bottom - top, width / 2, 8);
  EXPECT_GT(bright, 200) << "the strokes keep their full white: the picture is not smeared";

  const Pixel centre = at(s, 270, 725), along = at(s, 300, 755), off = at(s, 317, 702);
  EXPECT_GT(centre.g, 250);
  EXPECT_LT(centre.r + centre.b, 5);
  EXPECT_GT(along.g, 250);  // out along the turned long side
  EXPECT_LT(off.g, 5);      // a corner of the upright rectangle, off the turned one
  SDL_FreeSurface(s);
}

TEST_F(Drawing, PatternsBelowOpacityOneShowWhatLiesUnder) {
  ASSERT_TRUE(window.ok()) << window.error();
  Image white{1, 1, 100, {255, 255, 255, 255}};
  ASSERT_TRUE(renderer.add_image("white", white));
  Canvas c;
  c.fill_rect({0, 0, 1080, 1920}, {1, 0, 0, 1});
  c.pattern({0, 0, 1080, 1920}, "white", {1, 1, 1, 0.5f});
  SDL_Surface* s = picture(c);
  ASSERT_NE(s, nullptr);
  const Pixel p = at(s, 270, 480);
  EXPECT_GT(p.r, 250);
  EXPECT_NEAR(p.g, 128, 3);
  SDL_FreeSurface(s);
}

TEST_F(Drawing, OnlyAnOpaqueCommandOverTheWholeWindowHidesWhatCameBefore) {
  ASSERT_TRUE(window.ok()) << window.error();
  ASSERT_TRUE(renderer.add_image("solid", Image{1, 1, 100, {10, 20, 30, 255}}));
  ASSERT_TRUE(renderer.add_image("holey", Image{1, 1, 100, {10, 20, 30, 128}}));
  const Rect all{0, 0, 1080, 1920};
  const float scale = window.scale_for({1080, 1920});
  struct Case {
    const char* what;
    std::function<void(Canvas&)> cover;  // drawn after a small rectangle
    std::optional<size_t> last;
  };
  const Case cases[] = {
      {"an opaque rectangle",
       [&](Canvas& c) {
         c.fill_rect(all, {0, 0, 1, 1});
       },
       1},
      {"an opaque picture",
       [&](Canvas& c) {
         c.pattern(all, "solid", {1, 1, 1, 1});
       },
       1},
      {"a see-through rectangle",
       [&](Canvas& c) {
         c.fill_rect(all, {0, 0, 1, 0.9f});
       },
       {}},
      {"a picture at half opacity",
       [&](Canvas& c) {
         c.pattern(all, "solid", {1, 1, 1, 0.5f});
       },
       {}},
      {"a picture with holes",
       [&](Canvas& c) {
         c.pattern(all, "holey", {1, 1, 1, 1});
       },
       {}},
      {"short of an edge",
       [&](Canvas& c) {
         c.fill_rect({0, 0, 1080, 1900}, {0, 0, 1, 1});
       },
       {}},
      {"inside a clip",
       [&](Canvas& c) {
         c.push_clip(all);
         c.fill_rect(all, {0, 0, 1, 1});
         c.pop_clip();
       },
       {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Canvas c;
    c.fill_rect({10, 10, 100, 100}, {1, 0, 0, 1});
    k.cover(c);
    EXPECT_EQ(renderer.last_cover(c, scale), k.last);
  }
}

}  // namespace

namespace {

// A scene of soft-edged shapes, text and a half-transparent band, drawn by
// `draw` at `at` (canvas units) either in place or as a cached layer.
void layer_scene(Canvas& c, Vec2 at, bool as_layer, uint64_t id = 7) {
  c.push(Xform::scale_move({1, 1}, at), 1);
  if (as_layer) c.push_layer(id, {300, 200});
  c.circle({80, 90}, 60, {0.9f, 0.4f, 0.1f, 1});
  c.ring({200, 100}, 50, {0.9f, 0.9f, 0.8f, 0.8f}, 8);
  c.fill_rect({20, 150, 260, 30}, {0.2f, 0.5f, 0.9f, 0.5f});
  c.text({30, 40}, "heavy", 36, {1, 1, 1, 1}, "LAYER");
  if (as_layer) c.pop_layer();
  c.pop();
}

TEST_F(Drawing, AnUprightLayerLooksAsItsContentDrawnInPlaceAndIsMadeOnce) {
  ASSERT_TRUE(window.ok()) << window.error();
  ASSERT_TRUE(renderer.keeps_layers());
  // A corner off the pixel grid: the picture must still fall to the pixel.
  for (const Vec2 corner : {Vec2{100, 300}, Vec2{333.3f, 777.7f}}) {
    SCOPED_TRACE(corner.x);
    Canvas in_place, layered;
    layered.set_layers(true);
    in_place.fill_rect({0, 0, 1080, 1920}, {0.1f, 0.1f, 0.1f, 1});
    layered.fill_rect({0, 0, 1080, 1920}, {0.1f, 0.1f, 0.1f, 1});
    layer_scene(in_place, corner, false);
    layer_scene(layered, corner, true);
    SDL_Surface* a = picture(in_place);
    SDL_Surface* b = picture(layered);
    EXPECT_EQ(renderer.last_layers_made(), 1u);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    int largest = 0;
    for (int y = 0; y < a->h; ++y)
      for (int x = 0; x < a->w; ++x) {
        const Pixel p = at(a, x, y), q = at(b, x, y);
        largest =
            std::max({largest, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
      }
    // Edges over the background come out as in place: no darkened rim.
    EXPECT_LE(largest, 3);
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
    // Drawn again unchanged, the picture is reused.
    renderer.draw(layered, window.scale_for({1080, 1920}));
    EXPECT_EQ(renderer.last_layers_made(), 0u);
  }
}

TEST_F(Drawing, ALayerIsMadeAgainWhenWhatItHoldsChangesAndTurnsNearTheEdges) {
  ASSERT_TRUE(window.ok()) << window.error();
  const float scale = window.scale_for({1080, 1920});
  Canvas c;
  c.set_layers(true);
  layer_scene(c, {100, 100}, true);
  renderer.draw(c, scale);
  EXPECT_EQ(renderer.last_layers_made(), 1u);
  c.clear();
  layer_scene(c, {500, 900}, true);  // moved only
  renderer.draw(c, scale);
  EXPECT_EQ(renderer.last_layers_made(), 0u);
  c.clear();
  c.push(Xform::scale_move({1, 1}, {100, 100}), 1);
  c.push_layer(7, {300, 200});
  c.circle({80, 90}, 60, {0.1f, 0.9f, 0.1f, 1});  // new content under the same name
  c.pop_layer();
  c.pop();
  renderer.draw(c, scale);
  EXPECT_EQ(renderer.last_layers_made(), 1u);
  // Turned and reaching past every edge of the window: drawn, and no crash.
  for (const Vec2 corner :
       {Vec2{-150, -100}, Vec2{900, 1800}, Vec2{-200, 1700}, Vec2{950, -50}, Vec2{400, 800}}) {
    c.clear();
    c.push(Xform::turn_about({150, 100}, {1, 1}, 0.6f, corner), 1);
    c.push_layer(8, {300, 200});
    c.fill_rect({0, 0, 300, 200}, {0.9f, 0.9f, 0.9f, 1});
    c.pop_layer();
    c.pop();
    SDL_Surface* s = picture(c);
    ASSERT_NE(s, nullptr);
    const Vec2 centre =
        Xform::turn_about({150, 100}, {1, 1}, 0.6f, corner).apply(Vec2{150, 100}) * scale;
    const int x = static_cast<int>(centre.x), y = static_cast<int>(centre.y);
    if (x >= 0 && y >= 0 && x < s->w && y < s->h) {
      EXPECT_GT(at(s, x, y).r, 200) << "the turned picture is where its centre falls";
    }
    SDL_FreeSurface(s);
  }
}

TEST_F(Drawing, ATurnedLayerLooksAsItsContentDrawnTurnedInPlace) {
  ASSERT_TRUE(window.ok()) << window.error();
  ASSERT_TRUE(renderer.keeps_layers());
  // Turned a little, a quarter and past it, wholly inside the window and
  // reaching past its edges.
  struct Case {
    float turn;
    Vec2 corner;
  };
  for (const Case& c : {Case{0.3f, {300, 500}}, Case{1.5708f, {400, 900}}, Case{2.4f, {-120, 1750}},
                        Case{-0.8f, {880, -60}}}) {
    SCOPED_TRACE(c.turn);
    Canvas in_place, layered;
    layered.set_layers(true);
    for (Canvas* canvas : {&in_place, &layered}) {
      canvas->fill_rect({0, 0, 1080, 1920}, {0.1f, 0.1f, 0.1f, 1});
      canvas->push(Xform::turn_about({150, 100}, {1, 1}, c.turn, c.corner), 1);
      layer_scene(*canvas, {0, 0}, canvas == &layered);
      canvas->pop();
    }
    SDL_Surface* a = picture(in_place);
    SDL_Surface* b = picture(layered);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Sampled again, a turned picture's edges fall up to a pixel from where
    // they are drawn in place; misplaced, mirrored or turned the wrong way,
    // whole shapes differ.
    double sum = 0;
    int far = 0;
    for (int y = 0; y < a->h; ++y)
      for (int x = 0; x < a->w; ++x) {
        const Pixel p = at(a, x, y), q = at(b, x, y);
        const int d = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
        sum += d;
        if (d > 60) ++far;
      }
    const double pixels = static_cast<double>(a->w) * a->h;
    // (About 0.15 levels on average and 0.1 % of the pixels far off, the
    // scene covering some 3 % of the window.)
    EXPECT_LT(sum / pixels, 0.3);
    EXPECT_LT(far / pixels, 0.003);
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
  }
}

TEST_F(Drawing, ATranslucentRectangleBlendsAlikeAtAnySizeInPlaceAndInALayer) {
  ASSERT_TRUE(window.ok()) << window.error();
  // A plate over the background, large (laid another way on the software
  // renderer) and small, drawn on the window and inside a layer's picture.
  const Color under{0.2f, 0.3f, 0.4f, 1}, plate{0.9f, 0.6f, 0.1f, 0.35f};
  auto expected = [&](float u, float p) {
    return static_cast<int>(std::lround((u * (1 - plate.a) + p * plate.a) * 255));
  };
  for (const bool as_layer : {false, true}) {
    SCOPED_TRACE(as_layer ? "in a layer" : "in place");
    Canvas c;
    c.set_layers(as_layer);
    c.fill_rect({0, 0, 1080, 1920}, under);
    c.push(Xform::scale_move({1, 1}, {60, 200}), 1);
    c.push_layer(9, {900, 1400});
    c.fill_rect({0, 0, 900, 1000}, plate);
    c.fill_rect({0, 1200, 40, 40}, plate);
    c.pop_layer();
    c.pop();
    SDL_Surface* s = picture(c);
    ASSERT_NE(s, nullptr);
    const float px = window.scale_for({1080, 1920});
    for (const Vec2 spot : {Vec2{510, 700}, Vec2{80, 1420}}) {
      const Pixel p = at(s, static_cast<int>(spot.x * px), static_cast<int>(spot.y * px));
      EXPECT_NEAR(p.r, expected(under.r, plate.r), 2) << spot.y;
      EXPECT_NEAR(p.g, expected(under.g, plate.g), 2) << spot.y;
      EXPECT_NEAR(p.b, expected(under.b, plate.b), 2) << spot.y;
    }
    SDL_FreeSurface(s);
  }
}

}  // namespace
