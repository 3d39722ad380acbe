#include "platform/renderer.h"

#include <SDL.h>

#include <cmath>
#include <numbers>
#include <unordered_map>

#include "kit/mesh.h"
#include "platform/text_rasterizer.h"
#include "platform/window.h"

namespace {
Uint8 byte(float v) {
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

std::vector<Vec2> rect_points(const Rect& r) {
  return {{r.x, r.y}, {r.right(), r.y}, {r.right(), r.bottom()}, {r.x, r.bottom()}};
}
}  // namespace

struct Renderer::Impl {
  SDL_Renderer* sdl;
  struct Texture {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    float units_per_pixel = 1;
  };
  std::unordered_map<std::string, Texture> images;
  Mesh mesh;
  std::vector<SDL_Vertex> vertices;
  std::vector<SDL_Rect> clips;
  size_t triangles = 0;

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
    SDL_RenderGeometry(sdl, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                       mesh.indices.data(), static_cast<int>(mesh.indices.size()));
    triangles += mesh.indices.size() / 3;
    mesh.clear();
  }

  void pattern(const DrawCmd& cmd, float scale) {
    auto it = images.find(cmd.text);
    if (it == images.end()) return;
    const Texture& t = it->second;
    SDL_SetTextureColorMod(t.texture, byte(cmd.color.r), byte(cmd.color.g), byte(cmd.color.b));
    SDL_SetTextureAlphaMod(t.texture, byte(cmd.color.a));
    // Work in the image's pixels, lined up with the window's origin, so that
    // neighbouring patterns meet without a seam.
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
        const SDL_FRect dst{x0 * px_per_texel, y0 * px_per_texel, (x1 - x0) * px_per_texel,
                            (y1 - y0) * px_per_texel};
        SDL_RenderCopyF(sdl, t.texture, &src, &dst);
      }
    }
  }

  void clip_push(const Rect& r, float scale) {
    const SDL_Rect c{
        static_cast<int>(std::floor(r.x * scale)), static_cast<int>(std::floor(r.y * scale)),
        static_cast<int>(std::ceil(r.w * scale)), static_cast<int>(std::ceil(r.h * scale))};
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
}

Renderer::~Renderer() {
  for (auto& [name, t] : _impl->images) SDL_DestroyTexture(t.texture);
}

bool Renderer::add_image(const std::string& name, const Image& image) {
  if (!_impl->sdl || image.width <= 0 || image.height <= 0 ||
      image.rgba.size() !=
          static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
    return false;
  }
  SDL_Texture* t = SDL_CreateTexture(_impl->sdl, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                     image.width, image.height);
  if (!t) return false;
  SDL_UpdateTexture(t, nullptr, image.rgba.data(), image.width * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  auto& slot = _impl->images[name];
  if (slot.texture) SDL_DestroyTexture(slot.texture);
  slot = {t, image.width, image.height, image.units_per_pixel};
  return true;
}

bool Renderer::has_image(const std::string& name) const {
  return _impl->images.contains(name);
}

void Renderer::draw(const Canvas& canvas, float scale) {
  SDL_Renderer* sdl = _impl->sdl;
  if (!sdl) return;
  _impl->triangles = 0;
  _impl->clips.clear();
  SDL_RenderSetClipRect(sdl, nullptr);
  SDL_SetRenderDrawColor(sdl, byte(_clear.r), byte(_clear.g), byte(_clear.b), 255);
  SDL_RenderClear(sdl);
  Mesh& m = _impl->mesh;
  m.clear();
  constexpr float FRINGE = 1.0f;  // one pixel of fade at every edge
  auto px = [scale](Vec2 p) { return p * scale; };
  auto px_all = [&](const std::vector<Vec2>& pts) {
    std::vector<Vec2> out;
    out.reserve(pts.size());
    for (Vec2 p : pts) out.push_back(px(p));
    return out;
  };
  for (const DrawCmd& cmd : canvas.commands()) {
    switch (cmd.kind) {
      case DrawKind::fill_rect: {
        const Rect r{cmd.rect.x * scale, cmd.rect.y * scale, cmd.rect.w * scale,
                     cmd.rect.h * scale};
        // The fringe sits outside: pull the solid part in by half of it so
        // that a rectangle keeps its size.
        const float in = std::min({FRINGE / 2, r.w / 2, r.h / 2});
        mesh::fill_polygon(m, rect_points({r.x + in, r.y + in, r.w - 2 * in, r.h - 2 * in}),
                           cmd.color, FRINGE);
        break;
      }
      case DrawKind::stroke_rect: {
        const float w = std::min({cmd.width, cmd.rect.w / 2, cmd.rect.h / 2}) * scale;
        const Rect r{cmd.rect.x * scale + w / 2, cmd.rect.y * scale + w / 2, cmd.rect.w * scale - w,
                     cmd.rect.h * scale - w};
        mesh::stroke(m, rect_points(r), true, w, cmd.color, FRINGE);
        break;
      }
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
        _text.draw(cmd.font, cmd.size * scale, px(cmd.points[0]), cmd.color, cmd.text, cmd.turned);
        break;
      case DrawKind::pattern:
        _impl->flush();
        _impl->pattern(cmd, scale);
        break;
      case DrawKind::clip_push:
        _impl->flush();
        _impl->clip_push(cmd.rect, scale);
        break;
      case DrawKind::clip_pop:
        _impl->flush();
        _impl->clip_pop();
        break;
    }
  }
  _impl->flush();
  SDL_RenderSetClipRect(sdl, nullptr);
  _triangles = _impl->triangles;
  _text.end_frame();
}
