#include "kit/mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

float cross(Vec2 a, Vec2 b) {
  return a.x * b.y - a.y * b.x;
}

Vec2 normalized(Vec2 v) {
  const float len = std::hypot(v.x, v.y);
  return len > 1e-6f ? Vec2{v.x / len, v.y / len} : Vec2{0, 0};
}

std::vector<Vec2> cleaned(const std::vector<Vec2>& pts, bool closed) {
  std::vector<Vec2> out;
  for (Vec2 p : pts) {
    if (out.empty() || std::hypot(p.x - out.back().x, p.y - out.back().y) > 1e-4f) out.push_back(p);
  }
  if (closed && out.size() > 2 &&
      std::hypot(out.front().x - out.back().x, out.front().y - out.back().y) <= 1e-4f) {
    out.pop_back();
  }
  return out;
}

float signed_area(const std::vector<Vec2>& p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) a += cross(p[i], p[(i + 1) % p.size()]);
  return a / 2;
}

bool inside_triangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  const float d1 = cross(b - a, p - a), d2 = cross(c - b, p - b), d3 = cross(a - c, p - c);
  const bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
  return !(neg && pos);
}

// Triangle indices (into `p`) covering a simple polygon of positive area.
std::vector<int> triangulate(const std::vector<Vec2>& p) {
  const int n = static_cast<int>(p.size());
  std::vector<int> tris;
  bool convex = true;
  for (int i = 0; i < n && convex; ++i) {
    convex = cross(p[(i + 1) % n] - p[i], p[(i + 2) % n] - p[(i + 1) % n]) >= -1e-6f;
  }
  if (convex) {
    for (int i = 1; i + 1 < n; ++i) tris.insert(tris.end(), {0, i, i + 1});
    return tris;
  }
  std::vector<int> left(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) left[static_cast<size_t>(i)] = i;
  int guard = 0;
  while (left.size() > 3 && guard < n * n) {
    ++guard;
    bool clipped = false;
    const size_t m = left.size();
    for (size_t i = 0; i < m; ++i) {
      const int a = left[(i + m - 1) % m], b = left[i], c = left[(i + 1) % m];
      if (cross(p[b] - p[a], p[c] - p[b]) <= 0) continue;  // reflex corner
      bool empty = true;
      for (int k : left) {
        if (k != a && k != b && k != c && inside_triangle(p[k], p[a], p[b], p[c])) {
          empty = false;
          break;
        }
      }
      if (!empty) continue;
      tris.insert(tris.end(), {a, b, c});
      left.erase(left.begin() + static_cast<long>(i));
      clipped = true;
      break;
    }
    if (!clipped) break;  // not simple: give up on the rest rather than loop
  }
  if (left.size() == 3) tris.insert(tris.end(), {left[0], left[1], left[2]});
  return tris;
}

// Per-point miter directions (length >= 1) on the left of travel in y-down
// units: outward for a polygon of positive signed area.
std::vector<Vec2> miters(const std::vector<Vec2>& p, bool closed) {
  const size_t n = p.size();
  std::vector<Vec2> out(n);
  auto normal = [&](size_t i) {  // of segment i -> i+1
    const Vec2 d = normalized(p[(i + 1) % n] - p[i]);
    return Vec2{d.y, -d.x};
  };
  for (size_t i = 0; i < n; ++i) {
    Vec2 n0, n1;
    if (closed) {
      n0 = normal((i + n - 1) % n);
      n1 = normal(i);
    } else {
      n0 = normal(i == 0 ? 0 : i - 1);
      n1 = normal(i + 1 < n ? i : i - 1);
    }
    Vec2 m = normalized(n0 + n1);
    if (m.x == 0 && m.y == 0) m = n1;
    const float d = std::max(0.25f, m.x * n1.x + m.y * n1.y);
    out[i] = m * (1.0f / d);
  }
  return out;
}

// The share of the pixel [p, p + 1) inside [lo, hi).
float cover(float p, float lo, float hi) {
  return std::clamp(std::min(p + 1, hi) - std::max(p, lo), 0.0f, 1.0f);
}

// A run of whole pixels along one axis, all covered alike by the outer span
// and by the inner one.
struct Run {
  float from, to;
  float outer, inner;
};

// Cut at the pixel boundaries on either side of every edge: a pixel that an
// edge crosses is a run of its own, and between the cuts each pixel lies
// wholly inside or wholly outside each span.
std::vector<Run> runs(float lo, float hi, float inner_lo, float inner_hi) {
  std::vector<float> cuts;
  for (float e : {lo, hi, inner_lo, inner_hi}) {
    cuts.push_back(std::floor(e));
    cuts.push_back(std::ceil(e));
  }
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
  std::vector<Run> out;
  for (size_t i = 0; i + 1 < cuts.size(); ++i) {
    const float p = cuts[i];
    out.push_back({p, cuts[i + 1], cover(p, lo, hi), cover(p, inner_lo, inner_hi)});
  }
  return out;
}

// `outer` less `inner` (which lies inside it, or is empty), pixel by pixel.
void add_coverage(std::vector<mesh::Tile>& out, const Rect& outer, const Rect& inner, Color c) {
  if (outer.w <= 0 || outer.h <= 0) return;
  const auto xs = runs(outer.x, outer.right(), inner.x, inner.right());
  const auto ys = runs(outer.y, outer.bottom(), inner.y, inner.bottom());
  for (const Run& y : ys) {
    auto share_at = [&](const Run& x) {
      return std::min(x.outer * y.outer - x.inner * y.inner, 1.0f);
    };
    // Neighbours along a row that are covered alike become one tile.
    for (size_t i = 0; i < xs.size();) {
      const float share = share_at(xs[i]);
      size_t j = i + 1;
      while (j < xs.size() && share_at(xs[j]) == share) ++j;
      if (share > 1e-4f) {
        out.push_back(
            {{xs[i].from, y.from, xs[j - 1].to - xs[i].from, y.to - y.from}, c.faded(share)});
      }
      i = j;
    }
  }
}

}  // namespace

namespace mesh {

void fill_rect(std::vector<Tile>& out, const Rect& r, Color c) {
  add_coverage(out, r, Rect{r.x, r.y, 0, 0}, c);
}

void stroke_rect(std::vector<Tile>& out, const Rect& r, float width, Color c) {
  if (width <= 0) return;
  if (2 * width >= r.w || 2 * width >= r.h) {
    fill_rect(out, r, c);
    return;
  }
  add_coverage(out, r, Rect{r.x + width, r.y + width, r.w - 2 * width, r.h - 2 * width}, c);
}

void fill_polygon(Mesh& out, const std::vector<Vec2>& points, Color c, float fringe) {
  std::vector<Vec2> p = cleaned(points, true);
  if (p.size() < 3) return;
  const float area = signed_area(p);
  if (std::abs(area) < 1e-6f) return;
  if (area < 0) std::reverse(p.begin(), p.end());
  const int base = static_cast<int>(out.vertices.size());
  const int n = static_cast<int>(p.size());
  for (Vec2 v : p) out.vertices.push_back({v.x, v.y, c});
  for (int i : triangulate(p)) out.indices.push_back(base + i);
  if (fringe <= 0) return;
  // With positive area in y-down units the miters point out of the shape.
  const auto m = miters(p, true);
  const Color clear = c.with_alpha(0);
  for (int i = 0; i < n; ++i) {
    const Vec2 o = p[static_cast<size_t>(i)] + m[static_cast<size_t>(i)] * fringe;
    out.vertices.push_back({o.x, o.y, clear});
  }
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    const int a = base + i, b = base + j, oa = base + n + i, ob = base + n + j;
    out.indices.insert(out.indices.end(), {a, b, ob, a, ob, oa});
  }
}

void stroke(Mesh& out, const std::vector<Vec2>& points, bool closed, float width, Color c,
            float fringe) {
  const std::vector<Vec2> p = cleaned(points, closed);
  if (p.size() < 2) return;
  if (width < fringe) {
    c = c.faded(width / fringe);
    width = fringe;
  }
  const float hw = width / 2;
  const auto m = miters(p, closed);
  const Color clear = c.with_alpha(0);
  const int base = static_cast<int>(out.vertices.size());
  const float rails[4] = {hw + fringe, hw, -hw, -hw - fringe};
  for (size_t i = 0; i < p.size(); ++i) {
    for (int r = 0; r < 4; ++r) {
      const Vec2 v = p[i] + m[i] * rails[r];
      out.vertices.push_back({v.x, v.y, (r == 0 || r == 3) ? clear : c});
    }
  }
  const int n = static_cast<int>(p.size());
  const int segments = closed ? n : n - 1;
  for (int i = 0; i < segments; ++i) {
    const int a = base + i * 4, b = base + ((i + 1) % n) * 4;
    for (int r = 0; r < 3; ++r) {
      out.indices.insert(out.indices.end(), {a + r, b + r, b + r + 1, a + r, b + r + 1, a + r + 1});
    }
  }
}

std::vector<Vec2> arc_points(Vec2 center, float radius, float from, float to) {
  const float sweep = to - from;
  const float length = std::abs(sweep) * radius;
  const int segments = std::clamp(static_cast<int>(std::ceil(length / 3.0f)), 8, 256);
  std::vector<Vec2> pts;
  pts.reserve(static_cast<size_t>(segments) + 1);
  for (int i = 0; i <= segments; ++i) {
    const float a = from + sweep * static_cast<float>(i) / static_cast<float>(segments);
    pts.push_back({center.x + radius * std::cos(a), center.y + radius * std::sin(a)});
  }
  return pts;
}

}  // namespace mesh
