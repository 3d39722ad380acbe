#include "kit/mesh.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Area covered by the opaque triangles (all three corners fully opaque).
float solid_area(const Mesh& m) {
  float area = 0;
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const MeshVertex& a = m.vertices[static_cast<size_t>(m.indices[i])];
    const MeshVertex& b = m.vertices[static_cast<size_t>(m.indices[i + 1])];
    const MeshVertex& c = m.vertices[static_cast<size_t>(m.indices[i + 2])];
    if (a.color.a < 1 || b.color.a < 1 || c.color.a < 1) continue;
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
    mesh::fill_polygon(m, *c.pts, {1, 1, 1, 1}, 0);
    EXPECT_NEAR(solid_area(m), c.area, 1e-3);
  }
}

TEST(Mesh, FringeLiesOutsideAndFadesOut) {
  Mesh m;
  mesh::fill_polygon(m, {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, {1, 0, 0, 1}, 1);
  ASSERT_EQ(m.vertices.size(), 8u);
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
  for (size_t i = 0; i < 4; ++i) ys.push_back(m.vertices[i].y);
  std::sort(ys.begin(), ys.end());
  EXPECT_EQ(ys, (std::vector<float>{-4, -3, 3, 4}));
  EXPECT_NEAR(solid_area(m), 600, 1e-3);
  // A hairline is drawn one fringe wide, fainter.
  Mesh thin;
  mesh::stroke(thin, {{0, 0}, {100, 0}}, false, 0.5f, {1, 1, 1, 1}, 1);
  EXPECT_FLOAT_EQ(thin.vertices[1].color.a, 0.5f);
}

TEST(Mesh, DegenerateInputAddsNothing) {
  Mesh m;
  mesh::fill_polygon(m, {{0, 0}, {5, 5}, {10, 10}}, {1, 1, 1, 1}, 1);  // no area
  mesh::fill_polygon(m, {{1, 1}, {1, 1}, {1, 1}, {2, 2}}, {1, 1, 1, 1}, 1);
  mesh::stroke(m, {{3, 3}, {3, 3}}, false, 2, {1, 1, 1, 1}, 1);
  EXPECT_TRUE(m.vertices.empty());
  EXPECT_TRUE(m.indices.empty());
}

TEST(Mesh, ArcPointsFollowTheCircle) {
  const auto pts = mesh::arc_points({0, 0}, 100, 0, 3.14159265f / 2);
  EXPECT_NEAR(pts.front().x, 100, 1e-3);
  EXPECT_NEAR(pts.back().y, 100, 1e-2);  // clockwise on screen: +y is down
  for (Vec2 p : pts) EXPECT_NEAR(std::hypot(p.x, p.y), 100, 1e-2);
}

}  // namespace
