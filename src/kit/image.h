#pragma once
// A picture made in memory (RGBA, 8 bits a channel) that the renderer turns
// into a texture once and then draws by name.
#include <cstdint>
#include <vector>

struct Image {
  int width = 0;
  int height = 0;
  /// Canvas units covered by one pixel of the picture when it is drawn.
  float units_per_pixel = 1;
  /// Rows from the top, four bytes a pixel: red, green, blue, alpha.
  std::vector<uint8_t> rgba;
};
