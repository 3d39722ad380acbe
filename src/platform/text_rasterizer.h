#pragma once
// Text through SDL_ttf. Measuring works in canvas units (fonts opened at the
// unit size, so layout is the same at any window scale); drawing rasterises
// at the device's pixel size, so text stays crisp, and caches the pictures
// by font, pixel size, colour and text; measured widths are cached as well.
#include <memory>
#include <string>
#include <string_view>

#include "kit/font_metrics.h"
#include "kit/geometry.h"

class Window;

class TextRasterizer : public FontMetrics {
 public:
  explicit TextRasterizer(Window& window);
  ~TextRasterizer() override;

  /// Registers font file `path` under `name`; false when it cannot be opened.
  bool load(const std::string& name, const std::string& path);
  bool has(const std::string& name) const;
  /// Whether font `name` draws `glyph` itself, rather than the missing-glyph box.
  bool provides(const std::string& name, char32_t glyph) const;

  float width(const std::string& font, float size, std::string_view text) const override;
  uint64_t generation() const override;
  float ascent(const std::string& font, float size) const override;
  float line_height(const std::string& font, float size) const override;
  Ink ink(const std::string& font, float size) const override;

  /// Draws `text` with its baseline starting at `baseline_px` (pixels), the
  /// font at `size_px` pixels, turned by `angle` radians (clockwise on
  /// screen) about that point, and half a circle more when `turned`.
  void draw(const std::string& font, float size_px, Vec2 baseline_px, Color c,
            std::string_view text, bool turned = false, float angle = 0);
  /// Drops cached pictures not used for a while (called once a frame).
  void end_frame();
  /// Pictures in the cache now.
  size_t cached() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};
