/*
 * Checks the geometry the mesh functions append: triangles with a soft fringe for polygons and
 * strokes, whole-pixel tiles for rectangles, and points along an arc. The tests measure what gets
 * covered rather than comparing triangle lists, so a different triangulation of the same shape
 * still passes. `solid_area` adds up the opaque triangles, and `pixel_share` gives the exact
 * coverage that the tiles' opacity has to match. Some checks do rely on vertex order: a polygon's
 * own corners come before its fringe, and a stroke's vertices come in fours, one group per point.
 */
#include "kit/mesh.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Area covered by the opaque triangles (all three corners fully opaque).
float solid_area(const Mesh& m) {
  float area = 0;
  // Indices are read three to a triangle; the `i + 2` bound keeps an incomplete last group from
  // being read past the end.
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const MeshVertex& a = m.vertices[static_cast<size_t>(m.indices[i])];
    const MeshVertex& b = m.vertices[static_cast<size_t>(m.indices[i + 1])];
    const MeshVertex& c = m.vertices[static_cast<size_t>(m.indices[i + 2])];
    // Fringe triangles have at least one transparent corner, so skipping them leaves only the
    // solid body.
    if (a.color.a < 1 || b.color.a < 1 || c.color.a < 1) continue;
    // Half the cross product of two sides. The absolute value makes winding irrelevant, and also
    // means overlapping triangles would add up and show as too much area.
    area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
  }
  return area;
}

TEST(Mesh, FilledPolygonsCoverTheirAreaInEitherWinding) {
  const std::vector<Vec2> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const std::vector<Vec2> reversed(square.rbegin(), square.rend());
  // An L shape: concave, must not be fanned from one corner.
  const std::vector<Vec2> ell{{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}};
  struct Case {
    const std::vector<Vec2>* pts;
    float area;
  };
  for (const Case& c : {Case{&square, 100}, Case{&reversed, 100}, Case{&ell, 64}}) {
    Mesh m;
    // A fringe of 0 leaves just the body to measure. The L covers 10 * 4 + 4 * 6 = 64.
    mesh::fill_polygon(m, *c.pts, {1, 1, 1, 1}, 0);
    EXPECT_NEAR(solid_area(m), c.area, 1e-3);
  }
}

TEST(Mesh, FringeLiesOutsideAndFadesOut) {
  Mesh m;
  mesh::fill_polygon(m, {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, {1, 0, 0, 1}, 1);
  ASSERT_EQ(m.vertices.size(), 8u);
  // The first four vertices are the corners, the next four their fringe. Each of these must lie
  // outside the square on both axes, because a corner is pushed out diagonally.
  for (size_t i = 4; i < 8; ++i) {
    const MeshVertex& v = m.vertices[i];
    EXPECT_EQ(v.color.a, 0);
    EXPECT_TRUE(v.x < 0 || v.x > 10) << v.x;
    EXPECT_TRUE(v.y < 0 || v.y > 10) << v.y;
  }
}

TEST(Mesh, StrokeIsAsWideAsAsked) {
  Mesh m;
  mesh::stroke(m, {{0, 0}, {100, 0}}, false, 6, {1, 1, 1, 1}, 1);
  // Four rails per point: fringe, edge, edge, fringe.
  ASSERT_EQ(m.vertices.size(), 8u);
  std::vector<float> ys;
  // These four belong to the first point. They are sorted because the test does not care which
  // side of the line comes first.
  for (size_t i = 0; i < 4; ++i) ys.push_back(m.vertices[i].y);
  std::sort(ys.begin(), ys.end());
  EXPECT_EQ(ys, (std::vector<float>{-4, -3, 3, 4}));
  EXPECT_NEAR(solid_area(m), 600, 1e-3);
  // A hairline is drawn one fringe wide, fainter.
  Mesh thin;
  mesh::stroke(thin, {{0, 0}, {100, 0}}, false, 0.5f, {1, 1, 1, 1}, 1);
  // Width 0.5 over a fringe of 1 gives half the opacity. Vertex 1 is an edge rail; the outer rails
  // are fully faded.
  EXPECT_FLOAT_EQ(thin.vertices[1].color.a, 0.5f);
}

TEST(Mesh, DegenerateInputAddsNothing) {
  Mesh m;
  mesh::fill_polygon(m, {{0, 0}, {5, 5}, {10, 10}}, {1, 1, 1, 1}, 1);  // no area
  // Dropping the repeated points leaves two distinct ones, too few to enclose an area.
  mesh::fill_polygon(m, {{1, 1}, {1, 1}, {1, 1}, {2, 2}}, {1, 1, 1, 1}, 1);
  mesh::stroke(m, {{3, 3}, {3, 3}}, false, 2, {1, 1, 1, 1}, 1);
  EXPECT_TRUE(m.vertices.empty());
  EXPECT_TRUE(m.indices.empty());
}

// The share of pixel (px, py) inside `r`.
float pixel_share(const Rect& r, int px, int py) {
  const float w =
      std::min(r.right(), static_cast<float>(px) + 1) - std::max(r.x, static_cast<float>(px));
  const float h =
      std::min(r.bottom(), static_cast<float>(py) + 1) - std::max(r.y, static_cast<float>(py));
  // Both lengths are tested before multiplying: a pixel beyond the rectangle on both axes has two
  // negative ones, whose product would pass for a positive area.
  return w > 0 && h > 0 ? w * h : 0;
}

TEST(Mesh, RectangleTilesGiveEveryPixelItsExactShare) {
  struct Case {
    const char* what;
    Rect r;
    float stroke;  // 0: filled
  };
  const Case cases[] = {
      {"whole pixels", {2, 3, 10, 6}, 0},
      {"fractional edges", {1.25f, 2.5f, 7.5f, 4.8f}, 0},
      {"thinner than a pixel", {3.2f, 1, 0.3f, 5.5f}, 0},
      {"a pixel-wide frame", {2, 2, 12, 8}, 1},
      {"a frame on fractions", {1.5f, 0.75f, 11.2f, 9.1f}, 1.6f},
      {"a frame that meets itself", {1.5f, 1.5f, 4, 3}, 2},
  };
  // The tiles index the grid unchecked, so each case, with its edges rounded outward, has to lie
  // within 0 to 20 on both axes.
  constexpr int SIDE = 20;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<mesh::Tile> tiles;
    const Color ink{0.2f, 0.4f, 0.6f, 0.8f};
    if (c.stroke > 0) {
      mesh::stroke_rect(tiles, c.r, c.stroke, ink);
    } else {
      mesh::fill_rect(tiles, c.r, ink);
    }
    // Paint the tiles' opacity into a grid; overlapping tiles would add up.
    float grid[SIDE][SIDE] = {};
    for (const mesh::Tile& t : tiles) {
      // Tile edges must fall on whole pixels; partial coverage is carried by the alpha alone, so
      // the other colour channels must equal the ink's.
      EXPECT_EQ(t.rect.x, std::floor(t.rect.x));
      EXPECT_EQ(t.rect.y, std::floor(t.rect.y));
      EXPECT_EQ(t.rect.right(), std::floor(t.rect.right()));
      EXPECT_EQ(t.rect.bottom(), std::floor(t.rect.bottom()));
      EXPECT_EQ(t.color.with_alpha(1), ink.with_alpha(1));
      for (int y = static_cast<int>(t.rect.y); y < static_cast<int>(t.rect.bottom()); ++y) {
        for (int x = static_cast<int>(t.rect.x); x < static_cast<int>(t.rect.right()); ++x)
          grid[y][x] += t.color.a;
      }
    }
    // A frame whose sides meet has no hole and counts as filled. In the last case 2 * 2 >= 3, and
    // the hole's height would come out as -1.
    const bool meets = 2 * c.stroke >= std::min(c.r.w, c.r.h);
    const Rect hole{c.r.x + c.stroke, c.r.y + c.stroke, c.r.w - 2 * c.stroke, c.r.h - 2 * c.stroke};
    for (int y = 0; y < SIDE; ++y) {
      for (int x = 0; x < SIDE; ++x) {
        // With fractional edges, pixel (1, 2) is covered 0.75 wide and 0.5 high, a share of 0.375,
        // so the grid should hold 0.8 * 0.375 = 0.3.
        float share = pixel_share(c.r, x, y);
        if (c.stroke > 0 && !meets) share -= pixel_share(hole, x, y);
        EXPECT_NEAR(grid[y][x], ink.a * share, 1e-4) << "pixel " << x << "," << y;
      }
    }
  }
}

TEST(Mesh, RectangleTilesStayFewAndEmptyOnesAddNothing) {
  std::vector<mesh::Tile> tiles;
  mesh::fill_rect(tiles, {2, 3, 10, 6}, {1, 1, 1, 1});
  EXPECT_EQ(tiles.size(), 1u);  // whole pixels: one tile
  tiles.clear();
  mesh::stroke_rect(tiles, {2, 2, 12, 8}, 1, {1, 1, 1, 1});
  EXPECT_EQ(tiles.size(), 4u);  // top, bottom, and the two sides between them
  tiles.clear();
  // No width, a negative height and a stroke of 0 must each add no tile, not even a transparent
  // one.
  mesh::fill_rect(tiles, {2, 3, 0, 6}, {1, 1, 1, 1});
  mesh::fill_rect(tiles, {2, 3, 5, -1}, {1, 1, 1, 1});
  mesh::stroke_rect(tiles, {2, 3, 5, 5}, 0, {1, 1, 1, 1});
  EXPECT_TRUE(tiles.empty());
}

TEST(Mesh, ArcPointsFollowTheCircle) {
  // A quarter turn from angle 0, so the points run from (100, 0) to (0, 100), both ends included.
  const auto pts = mesh::arc_points({0, 0}, 100, 0, 3.14159265f / 2);
  EXPECT_NEAR(pts.front().x, 100, 1e-3);
  EXPECT_NEAR(pts.back().y, 100, 1e-2);  // clockwise on screen: +y is down
  for (Vec2 p : pts) EXPECT_NEAR(std::hypot(p.x, p.y), 100, 1e-2);
}

}  // namespace
