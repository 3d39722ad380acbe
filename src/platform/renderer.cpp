#include "platform/renderer.h"

#include <SDL.h>

#include <cmath>
#include <numbers>
#include <unordered_map>

#include "kit/mesh.h"
#include "platform/text_rasterizer.h"
#include "platform/window.h"

namespace {
// Opaque colours kept as one-pixel pictures at most (see `fill_tiles`).
constexpr size_t MAX_SWATCHES = 256;
// Translucent tiles from this many pixels are laid as strips of a picture
// of their colour, WASH_ROWS rows at a time, for at most MAX_WASHES colours.
constexpr int WASH_MIN_PIXELS = 4096;
constexpr int WASH_ROWS = 32;
constexpr size_t MAX_WASHES = 16;

Uint8 byte(float v) {
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}
}  // namespace

struct Renderer::Impl {
  SDL_Renderer* sdl;
  bool software = false;
  struct Texture {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    float units_per_pixel = 1;
    bool opaque = false;  // every pixel's alpha is full
  };
  std::unordered_map<std::string, Texture> images;
  // Pictures stretched once to the window's scale: a software renderer would
  // otherwise smooth the whole stretch again every frame.
  struct Stretched {
    Texture picture;
    float scale = 0;
  };
  std::unordered_map<std::string, Stretched> stretched;
  Mesh mesh;
  std::vector<mesh::Tile> tiles;
  // One-pixel pictures of opaque colours (0xRRGGBB), for `fill_tiles`.
  std::unordered_map<uint32_t, SDL_Texture*> swatches;
  // Strips of opaque colours (0xRRGGBB) as wide as the window, for large
  // translucent tiles (see `wash`).
  struct Wash {
    SDL_Texture* texture = nullptr;
    int w = 0;
  };
  std::unordered_map<uint32_t, Wash> washes;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> turned_indices;
  std::vector<SDL_Rect> clips;
  size_t triangles = 0;
  // Pictures of cached layers, by name, kept while they are drawn.
  struct Layer {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    float unit_px = 0;
    Vec2 phase{0, 0};
    uint64_t hash = 0;
    bool made = false;
    bool used = false;
    // Which cells of the turned grid (see `play_layer`) are opaque all over.
    uint64_t opaque_cells = 0;
    // For the software renderer, which turns a picture itself: its texels,
    // and how far from its centre the farthest one that shows lies.
    std::vector<uint32_t> pixels;
    float reach = 0;
  };
  static constexpr int CELLS = 8;
  std::unordered_map<uint64_t, Layer> layers;
  std::vector<uint32_t> readback;
  // The software renderer's turned picture of a frame, written texel by texel.
  SDL_Texture* turned = nullptr;
  int turned_w = 0, turned_h = 0;

  // Layers not drawn in the last frame are gone from the screen: their
  // pictures go too, so a screen left behind holds no memory.
  void drop_unused_layers() {
    for (auto it = layers.begin(); it != layers.end();) {
      if (!it->second.used) {
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        it = layers.erase(it);
      } else {
        it->second.used = false;
        ++it;
      }
    }
  }

  // Drawing into a clear picture leaves every colour multiplied by its
  // coverage (the blend mixes with transparent black); placing the picture
  // blends by coverage again. Dividing it back out once, when the picture
  // is made, lets the edges of a layer come out as they would drawn in place.
  void unmultiply(Layer& layer) {
    const size_t n = static_cast<size_t>(layer.w) * static_cast<size_t>(layer.h);
    // Nothing of an older picture's: until read back, the picture is taken
    // as translucent all over and turned by SDL.
    layer.pixels.clear();
    layer.opaque_cells = 0;
    readback.resize(n);
    if (SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, readback.data(),
                             layer.w * 4) != 0) {
      return;
    }
    for (uint32_t& p : readback) {
      const uint32_t a = p >> 24;
      if (a == 255) continue;
      if (a == 0) {
        p = 0;
        continue;
      }
      auto un = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
      p = (a << 24) | (un((p >> 16) & 255) << 16) | (un((p >> 8) & 255) << 8) | un(p & 255);
    }
    SDL_UpdateTexture(layer.texture, nullptr, readback.data(), layer.w * 4);
    // A cell with no pixel short of full opacity may be copied unblended.
    layer.opaque_cells = ~uint64_t{0};
    float reach2 = 0;
    const float mid_x = static_cast<float>(layer.w) / 2, mid_y = static_cast<float>(layer.h) / 2;
    for (int y = 0; y < layer.h; ++y) {
      const int cy = std::min(CELLS - 1, y * CELLS / layer.h);
      for (int x = 0; x < layer.w; ++x) {
        const uint32_t a = readback[static_cast<size_t>(y) * static_cast<size_t>(layer.w) +
                                    static_cast<size_t>(x)] >>
                           24;
        if (a != 255) {
          const int cx = std::min(CELLS - 1, x * CELLS / layer.w);
          layer.opaque_cells &= ~(uint64_t{1} << (cy * CELLS + cx));
        }
        if (a != 0) {  // the texel's farthest corner from the centre
          const float dx = std::max(std::abs(static_cast<float>(x) - mid_x),
                                    std::abs(static_cast<float>(x + 1) - mid_x));
          const float dy = std::max(std::abs(static_cast<float>(y) - mid_y),
                                    std::abs(static_cast<float>(y + 1) - mid_y));
          reach2 = std::max(reach2, dx * dx + dy * dy);
        }
      }
    }
    layer.reach = std::sqrt(reach2);
    if (software) {
      layer.pixels = readback;
    } else {
      layer.pixels.clear();
    }
  }

  // Places a turned picture on the software renderer, whose textured
  // triangles cost some 10 ns a pixel (a 64-bit division per pixel, and a
  // slow general blend wherever a texel is not opaque): each pixel of the
  // box the picture can reach takes its nearest texel, stepped along the
  // row in fixed point, into a picture of the window's upright pixels that
  // is then blended in one copy. False when the texels are not at hand.
  bool place_turned(const Layer& layer, const Xform& to_texel, Color tint, int out_w, int out_h,
                    Vec2 centre, float reach_px, const Rect& box) {
    if (layer.pixels.size() != static_cast<size_t>(layer.w) * static_cast<size_t>(layer.h))
      return false;
    // The pixels the picture can cover: its turned box, within its reach of
    // its centre (a disc in a square covers no more than the disc's box),
    // within the window.
    const int x0 = std::max({0, static_cast<int>(std::floor(box.x)),
                             static_cast<int>(std::floor(centre.x - reach_px))});
    const int y0 = std::max({0, static_cast<int>(std::floor(box.y)),
                             static_cast<int>(std::floor(centre.y - reach_px))});
    const int x1 = std::min({out_w, static_cast<int>(std::ceil(box.right())),
                             static_cast<int>(std::ceil(centre.x + reach_px))});
    const int y1 = std::min({out_h, static_cast<int>(std::ceil(box.bottom())),
                             static_cast<int>(std::ceil(centre.y + reach_px))});
    const int bw = x1 - x0, bh = y1 - y0;
    if (bw <= 0 || bh <= 0) return true;  // all of it off the window
    if (!turned || turned_w < bw || turned_h < bh) {
      if (turned) SDL_DestroyTexture(turned);
      turned_w = std::max(bw, turned_w);
      turned_h = std::max(bh, turned_h);
      turned = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 turned_w, turned_h);
      if (!turned) {
        turned_w = turned_h = 0;
        return false;
      }
    }
    const SDL_Rect area{0, 0, bw, bh};
    void* out = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(turned, &area, &out, &pitch) != 0) return false;
    // Texel coordinates in 16.16 fixed point, from each pixel's centre.
    constexpr float ONE = 65536;
    const Vec2 first =
        to_texel.apply(Vec2{static_cast<float>(x0) + 0.5f, static_cast<float>(y0) + 0.5f});
    const auto du = static_cast<int64_t>(std::lround(to_texel.xx * ONE));
    const auto dv = static_cast<int64_t>(std::lround(to_texel.yx * ONE));
    const auto row_du = static_cast<int64_t>(std::lround(to_texel.xy * ONE));
    const auto row_dv = static_cast<int64_t>(std::lround(to_texel.yy * ONE));
    const int64_t w_fx = int64_t{layer.w} << 16, h_fx = int64_t{layer.h} << 16;
    auto u_row = static_cast<int64_t>(std::llround(first.x * ONE));
    auto v_row = static_cast<int64_t>(std::llround(first.y * ONE));
    const uint32_t* src = layer.pixels.data();
    for (int y = 0; y < bh; ++y, u_row += row_du, v_row += row_dv) {
      auto* row =
          reinterpret_cast<uint32_t*>(static_cast<char*>(out) + static_cast<ptrdiff_t>(y) * pitch);
      // The run of the row whose texel falls inside the picture: each of
      // u and v, linear along the row, bounds it from one side or the other.
      int lo = 0, hi = bw;  // [lo, hi)
      auto bound = [&](int64_t start, int64_t step, int64_t limit) {
        if (step == 0) {
          if (start < 0 || start >= limit) hi = lo;
          return;
        }
        // 0 <= start + x * step < limit
        const double a = static_cast<double>(-start) / static_cast<double>(step);
        const double b = static_cast<double>(limit - start) / static_cast<double>(step);
        const double from = std::min(a, b), to = std::max(a, b);
        lo = std::max(lo,
                      static_cast<int>(std::clamp(std::ceil(from), 0.0, static_cast<double>(bw))));
        hi = std::min(
            hi, static_cast<int>(std::clamp(std::floor(to) + 1, 0.0, static_cast<double>(bw))));
      };
      bound(u_row, du, w_fx);
      bound(v_row, dv, h_fx);
      auto inside = [&](int x) {
        const int64_t u = u_row + x * du, v = v_row + x * dv;
        return u >= 0 && v >= 0 && u < w_fx && v < h_fx;
      };
      // Rounding can put an end a pixel astray: settle both on the texels.
      while (lo < hi && !inside(lo)) ++lo;
      while (hi > lo && !inside(hi - 1)) --hi;
      if (lo > hi) lo = hi;
      std::fill(row, row + lo, 0u);
      int64_t u = u_row + lo * du, v = v_row + lo * dv;
      for (int x = lo; x < hi; ++x, u += du, v += dv)
        row[x] = src[static_cast<size_t>(v >> 16) * static_cast<size_t>(layer.w) +
                     static_cast<size_t>(u >> 16)];
      std::fill(row + hi, row + bw, 0u);
    }
    SDL_UnlockTexture(turned);
    SDL_SetTextureBlendMode(turned, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(turned, byte(tint.r), byte(tint.g), byte(tint.b));
    SDL_SetTextureAlphaMod(turned, byte(tint.a));
    const SDL_Rect dst{x0, y0, bw, bh};
    SDL_RenderCopy(sdl, turned, &area, &dst);
    return true;
  }

  void flush() {
    if (mesh.indices.empty()) return;
    vertices.resize(mesh.vertices.size());
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
      const MeshVertex& v = mesh.vertices[i];
      vertices[i] =
          SDL_Vertex{SDL_FPoint{v.x, v.y},
                     SDL_Color{byte(v.color.r), byte(v.color.g), byte(v.color.b), byte(v.color.a)},
                     SDL_FPoint{0, 0}};
    }
    // A triangle opaque at all three corners (the inside of a shape, not
    // its fading fringe) covers what lies under it: drawn unblended, the
    // software renderer writes it straight into the pixels instead of into a
    // picture of its bounding box blended over them. Runs keep their order,
    // so a shape's fringe still lies over what was drawn before it.
    const std::vector<int>& index = mesh.indices;
    auto opaque = [&](size_t t) {
      for (size_t k = 0; k < 3; ++k)
        if (vertices[static_cast<size_t>(index[t * 3 + k])].color.a != 255) return false;
      return true;
    };
    const size_t count = index.size() / 3;
    for (size_t from = 0; from < count;) {
      const bool run_opaque = opaque(from);
      size_t to = from + 1;
      while (to < count && opaque(to) == run_opaque) ++to;
      SDL_SetRenderDrawBlendMode(sdl, run_opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_RenderGeometry(sdl, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                         index.data() + from * 3, static_cast<int>((to - from) * 3));
      from = to;
    }
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    triangles += count;
    mesh.clear();
  }

  // A one-pixel opaque picture of the colour, made on first use, in the
  // layout of the software renderer's window so that stretching it is a
  // plain fill of rows.
  SDL_Texture* swatch(Uint8 r, Uint8 g, Uint8 b) {
    const uint32_t rgb = (uint32_t{r} << 16) | (uint32_t{g} << 8) | b;
    if (auto it = swatches.find(rgb); it != swatches.end()) return it->second;
    if (swatches.size() >= MAX_SWATCHES) drop_swatches();  // colours in a tween: start afresh
    SDL_Texture* t = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, &rgb, 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);  // one colour: nothing to blend between
    swatches.emplace(rgb, t);
    return t;
  }
  void drop_swatches() {
    for (auto& [rgb, t] : swatches) SDL_DestroyTexture(t);
    swatches.clear();
    for (auto& [rgb, w] : washes) SDL_DestroyTexture(w.texture);
    washes.clear();
  }

  // A large translucent tile on the software renderer's window, laid as
  // strips of an opaque picture of its colour at the tile's opacity: SDL
  // blends such a copy a few pixels at a time, about twice as fast as its
  // blended fill, which works a pixel at a time (a plate over the concrete
  // is most of a frame's pixels). Only on the window: drawn into a picture
  // of a layer the copy would leave its pixels opaque. False when it does
  // not apply and the tile is to be filled.
  bool wash(const SDL_Rect& dst, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    if (!software || dst.w * dst.h < WASH_MIN_PIXELS || SDL_GetRenderTarget(sdl) != nullptr)
      return false;
    const uint32_t rgb = (uint32_t{r} << 16) | (uint32_t{g} << 8) | b;
    Wash& strip = washes[rgb];
    if (!strip.texture || strip.w < dst.w) {
      if (washes.size() > MAX_WASHES) {  // colours in a tween: start afresh
        for (auto& [key, w] : washes)
          if (w.texture) SDL_DestroyTexture(w.texture);
        washes.clear();
      }
      Wash& fresh = washes[rgb];
      if (fresh.texture) SDL_DestroyTexture(fresh.texture);
      int out_w = 0, out_h = 0;
      SDL_GetRendererOutputSize(sdl, &out_w, &out_h);
      fresh.w = std::max(dst.w, out_w);
      fresh.texture = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC,
                                        fresh.w, WASH_ROWS);
      if (!fresh.texture) {
        washes.erase(rgb);
        return false;
      }
      const std::vector<uint32_t> row(static_cast<size_t>(fresh.w) * WASH_ROWS, rgb);
      SDL_UpdateTexture(fresh.texture, nullptr, row.data(), fresh.w * 4);
      SDL_SetTextureBlendMode(fresh.texture, SDL_BLENDMODE_BLEND);
      return wash(dst, r, g, b, a);
    }
    SDL_SetTextureAlphaMod(strip.texture, a);
    for (int y = dst.y; y < dst.y + dst.h; y += WASH_ROWS) {
      const int rows = std::min(WASH_ROWS, dst.y + dst.h - y);
      const SDL_Rect from{0, 0, dst.w, rows}, to{dst.x, y, dst.w, rows};
      SDL_RenderCopy(sdl, strip.texture, &from, &to);
    }
    return true;
  }

  // Whole-pixel rectangles, after the triangles before them. SDL's software
  // renderer fills small rectangles slowly (its plain fill streams past the
  // cache, its blended one works out every pixel), so there an opaque tile
  // is a one-pixel picture of its colour stretched over it: a plain copy.
  void fill_tiles() {
    flush();
    for (const mesh::Tile& t : tiles) {
      const Uint8 r = byte(t.color.r), g = byte(t.color.g), b = byte(t.color.b);
      const Uint8 a = byte(t.color.a);
      const SDL_FRect dst{t.rect.x, t.rect.y, t.rect.w, t.rect.h};
      SDL_Texture* solid = software && a == 255 ? swatch(r, g, b) : nullptr;
      const SDL_Rect whole{static_cast<int>(t.rect.x), static_cast<int>(t.rect.y),
                           static_cast<int>(t.rect.w), static_cast<int>(t.rect.h)};
      if (solid) {
        SDL_RenderCopyF(sdl, solid, nullptr, &dst);
      } else if (a != 0 && a != 255 && wash(whole, r, g, b, a)) {
        // laid as strips
      } else {
        SDL_SetRenderDrawColor(sdl, r, g, b, a);
        SDL_RenderFillRectF(sdl, &dst);
      }
    }
    tiles.clear();
  }

  // `source` as the pattern draws it at `scale`: a copy made once at the
  // window's pixel size, whose texel is exactly one pixel, so that a pattern
  // cut at any whole pixel (a panel's edge) copies pixels one for one and
  // meets its neighbour without a seam. Its size is rounded to whole pixels.
  // Itself when no stretch is needed or the renderer cannot draw into a picture.
  const Texture& at_scale(const std::string& name, const Texture& source, float scale) {
    const float px_per_texel = source.units_per_pixel * scale;
    if (std::abs(px_per_texel - 1.0f) < 1e-4f || !SDL_RenderTargetSupported(sdl)) return source;
    Stretched& cached = stretched[name];
    if (cached.scale == scale && cached.picture.texture) return cached.picture;
    if (cached.picture.texture) SDL_DestroyTexture(cached.picture.texture);
    cached = {};
    const int w = std::max(1, static_cast<int>(std::lround(source.w * px_per_texel)));
    const int h = std::max(1, static_cast<int>(std::lround(source.h * px_per_texel)));
    SDL_Texture* copy =
        SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!copy) return source;
    SDL_SetTextureColorMod(source.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(source.texture, 255);
    SDL_SetTextureBlendMode(source.texture, SDL_BLENDMODE_NONE);
    if (SDL_SetRenderTarget(sdl, copy) != 0 ||
        SDL_RenderCopy(sdl, source.texture, nullptr, nullptr) != 0) {
      SDL_SetRenderTarget(sdl, nullptr);
      SDL_DestroyTexture(copy);
      return source;
    }
    SDL_SetRenderTarget(sdl, nullptr);
    SDL_RenderSetClipRect(sdl, clips.empty() ? nullptr : &clips.back());
    // Units per texel chosen so that a texel is one pixel at this scale.
    cached = {{copy, w, h, 1.0f / scale, source.opaque}, scale};
    return cached.picture;
  }

  void pattern(const DrawCmd& cmd, float scale, Vec2 offset) {
    auto it = images.find(cmd.text);
    if (it == images.end()) return;
    const Texture& t = at_scale(cmd.text, it->second, scale);
    SDL_SetTextureColorMod(t.texture, byte(cmd.color.r), byte(cmd.color.g), byte(cmd.color.b));
    SDL_SetTextureAlphaMod(t.texture, byte(cmd.color.a));
    // An opaque picture drawn at full opacity is copied, not blended: the
    // same pixels, and a much cheaper blit for a software renderer.
    const bool covers = t.opaque && byte(cmd.color.a) == 255;
    SDL_SetTextureBlendMode(t.texture, covers ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // Work in the image's pixels, lined up with the window's origin, so that
    // neighbouring patterns meet without a seam.
    // Turned pieces are gathered into textured triangles, drawn at the end.
    const bool turned = cmd.angle != 0;
    const float cs = std::cos(cmd.angle), sn = std::sin(cmd.angle);
    const Vec2 pivot = cmd.rect.pos() * scale + offset;
    const SDL_Color tint{byte(cmd.color.r), byte(cmd.color.g), byte(cmd.color.b),
                         byte(cmd.color.a)};
    auto turned_piece = [&](const SDL_Rect& src, const SDL_FRect& dst) {
      const auto base = static_cast<int>(vertices.size());
      const float u0 = static_cast<float>(src.x) / static_cast<float>(t.w);
      const float v0 = static_cast<float>(src.y) / static_cast<float>(t.h);
      const float u1 = static_cast<float>(src.x + src.w) / static_cast<float>(t.w);
      const float v1 = static_cast<float>(src.y + src.h) / static_cast<float>(t.h);
      const float corner[4][4] = {{dst.x, dst.y, u0, v0},
                                  {dst.x + dst.w, dst.y, u1, v0},
                                  {dst.x + dst.w, dst.y + dst.h, u1, v1},
                                  {dst.x, dst.y + dst.h, u0, v1}};
      for (const auto& c : corner) {
        const float x = c[0] - pivot.x, y = c[1] - pivot.y;
        vertices.push_back(
            {{pivot.x + x * cs - y * sn, pivot.y + x * sn + y * cs}, tint, {c[2], c[3]}});
      }
      for (int k : {0, 1, 2, 0, 2, 3}) turned_indices.push_back(base + k);
    };
    vertices.clear();
    turned_indices.clear();
    const float px_per_texel = t.units_per_pixel * scale;
    const float l = cmd.rect.x / t.units_per_pixel, r = cmd.rect.right() / t.units_per_pixel;
    const float top = cmd.rect.y / t.units_per_pixel, b = cmd.rect.bottom() / t.units_per_pixel;
    for (float ty = std::floor(top / t.h) * t.h; ty < b; ty += t.h) {
      for (float tx = std::floor(l / t.w) * t.w; tx < r; tx += t.w) {
        const float x0 = std::max(l, tx), x1 = std::min(r, tx + t.w);
        const float y0 = std::max(top, ty), y1 = std::min(b, ty + t.h);
        if (x1 <= x0 || y1 <= y0) continue;
        const SDL_Rect src{
            static_cast<int>(std::floor(x0 - tx)), static_cast<int>(std::floor(y0 - ty)),
            static_cast<int>(std::ceil(x1 - x0)), static_cast<int>(std::ceil(y1 - y0))};
        const SDL_FRect dst{x0 * px_per_texel + offset.x, y0 * px_per_texel + offset.y,
                            (x1 - x0) * px_per_texel, (y1 - y0) * px_per_texel};
        if (turned) {
          turned_piece(src, dst);
        } else {
          SDL_RenderCopyF(sdl, t.texture, &src, &dst);
        }
      }
    }
    if (!turned_indices.empty()) {
      SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);  // turned edges fall between pixels
      SDL_RenderGeometry(sdl, t.texture, vertices.data(), static_cast<int>(vertices.size()),
                         turned_indices.data(), static_cast<int>(turned_indices.size()));
      triangles += turned_indices.size() / 3;
    }
  }

  void clip_push(const Rect& r, float scale, Vec2 offset) {
    const SDL_Rect c{static_cast<int>(std::floor(r.x * scale + offset.x)),
                     static_cast<int>(std::floor(r.y * scale + offset.y)),
                     static_cast<int>(std::ceil(r.w * scale)),
                     static_cast<int>(std::ceil(r.h * scale))};
    clips.push_back(c);
    SDL_RenderSetClipRect(sdl, &clips.back());
  }

  void clip_pop() {
    if (!clips.empty()) clips.pop_back();
    SDL_RenderSetClipRect(sdl, clips.empty() ? nullptr : &clips.back());
  }
};

Renderer::Renderer(Window& window, TextRasterizer& text)
    : _impl(std::make_unique<Impl>()), _text(text) {
  _impl->sdl = window.sdl_renderer();
  _impl->software = window.software();
}

Renderer::~Renderer() {
  for (auto& [name, t] : _impl->images) SDL_DestroyTexture(t.texture);
  for (auto& [id, layer] : _impl->layers) {
    if (layer.texture) SDL_DestroyTexture(layer.texture);
  }
  for (auto& [name, s] : _impl->stretched) SDL_DestroyTexture(s.picture.texture);
  if (_impl->turned) SDL_DestroyTexture(_impl->turned);
  _impl->drop_swatches();
}

bool Renderer::add_image(const std::string& name, const Image& image) {
  if (!_impl->sdl || image.width <= 0 || image.height <= 0 ||
      image.rgba.size() !=
          static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
    return false;
  }
  // Uploaded in the layout all of SDL's renderers take, which is the
  // window's own, so that copying it there needs no reordering. The pixels
  // are converted straight into the texture's memory: a picture the size of
  // the window costs no second copy on the way.
  const int pitch = image.width * 4;
  SDL_Texture* t = SDL_CreateTexture(_impl->sdl, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, image.width, image.height);
  if (!t) return false;
  void* pixels = nullptr;
  int texture_pitch = 0;
  if (SDL_LockTexture(t, nullptr, &pixels, &texture_pitch) != 0) {
    SDL_DestroyTexture(t);
    return false;
  }
  SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), pitch,
                    SDL_PIXELFORMAT_ARGB8888, pixels, texture_pitch);
  SDL_UnlockTexture(t);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  bool opaque = true;
  for (size_t i = 3; i < image.rgba.size() && opaque; i += 4) opaque = image.rgba[i] == 255;
  auto& slot = _impl->images[name];
  if (slot.texture) SDL_DestroyTexture(slot.texture);
  if (auto old = _impl->stretched.find(name); old != _impl->stretched.end()) {
    SDL_DestroyTexture(old->second.picture.texture);  // a stretch of the picture replaced
    _impl->stretched.erase(old);
  }
  slot = {t, image.width, image.height, image.units_per_pixel, opaque};
  return true;
}

bool Renderer::has_image(const std::string& name) const {
  return _impl->images.contains(name);
}

std::optional<size_t> Renderer::last_cover(const Canvas& canvas, float scale) const {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(_impl->sdl, &w, &h) != 0) return std::nullopt;
  const auto& cmds = canvas.commands();
  std::optional<size_t> last;
  int clips = 0;
  int layers = 0;
  for (size_t i = 0; i < cmds.size(); ++i) {
    const DrawCmd& cmd = cmds[i];
    if (cmd.kind == DrawKind::clip_push) ++clips;
    if (cmd.kind == DrawKind::clip_pop) --clips;
    if (cmd.kind == DrawKind::layer_push) ++layers;
    if (cmd.kind == DrawKind::layer_pop) --layers;
    // Inside a layer the units are the layer's, not the window's.
    if (clips != 0 || layers != 0 || cmd.kind == DrawKind::layer_pop) continue;
    if (byte(cmd.color.a) != 255 || cmd.angle != 0) continue;
    bool opaque = cmd.kind == DrawKind::fill_rect;
    if (cmd.kind == DrawKind::pattern) {
      auto it = _impl->images.find(cmd.text);
      opaque = it != _impl->images.end() && it->second.opaque;
    }
    const Rect& r = cmd.rect;
    if (opaque && r.x * scale <= 0 && r.y * scale <= 0 && r.right() * scale >= w &&
        r.bottom() * scale >= h) {
      last = i;
    }
  }
  return last;
}

bool Renderer::keeps_layers() const {
  return _impl->sdl && SDL_RenderTargetSupported(_impl->sdl);
}

void Renderer::draw(const Canvas& canvas, float scale) {
  SDL_Renderer* sdl = _impl->sdl;
  if (!sdl) return;
  _impl->triangles = 0;
  _layers_made = 0;
  _impl->clips.clear();
  SDL_RenderSetClipRect(sdl, nullptr);
  // What lies under an opaque command over the whole window never shows:
  // start at the last one (the concrete under most screens) and skip the clear.
  const std::optional<size_t> cover = last_cover(canvas, scale);
  const size_t first = cover.value_or(0);
  if (!cover) {
    SDL_SetRenderDrawColor(sdl, byte(_clear.r), byte(_clear.g), byte(_clear.b), 255);
    SDL_RenderClear(sdl);
  }
  _impl->mesh.clear();
  play(canvas.commands(), first, canvas.commands().size(), scale, {0, 0});
  _impl->flush();
  SDL_RenderSetClipRect(sdl, nullptr);
  _impl->drop_unused_layers();
  _triangles = _impl->triangles;
  _text.end_frame();
}

namespace {
// The index of the `layer_pop` that ends the layer opened at `at` (or the end).
size_t layer_end(const std::vector<DrawCmd>& cmds, size_t at, size_t to) {
  int depth = 0;
  for (size_t i = at; i < to; ++i) {
    if (cmds[i].kind == DrawKind::layer_push) ++depth;
    if (cmds[i].kind == DrawKind::layer_pop && --depth == 0) return i;
  }
  return to;
}
}  // namespace

void Renderer::play(const std::vector<DrawCmd>& cmds, size_t from, size_t to, float scale,
                    Vec2 offset) {
  Mesh& m = _impl->mesh;
  constexpr float FRINGE = 1.0f;  // one pixel of fade at every edge
  auto px = [scale, offset](Vec2 p) { return p * scale + offset; };
  auto px_rect = [scale, offset](const Rect& r) {
    return Rect{r.x * scale + offset.x, r.y * scale + offset.y, r.w * scale, r.h * scale};
  };
  auto px_all = [&](const std::vector<Vec2>& pts) {
    std::vector<Vec2> out;
    out.reserve(pts.size());
    for (Vec2 p : pts) out.push_back(px(p));
    return out;
  };
  for (size_t i = from; i < to; ++i) {
    const DrawCmd& cmd = cmds[i];
    switch (cmd.kind) {
      // Upright rectangles, the bulk of every screen, get exact coverage
      // instead of fringes: as smooth, and far cheaper to rasterise.
      case DrawKind::fill_rect:
        mesh::fill_rect(_impl->tiles, px_rect(cmd.rect), cmd.color);
        _impl->fill_tiles();
        break;
      case DrawKind::stroke_rect:
        mesh::stroke_rect(_impl->tiles, px_rect(cmd.rect), cmd.width * scale, cmd.color);
        _impl->fill_tiles();
        break;
      case DrawKind::polyline:
        mesh::stroke(m, px_all(cmd.points), cmd.closed, cmd.width * scale, cmd.color, FRINGE);
        break;
      case DrawKind::polygon:
        mesh::fill_polygon(m, px_all(cmd.points), cmd.color, FRINGE);
        break;
      case DrawKind::circle: {
        auto pts = mesh::arc_points(px(cmd.points[0]), cmd.radius * scale - FRINGE / 2, 0,
                                    2 * std::numbers::pi_v<float>);
        pts.pop_back();
        mesh::fill_polygon(m, pts, cmd.color, FRINGE);
        break;
      }
      case DrawKind::ring: {
        auto pts = mesh::arc_points(px(cmd.points[0]), cmd.radius * scale, 0,
                                    2 * std::numbers::pi_v<float>);
        pts.pop_back();
        mesh::stroke(m, pts, true, cmd.width * scale, cmd.color, FRINGE);
        break;
      }
      case DrawKind::arc:
        mesh::stroke(m, mesh::arc_points(px(cmd.points[0]), cmd.radius * scale, cmd.from, cmd.to),
                     false, cmd.width * scale, cmd.color, FRINGE);
        break;
      case DrawKind::text:
        _impl->flush();
        _text.draw(cmd.font, cmd.size * scale, px(cmd.points[0]), cmd.color, cmd.text, cmd.turned,
                   cmd.angle);
        break;
      case DrawKind::pattern:
        _impl->flush();
        _impl->pattern(cmd, scale, offset);
        break;
      case DrawKind::clip_push:
        _impl->flush();
        _impl->clip_push(cmd.rect, scale, offset);
        break;
      case DrawKind::clip_pop:
        _impl->flush();
        _impl->clip_pop();
        break;
      case DrawKind::layer_push: {
        _impl->flush();
        const size_t end = layer_end(cmds, i, to);
        play_layer(cmds, i, end, scale, offset);
        i = end;
        break;
      }
      case DrawKind::layer_pop:
        break;  // one without its start: nothing to end
    }
  }
}

void Renderer::play_layer(const std::vector<DrawCmd>& cmds, size_t at, size_t end, float scale,
                          Vec2 offset) {
  SDL_Renderer* sdl = _impl->sdl;
  const DrawCmd& start = cmds[at];
  const Xform& xf = start.xform;
  const float sx = xf.x_scale() * scale, sy = xf.y_scale() * scale;
  // The picture's texel is a pixel at the larger of the two scales.
  const float unit_px = std::max(sx, sy);
  if (unit_px <= 0) return;
  const bool upright = xf.upright();
  // An upright layer lands where its corner falls, to the pixel; the part of
  // a pixel is drawn into the picture, so its edges fall as they would in place.
  Vec2 corner = Vec2{xf.tx, xf.ty} * scale + offset;
  if (start.to_pixel) corner = {std::round(corner.x), std::round(corner.y)};
  const Vec2 phase =
      upright ? Vec2{corner.x - std::floor(corner.x), corner.y - std::floor(corner.y)} : Vec2{0, 0};
  constexpr int MAX_SIDE = 4096;
  const int w =
      std::clamp(static_cast<int>(std::ceil(start.rect.w * unit_px + phase.x)), 1, MAX_SIDE);
  const int h =
      std::clamp(static_cast<int>(std::ceil(start.rect.h * unit_px + phase.y)), 1, MAX_SIDE);

  Impl::Layer& layer = _impl->layers[start.layer];
  layer.used = true;
  const bool same = layer.made && layer.hash == start.hash && layer.w == w && layer.h == h &&
                    layer.unit_px == unit_px && layer.phase.x == phase.x &&
                    layer.phase.y == phase.y;
  if (!same) {
    if (!layer.texture || layer.w != w || layer.h != h) {
      if (layer.texture) SDL_DestroyTexture(layer.texture);
      layer.texture =
          SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
      layer.w = w;
      layer.h = h;
    }
    layer.made = false;
    if (!layer.texture) return;
    SDL_Texture* outer = SDL_GetRenderTarget(sdl);
    std::vector<SDL_Rect> outer_clips = std::move(_impl->clips);
    _impl->clips.clear();
    if (SDL_SetRenderTarget(sdl, layer.texture) != 0) {
      _impl->clips = std::move(outer_clips);
      return;
    }
    SDL_RenderSetClipRect(sdl, nullptr);
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 0);
    SDL_RenderClear(sdl);
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    play(cmds, at + 1, end, unit_px, phase);
    _impl->flush();
    _impl->unmultiply(layer);
    SDL_SetRenderTarget(sdl, outer);
    _impl->clips = std::move(outer_clips);
    SDL_RenderSetClipRect(sdl, _impl->clips.empty() ? nullptr : &_impl->clips.back());
    layer.hash = start.hash;
    layer.unit_px = unit_px;
    layer.phase = phase;
    layer.made = true;
    ++_layers_made;
  }

  SDL_SetTextureBlendMode(layer.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(layer.texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(layer.texture, byte(start.color.a));
  // The picture's pixels drawn at the layer's own scale on each axis.
  const float dw = static_cast<float>(w) * sx / unit_px, dh = static_cast<float>(h) * sy / unit_px;
  if (upright) {
    const SDL_FRect dst{std::floor(corner.x), std::floor(corner.y), dw, dh};
    if (byte(start.color.a) != 255 || dw != static_cast<float>(w) || dh != static_cast<float>(h)) {
      SDL_RenderCopyF(sdl, layer.texture, nullptr, &dst);
      return;
    }
    // Copied one for one at full opacity: the cells opaque all over (a
    // felt's middle, a card) are plain copies, and only the rest is blended.
    constexpr int CELLS = Impl::CELLS;
    auto first_row = [](int cell, int length) { return (cell * length + CELLS - 1) / CELLS; };
    for (int cy = 0; cy < CELLS; ++cy) {
      const int y0 = first_row(cy, h), y1 = first_row(cy + 1, h);
      if (y1 <= y0) continue;
      for (int cx = 0; cx < CELLS;) {
        const bool opaque = (layer.opaque_cells >> (cy * CELLS + cx) & 1u) != 0;
        int end = cx + 1;
        while (end < CELLS && ((layer.opaque_cells >> (cy * CELLS + end) & 1u) != 0) == opaque)
          ++end;
        const int x0 = first_row(cx, w), x1 = first_row(end, w);
        cx = end;
        if (x1 <= x0) continue;
        const SDL_Rect src{x0, y0, x1 - x0, y1 - y0};
        const SDL_FRect to{dst.x + static_cast<float>(x0), dst.y + static_cast<float>(y0),
                           static_cast<float>(x1 - x0), static_cast<float>(y1 - y0)};
        SDL_SetTextureBlendMode(layer.texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderCopyF(sdl, layer.texture, &src, &to);
      }
    }
    return;
  }
  // Turned: the picture's rectangle, turned, as textured triangles, cut to
  // the window first. SDL 2.26's software renderer can fail on a textured
  // triangle that reaches past the window's edge, and a turned square's
  // corners often do.
  int out_w = 0, out_h = 0;
  SDL_GetRendererOutputSize(sdl, &out_w, &out_h);
  auto to_px = [&](Vec2 local) { return xf.apply(local) * scale + offset; };
  const Vec2 size{static_cast<float>(w) / unit_px, static_cast<float>(h) / unit_px};
  if (_impl->software) {
    // From a window pixel back to the picture's texels: into canvas units,
    // back through the layer's transform, then at the picture's scale.
    const Xform to_texel =
        Xform::scale_move({unit_px, unit_px}, {0, 0})
            .then(xf.inverse())
            .then(Xform::scale_move({1 / scale, 1 / scale}, offset * (-1 / scale)));
    const Rect box = xf.apply(Rect{0, 0, size.x, size.y});
    const Rect box_px{box.x * scale + offset.x, box.y * scale + offset.y, box.w * scale,
                      box.h * scale};
    const float reach_px = layer.reach * std::max(sx, sy) / unit_px + 1;
    if (_impl->place_turned(layer, to_texel, start.color, out_w, out_h, to_px(size * 0.5f),
                            reach_px, box_px)) {
      return;
    }
  }
  struct Corner {
    Vec2 at, uv;
  };
  const SDL_Color tint{255, 255, 255, byte(start.color.a)};
  _impl->vertices.clear();
  _impl->turned_indices.clear();
  const float right = static_cast<float>(out_w), bottom = static_cast<float>(out_h);
  // The picture in a grid of cells, each its own pair of triangles: the
  // software renderer works through each triangle's bounding box, so small
  // cells waste little outside the picture; a cell is cut to the window
  // (Sutherland-Hodgman, the picture's coordinates carried along).
  constexpr int CELLS = Impl::CELLS;
  std::vector<Corner> poly, kept;
  // Opaque cells first, unblended (a plain copy of texels), then the rest.
  const bool faded = byte(start.color.a) != 255;
  for (const bool opaque_pass : {true, false}) {
    _impl->vertices.clear();
    _impl->turned_indices.clear();
    auto cut = [&](auto inside, auto cross) {
      kept.clear();
      for (size_t i = 0; i < poly.size(); ++i) {
        const Corner& a = poly[i];
        const Corner& b = poly[(i + 1) % poly.size()];
        const bool in_a = inside(a.at), in_b = inside(b.at);
        if (in_a) kept.push_back(a);
        if (in_a != in_b) {
          const float t = cross(a.at, b.at);
          kept.push_back({a.at + (b.at - a.at) * t, a.uv + (b.uv - a.uv) * t});
        }
      }
      std::swap(poly, kept);
    };
    for (int cy = 0; cy < CELLS; ++cy) {
      for (int cx = 0; cx < CELLS; ++cx) {
        const float u0 = static_cast<float>(cx) / CELLS, u1 = static_cast<float>(cx + 1) / CELLS;
        const float v0 = static_cast<float>(cy) / CELLS, v1 = static_cast<float>(cy + 1) / CELLS;
        poly.clear();
        for (const Vec2 uv : {Vec2{u0, v0}, Vec2{u1, v0}, Vec2{u1, v1}, Vec2{u0, v1}})
          poly.push_back({to_px({uv.x * size.x, uv.y * size.y}), uv});
        cut([](Vec2 p) { return p.x >= 0; }, [](Vec2 a, Vec2 b) { return a.x / (a.x - b.x); });
        cut([right](Vec2 p) { return p.x <= right; },
            [right](Vec2 a, Vec2 b) { return (a.x - right) / (a.x - b.x); });
        cut([](Vec2 p) { return p.y >= 0; }, [](Vec2 a, Vec2 b) { return a.y / (a.y - b.y); });
        cut([bottom](Vec2 p) { return p.y <= bottom; },
            [bottom](Vec2 a, Vec2 b) { return (a.y - bottom) / (a.y - b.y); });
        const bool opaque = !faded && (layer.opaque_cells >> (cy * CELLS + cx) & 1u) != 0;
        if (opaque != opaque_pass) continue;
        if (poly.size() < 3) continue;
        const int base = static_cast<int>(_impl->vertices.size());
        for (const Corner& c : poly)
          _impl->vertices.push_back({{c.at.x, c.at.y}, tint, {c.uv.x, c.uv.y}});
        for (int i = 1; i + 1 < static_cast<int>(poly.size()); ++i) {
          _impl->turned_indices.push_back(base);
          _impl->turned_indices.push_back(base + i);
          _impl->turned_indices.push_back(base + i + 1);
        }
      }
    }
    if (_impl->turned_indices.empty()) continue;
    SDL_SetTextureBlendMode(layer.texture, opaque_pass ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(sdl, layer.texture, _impl->vertices.data(),
                       static_cast<int>(_impl->vertices.size()), _impl->turned_indices.data(),
                       static_cast<int>(_impl->turned_indices.size()));
    _impl->triangles += _impl->turned_indices.size() / 3;
  }
}
