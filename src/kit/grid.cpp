/*
 * Places visible children left to right and row by row in equal-width cells. Measuring and placing
 * share `row_heights` and count children the same way, skipping hidden ones, so a hidden child
 * leaves no gap and the height asked for matches the rows laid out.
 */
#include "kit/grid.h"

#include <algorithm>

// At least one column, since the layout divides by the count.
Grid::Grid(std::string node_name, int cols, float hs, float vs)
    : Node(std::move(node_name)), columns(std::max(1, cols)), h_spacing(hs), v_spacing(vs) {}

std::vector<float> Grid::row_heights() const {
  std::vector<float> rows;
  int i = 0;
  for (const auto& c : children()) {
    if (!c->visible) continue;
    const size_t row = static_cast<size_t>(i / columns);
    if (rows.size() <= row) rows.push_back(0);
    rows[row] = std::max(rows[row], c->min_size().y);
    ++i;
  }
  return rows;
}

Vec2 Grid::content_min_size() const {
  float cell = 0;
  for (const auto& c : children()) {
    if (c->visible) cell = std::max(cell, c->min_size().x);
  }
  const auto rows = row_heights();
  float h = 0;
  for (float r : rows) h += r;
  if (rows.size() > 1) h += v_spacing * static_cast<float>(rows.size() - 1);
  return {cell * static_cast<float>(columns) + h_spacing * static_cast<float>(columns - 1), h};
}

void Grid::layout_children() {
  const auto rows = row_heights();
  // What the gaps leave is split evenly: width 320 with 3 columns and spacing 10 gives cells of
  // 100 at x = 0, 110 and 220.
  const float cell =
      (size().x - h_spacing * static_cast<float>(columns - 1)) / static_cast<float>(columns);
  int i = 0;
  float y = 0;
  size_t row = 0;
  for (const auto& c : children()) {
    if (!c->visible) continue;
    const int col = i % columns;
    if (col == 0 && i > 0) {
      y += rows[row] + v_spacing;
      ++row;
    }
    c->set_layout_rect({static_cast<float>(col) * (cell + h_spacing), y, cell, rows[row]});
    ++i;
  }
}
