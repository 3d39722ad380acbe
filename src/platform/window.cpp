#include "platform/window.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/host.h"
#include "platform/png_encoder.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

namespace {
void choose_driver() {
#if defined(__linux__) && !defined(__ANDROID__)
  const char* x = std::getenv("DISPLAY");
  const char* wl = std::getenv("WAYLAND_DISPLAY");
  const bool no_display = (!x || !*x) && (!wl || !*wl);
  if (no_display && !std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (no_display) {
    // Keep the window's pixels in plain memory: backing them with an
    // accelerated texture would load the GL stack for nothing.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
#endif
}
// Whether the system may have a GPU to draw with. On Linux a GPU driver
// shows itself under /dev/dri; without one, OpenGL can only be drawn by the
// processor, and even asking it its name loads some 60 MiB of GL stack.
bool gpu_may_be_there() {
#if defined(__linux__) && !defined(__ANDROID__)
  std::error_code ignored;
  return std::filesystem::exists("/dev/dri", ignored);
#else
  return true;
#endif
}

// Whether `renderer` draws with OpenGL on a rasteriser that runs on the
// processor (Mesa's llvmpipe, softpipe or swrast), going by the GL renderer's name.
bool gl_is_drawn_by_the_processor(SDL_Renderer* renderer) {
#ifdef __EMSCRIPTEN__
  (void)renderer;
  return false;  // the browser decides how WebGL is drawn
#else
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name ||
      std::strncmp(info.name, "opengl", 6) != 0) {
    return false;
  }
  constexpr unsigned GL_RENDERER_NAME = 0x1F01;  // GL_RENDERER
  using GetString = const unsigned char* (*)(unsigned);
  auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!get_string) return false;
  const auto* name = reinterpret_cast<const char*>(get_string(GL_RENDERER_NAME));
  if (!name) return false;
  for (const char* software : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"}) {
    if (std::strstr(name, software)) return true;
  }
  return false;
#endif
}

#ifdef __EMSCRIPTEN__
// A PNG of `surface` in memory: the image library writes into a stream whose
// bytes land in `out`.
bool encode_png(SDL_Surface* surface, std::string& out) {
  SDL_RWops* stream = SDL_AllocRW();
  if (!stream) return false;
  stream->type = SDL_RWOPS_UNKNOWN;
  stream->hidden.unknown.data1 = &out;
  stream->size = [](SDL_RWops* rw) -> Sint64 {
    return static_cast<Sint64>(static_cast<std::string*>(rw->hidden.unknown.data1)->size());
  };
  stream->seek = [](SDL_RWops* rw, Sint64, int whence) -> Sint64 {
    // Only "where am I" is needed: the bytes go out in order.
    if (whence != RW_SEEK_CUR && whence != RW_SEEK_END) return SDL_SetError("cannot seek");
    return static_cast<Sint64>(static_cast<std::string*>(rw->hidden.unknown.data1)->size());
  };
  stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  stream->write = [](SDL_RWops* rw, const void* bytes, size_t size, size_t count) -> size_t {
    static_cast<std::string*>(rw->hidden.unknown.data1)
        ->append(static_cast<const char*>(bytes), size * count);
    return count;
  };
  stream->close = [](SDL_RWops* rw) -> int {
    SDL_FreeRW(rw);
    return 0;
  };
  return IMG_SavePNG_RW(surface, stream, /*freedst=*/1) == 0 && !out.empty();
}
#endif
}  // namespace

Window::Window(const std::string& title, int width, int height) {
  choose_driver();
  // The back key must reach the game as a key, not close the app.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  // Touches arrive as touches; no made-up mouse clicks on top of them.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    _error = std::string("SDL: ") + SDL_GetError();
    return;
  }
  _sdl = true;
  if (TTF_Init() != 0) {
    _error = std::string("fonts: ") + TTF_GetError();
    return;
  }
  IMG_Init(IMG_INIT_PNG);
#ifdef __EMSCRIPTEN__
  // The page lays the canvas out to fill the viewport; the window takes
  // that size in CSS pixels (SDL sizes the canvas's own pixels by the
  // device's pixel ratio).
  double page_w = 0, page_h = 0;
  if (emscripten_get_element_css_size("#canvas", &page_w, &page_h) == EMSCRIPTEN_RESULT_SUCCESS &&
      page_w >= 1 && page_h >= 1) {
    width = static_cast<int>(page_w);
    height = static_cast<int>(page_h);
  }
#endif
  _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                             height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!_window) {
    _error = std::string("window: ") + SDL_GetError();
    return;
  }
  // Offscreen there is no GPU to speak of: a "hardware" renderer would be a
  // software rasteriser behind EGL, slower and not the same from machine to
  // machine. Go straight to SDL's own software renderer.
  if (driver() != "offscreen" && gpu_may_be_there())
    _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED);
  // OpenGL drawn by the processor (a machine without a GPU driver, a virtual
  // display) is slower than SDL's own software renderer, and loads a large
  // GL stack for it: use that instead.
  if (_renderer && gl_is_drawn_by_the_processor(_renderer)) {
    SDL_DestroyRenderer(_renderer);
    _renderer = nullptr;
  }
  if (!_renderer) {
    // The software renderer's pixels go to the window as they are: backing
    // them with an accelerated texture would copy every frame through GL.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    _software = _renderer != nullptr;
  }
  if (!_renderer) {
    _error = std::string("renderer: ") + SDL_GetError();
    return;
  }
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
  // A desktop starts with text input on: it stays off until a field is typed
  // into, so that Backspace is the back key and no keyboard shows.
  SDL_StopTextInput();
}

void Window::set_typing(bool on) {
  if (on == (SDL_IsTextInputActive() == SDL_TRUE)) return;
  if (on)
    SDL_StartTextInput();  // a phone shows its keyboard
  else
    SDL_StopTextInput();
  host::set_typing(on);
}

Window::~Window() {
  if (_renderer) SDL_DestroyRenderer(_renderer);
  if (_window) SDL_DestroyWindow(_window);
  if (_sdl) {
    IMG_Quit();
    if (TTF_WasInit()) TTF_Quit();
    SDL_Quit();
  }
}

std::string Window::driver() const {
  const char* name = SDL_GetCurrentVideoDriver();
  return name ? name : "";
}

Vec2 Window::pixel_size() const {
  int w = 0, h = 0;
  if (_renderer) SDL_GetRendererOutputSize(_renderer, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 Window::point_size() const {
  int w = 0, h = 0;
  if (_window) SDL_GetWindowSize(_window, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

float Window::scale_for(Vec2 canvas) const {
  const Vec2 px = pixel_size();
  if (px.x <= 0 || px.y <= 0) return 1;
  return std::min(px.x / canvas.x, px.y / canvas.y);
}

Vec2 Window::units_for(Vec2 canvas) const {
  const float s = scale_for(canvas);
  const Vec2 px = pixel_size();
  return {std::max(canvas.x, px.x / s), std::max(canvas.y, px.y / s)};
}

void Window::present() {
  if (_renderer) SDL_RenderPresent(_renderer);
}

std::vector<uint32_t> Window::read_pixels() const {
  if (!_renderer) return {};
  const Vec2 px = pixel_size();
  const int w = static_cast<int>(px.x), h = static_cast<int>(px.y);
  std::vector<uint32_t> out(static_cast<size_t>(w) * static_cast<size_t>(h));
  if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), w * 4) != 0)
    return {};
  return out;
}

bool Window::save_png(const std::string& path, std::string* why) const {
  auto failed = [why](std::string reason) {
    if (why) *why = std::move(reason);
    return false;
  };
  if (path.empty()) return failed("no file name");
  if (!_renderer) return failed("no renderer");
  const Vec2 px = pixel_size();
  const int w = static_cast<int>(px.x), h = static_cast<int>(px.y);
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!shot) return failed(SDL_GetError());
  std::string png;
  const bool read = SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                         shot->pitch) == 0;
#ifdef __EMSCRIPTEN__
  const bool encoded = read && encode_png(shot, png);
#else
  const bool encoded =
      read && png_encoder::encode_rgb(static_cast<const uint32_t*>(shot->pixels), w, h, shot->pitch,
                                      png_encoder::FAST_LEVEL, png);
#endif
  SDL_FreeSurface(shot);
  if (!encoded) return failed(SDL_GetError());
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  std::error_code ignored;
  if (!folder.empty()) std::filesystem::create_directories(folder, ignored);
  // Written by hand rather than by the image library, so that every failed
  // write (a full disk, a folder or a device under the name) is seen.
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) return failed(std::strerror(errno));
  const bool wrote = std::fwrite(png.data(), 1, png.size(), out) == png.size();
  const int write_errno = errno;
  const bool flushed = wrote && std::fflush(out) == 0;
  const int flush_errno = errno;
  const bool closed = std::fclose(out) == 0;
  if (!wrote) return failed(std::strerror(write_errno));
  if (!flushed) return failed(std::strerror(flush_errno));
  if (!closed) return failed(std::strerror(errno));
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return failed("not a regular file");
  return true;
}
