#pragma once
// Shapes for the renderer: filled polygons and strokes as triangles with a
// thin outer fringe fading to transparent, which gives smooth edges without
// multisampling, and upright rectangles as whole-pixel tiles. Works in whatever units the caller
// uses (the renderer gives pixels, so a fringe of 1 is one pixel).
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

/// An upright rectangle on whole pixels, filled with one colour.
struct Tile {
  Rect rect;
  Color color;
};

/// Adds the upright rectangle `r`, in pixels, with exact coverage: every
/// pixel gets `c` faded by the share of its area inside `r`, so the edges are
/// smooth wherever they fall. Made of tiles (neighbours covered alike merged),
/// which a renderer fills as rectangles rather than triangle by triangle.
void fill_rect(std::vector<Tile>& out, const Rect& r, Color c);

/// The band `width` pixels wide inside the edges of `r` (an outlined
/// rectangle), with the same exact coverage; all of `r` when the band meets
/// itself.
void stroke_rect(std::vector<Tile>& out, const Rect& r, float width, Color c);

/// Points along a circle of `radius` from angle `from` to `to` (radians,
/// 0 pointing right, growing clockwise on screen), with segments short enough
/// that the outline looks round at that radius.
std::vector<Vec2> arc_points(Vec2 center, float radius, float from, float to);

}  // namespace mesh
