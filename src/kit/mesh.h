#pragma once
// Triangles for the renderer: filled polygons and strokes with a thin outer
// fringe fading to transparent, which gives smooth edges without
// multisampling. Works in whatever units the caller uses (the renderer gives
// pixels, so a fringe of 1 is one pixel).
#include <vector>

#include "kit/geometry.h"

struct MeshVertex {
  float x = 0;
  float y = 0;
  Color color;
};

struct Mesh {
  std::vector<MeshVertex> vertices;
  std::vector<int> indices;
  void clear() {
    vertices.clear();
    indices.clear();
  }
};

namespace mesh {

/// Adds the simple polygon `points` (either winding, convex or not) filled
/// with `c`, its edges fading out over `fringe`.
void fill_polygon(Mesh& out, const std::vector<Vec2>& points, Color c, float fringe);

/// Adds lines of `width` through `points` (joined back to the start when
/// `closed`), both sides fading out over `fringe`. Lines thinner than one
/// fringe are drawn one fringe wide and fainter.
void stroke(Mesh& out, const std::vector<Vec2>& points, bool closed, float width, Color c,
            float fringe);

/// Points along a circle of `radius` from angle `from` to `to` (radians,
/// 0 pointing right, growing clockwise on screen), with segments short enough
/// that the outline looks round at that radius.
std::vector<Vec2> arc_points(Vec2 center, float radius, float from, float to);

}  // namespace mesh
