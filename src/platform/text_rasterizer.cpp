#include "platform/text_rasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <numbers>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/window.h"

namespace {
// Cache limits: pictures unused for this many frames go once the cache holds
// more than this many.
constexpr uint64_t STALE_FRAMES = 120;
constexpr size_t CACHE_SOFT_LIMIT = 400;
// Measured widths are kept too, since layout asks for every label's width
// each frame and shaping a text costs far more than looking it up; the
// table starts afresh when it grows past this (wrapping measures many parts).
constexpr size_t WIDTHS_LIMIT = 4096;
// The size a font is first opened at, to prove it, and kept for glyph checks.
constexpr int PROBE_PX = 16;
}  // namespace

struct TextRasterizer::Impl {
  struct Picture {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    uint64_t used = 0;
  };
  SDL_Renderer* renderer;
  // Each font file is read once and every size is opened from its bytes:
  // a size first asked for mid-game costs no file access.
  std::unordered_map<std::string, std::vector<unsigned char>> files;
  std::map<std::pair<std::string, int>, TTF_Font*> fonts;
  // By font, pixel size, colour (0xRRGGBB) and text: drawn in its colour, a
  // picture needs no colour modulation, which SDL's software blitter makes
  // several times slower.
  std::map<std::tuple<std::string, int, uint32_t, std::string>, Picture> pictures;
  std::map<std::tuple<std::string, int, std::string>, int, std::less<>> widths;
  uint64_t frame = 0;
  uint64_t generation = 0;

  TTF_Font* font(const std::string& name, int px) {
    px = std::max(1, px);
    const auto key = std::make_pair(name, px);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    auto file = files.find(name);
    if (file == files.end()) return nullptr;
    TTF_Font* f = open(file->second, px);
    fonts[key] = f;
    return f;
  }

  static TTF_Font* open(const std::vector<unsigned char>& bytes, int px) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    TTF_Font* f = rw ? TTF_OpenFontRW(rw, /*freesrc=*/1, px) : nullptr;
    if (f) TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    return f;
  }

  ~Impl() {
    for (auto& [key, pic] : pictures) SDL_DestroyTexture(pic.texture);
    for (auto& [key, f] : fonts) {
      if (f) TTF_CloseFont(f);
    }
  }
};

TextRasterizer::TextRasterizer(Window& window) : _impl(std::make_unique<Impl>()) {
  _impl->renderer = window.sdl_renderer();
}

TextRasterizer::~TextRasterizer() = default;

bool TextRasterizer::load(const std::string& name, const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : 0;
  if (size <= 0) return false;
  std::vector<unsigned char> bytes(static_cast<size_t>(size));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return false;
  // The probe that proves the file a font stays open: the size every glyph
  // check uses.
  TTF_Font* probe = Impl::open(bytes, PROBE_PX);
  if (!probe) return false;
  // A name loaded again drops every size opened from the old bytes.
  std::erase_if(_impl->fonts, [&name](const auto& entry) {
    if (entry.first.first != name) return false;
    if (entry.second) TTF_CloseFont(entry.second);
    return true;
  });
  _impl->fonts[{name, PROBE_PX}] = probe;
  _impl->files[name] = std::move(bytes);
  // The widths measured with the old font are no longer right.
  _impl->widths.clear();
  ++_impl->generation;
  return true;
}

uint64_t TextRasterizer::generation() const {
  return _impl->generation;
}

bool TextRasterizer::has(const std::string& name) const {
  return _impl->files.contains(name);
}

bool TextRasterizer::provides(const std::string& name, char32_t glyph) const {
  TTF_Font* f = _impl->font(name, PROBE_PX);
  return f && TTF_GlyphIsProvided32(f, static_cast<Uint32>(glyph)) != 0;
}

static int unit_px(float size) {
  return static_cast<int>(std::lround(size));
}

float TextRasterizer::width(const std::string& font, float size, std::string_view text) const {
  if (text.empty()) return 0;
  const int px = unit_px(size);
  auto& widths = _impl->widths;
  auto it = widths.find(std::tuple<std::string_view, int, std::string_view>(font, px, text));
  if (it == widths.end()) {
    TTF_Font* f = _impl->font(font, px);
    if (!f) return 0;
    int w = 0, h = 0;
    std::string copy(text);
    TTF_SizeUTF8(f, copy.c_str(), &w, &h);
    if (widths.size() >= WIDTHS_LIMIT) widths.clear();
    it = widths.emplace(std::make_tuple(font, px, std::move(copy)), w).first;
  }
  return static_cast<float>(it->second) * size / static_cast<float>(std::max(1, px));
}

float TextRasterizer::ascent(const std::string& font, float size) const {
  TTF_Font* f = _impl->font(font, unit_px(size));
  return f ? static_cast<float>(TTF_FontAscent(f)) : size * 0.8f;
}

float TextRasterizer::line_height(const std::string& font, float size) const {
  TTF_Font* f = _impl->font(font, unit_px(size));
  return f ? static_cast<float>(TTF_FontHeight(f)) : size * 1.2f;
}

FontMetrics::Ink TextRasterizer::ink(const std::string& font, float size) const {
  TTF_Font* f = _impl->font(font, unit_px(size));
  if (!f) return FontMetrics::ink(font, size);
  // The tallest and deepest of the letters a line of this game is made of.
  Ink ink;
  for (char32_t glyph : {U'H', U'd', U'l', U'0', U'g', U'p', U'y', U'j'}) {
    int min_x = 0, max_x = 0, min_y = 0, max_y = 0, advance = 0;
    if (TTF_GlyphMetrics32(f, static_cast<Uint32>(glyph), &min_x, &max_x, &min_y, &max_y,
                           &advance) != 0)
      continue;
    ink.above = std::max(ink.above, static_cast<float>(max_y));
    ink.below = std::max(ink.below, static_cast<float>(-min_y));
  }
  return ink;
}

void TextRasterizer::draw(const std::string& font, float size_px, Vec2 baseline_px, Color c,
                          std::string_view text, bool turned, float angle) {
  if (text.empty() || !_impl->renderer) return;
  auto byte = [](float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
  };
  const int px = unit_px(size_px);
  const Uint8 r = byte(c.r), g = byte(c.g), b = byte(c.b);
  const uint32_t rgb = (uint32_t{r} << 16) | (uint32_t{g} << 8) | b;
  auto key = std::make_tuple(font, px, rgb, std::string(text));
  auto it = _impl->pictures.find(key);
  if (it == _impl->pictures.end()) {
    TTF_Font* f = _impl->font(font, px);
    if (!f) return;
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, std::get<3>(key).c_str(), SDL_Color{r, g, b, 255});
    if (!s) return;
    Impl::Picture pic;
    pic.texture = SDL_CreateTextureFromSurface(_impl->renderer, s);
    pic.w = s->w;
    pic.h = s->h;
    SDL_FreeSurface(s);
    if (!pic.texture) return;
    SDL_SetTextureBlendMode(pic.texture, SDL_BLENDMODE_BLEND);
    it = _impl->pictures.emplace(std::move(key), pic).first;
  }
  Impl::Picture& pic = it->second;
  pic.used = _impl->frame;
  TTF_Font* f = _impl->font(font, px);
  const float top = baseline_px.y - static_cast<float>(f ? TTF_FontAscent(f) : 0);
  SDL_SetTextureAlphaMod(pic.texture, byte(c.a));
  const auto w = static_cast<float>(pic.w), h = static_cast<float>(pic.h);
  if (angle != 0) {
    // The picture, rasterised at the pixel size it shows at, turned about the
    // baseline start as one textured quad. A copy with an angle rather than
    // raw triangles: the same quad on a graphics card, and SDL's software
    // renderer then turns the picture with smoothing instead of picking the
    // nearest texel, which would leave the strokes' edges stepped.
    const float turn = angle + (turned ? std::numbers::pi_v<float> : 0.0f);
    const SDL_FRect dst{baseline_px.x, top, w, h};
    const SDL_FPoint baseline_start{0, baseline_px.y - top};
    SDL_RenderCopyExF(_impl->renderer, pic.texture, nullptr, &dst,
                      turn * 180 / std::numbers::pi_v<double>, &baseline_start, SDL_FLIP_NONE);
    return;
  }
  if (turned) {
    // The picture's box turned about the baseline start: it ends there and
    // hangs above it by its descent; flipping both ways is the half turn.
    const float ascent = baseline_px.y - top;
    const SDL_FRect dst{std::round(baseline_px.x - w), std::round(baseline_px.y + ascent - h), w,
                        h};
    const auto both = static_cast<SDL_RendererFlip>(SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL);
    SDL_RenderCopyExF(_impl->renderer, pic.texture, nullptr, &dst, 0, nullptr, both);
    return;
  }
  // Whole pixels keep glyphs sharp.
  const SDL_FRect dst{std::round(baseline_px.x), std::round(top), w, h};
  SDL_RenderCopyF(_impl->renderer, pic.texture, nullptr, &dst);
}

void TextRasterizer::end_frame() {
  ++_impl->frame;
  if (_impl->pictures.size() <= CACHE_SOFT_LIMIT) return;
  for (auto it = _impl->pictures.begin(); it != _impl->pictures.end();) {
    if (_impl->frame - it->second.used > STALE_FRAMES) {
      SDL_DestroyTexture(it->second.texture);
      it = _impl->pictures.erase(it);
    } else {
      ++it;
    }
  }
}

size_t TextRasterizer::cached() const {
  return _impl->pictures.size();
}
