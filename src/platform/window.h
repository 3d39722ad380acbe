#pragma once
// The program's one window and its renderer. Starting it starts SDL: with no
// display to show on (no DISPLAY or WAYLAND_DISPLAY on a desktop) it uses
// SDL's offscreen driver, so screenshots and tests need no X server. A
// hardware renderer is tried first, then the software one.
#include <cstdint>
#include <string>
#include <vector>

#include "kit/geometry.h"

struct SDL_Window;
struct SDL_Renderer;

class Window {
 public:
  /// Opens a resizable window of `width` x `height` (points).
  Window(const std::string& title, int width, int height);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// False when SDL or the window could not start; `error()` says why.
  bool ok() const { return _renderer != nullptr; }
  const std::string& error() const { return _error; }
  /// Whether the renderer is the software fallback.
  bool software() const { return _software; }
  /// The name of the video driver in use ("x11", "offscreen"...).
  std::string driver() const;

  /// Size of the drawable area in pixels.
  Vec2 pixel_size() const;
  /// Size of the window in points (mouse coordinates).
  Vec2 point_size() const;
  /// The pixels per canvas unit that fit a `canvas` box into the window.
  float scale_for(Vec2 canvas) const;
  /// The window in canvas units at that scale (at least `canvas` each way).
  Vec2 units_for(Vec2 canvas) const;

  /// Shows the frame drawn since the last call.
  void present();
  /// Turns text input on (the phone's keyboard shows, typed text comes as
  /// text events) or off.
  void set_typing(bool on);
  /// Saves the picture drawn so far (before `present`) as a PNG file,
  /// creating its folder; false when that fails, with the reason in `why`.
  bool save_png(const std::string& path, std::string* why = nullptr) const;
  /// The window's pixels as drawn, row by row, as 0xAARRGGBB words (empty
  /// when they cannot be read).
  std::vector<uint32_t> read_pixels() const;

  SDL_Window* sdl_window() const { return _window; }
  SDL_Renderer* sdl_renderer() const { return _renderer; }

 private:
  SDL_Window* _window = nullptr;
  SDL_Renderer* _renderer = nullptr;
  bool _software = false;
  bool _sdl = false;
  std::string _error;
};
