#pragma once
// Reach and contrast, read off a screen as drawn: whether every button a
// finger may aim at is big enough and far enough from the next one, and
// whether every text stands out from what the frame drew under it. Sizes are
// canvas units (1080 across a phone of 412 dp: 48 dp is 126 units, 8 dp 21);
// contrast is the ratio of relative luminances of sRGB colours.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "kit/button.h"
#include "kit/canvas.h"
#include "kit/font_metrics.h"
#include "kit/scene_tree.h"

namespace look {

constexpr float MIN_TARGET = 126;  // 48 dp
constexpr float MIN_GAP = 21;      // 8 dp
constexpr double MIN_CONTRAST = 4.5;
constexpr double MIN_CONTRAST_LARGE = 3.0;
/// Large text: 18.66 dp bold (the heavy font) or 24 dp regular, in canvas units.
constexpr float LARGE_HEAVY = 49;
constexpr float LARGE_REGULAR = 63;

// ---- colour ----

inline double linear(float c) {
  return c <= 0.04045f ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
inline double luminance(Color c) {
  return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}
inline double contrast(Color a, Color b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
/// `top` at its opacity over the opaque `under`.
inline Color over(Color top, Color under) {
  const float a = std::clamp(top.a, 0.0f, 1.0f);
  return {top.r * a + under.r * (1 - a), top.g * a + under.g * (1 - a),
          top.b * a + under.b * (1 - a), 1};
}

// ---- what covers a point ----

inline float segment_distance(Vec2 p, Vec2 a, Vec2 b) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float len2 = dx * dx + dy * dy;
  float t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
  t = std::clamp(t, 0.0f, 1.0f);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

inline bool inside_polygon(Vec2 p, const std::vector<Vec2>& pts) {
  bool in = false;
  for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
    if ((pts[i].y > p.y) != (pts[j].y > p.y) &&
        p.x < (pts[j].x - pts[i].x) * (p.y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
      in = !in;
  }
  return in;
}

/// Whether the command paints the point (text and layers aside).
inline bool covers(const DrawCmd& c, Vec2 p) {
  switch (c.kind) {
    case DrawKind::fill_rect:
    case DrawKind::pattern:
      return c.rect.contains(p);
    case DrawKind::stroke_rect: {
      const Rect inner{c.rect.x + c.width, c.rect.y + c.width, c.rect.w - 2 * c.width,
                       c.rect.h - 2 * c.width};
      return c.rect.contains(p) && !inner.contains(p);
    }
    case DrawKind::polygon:
      return c.points.size() >= 3 && inside_polygon(p, c.points);
    case DrawKind::polyline:
      for (size_t i = 0; i + 1 < c.points.size(); ++i) {
        if (segment_distance(p, c.points[i], c.points[i + 1]) <= c.width / 2) return true;
      }
      return c.closed && c.points.size() > 2 &&
             segment_distance(p, c.points.back(), c.points.front()) <= c.width / 2;
    case DrawKind::circle:
      return !c.points.empty() && std::hypot(p.x - c.points[0].x, p.y - c.points[0].y) <= c.radius;
    case DrawKind::ring:
    case DrawKind::arc: {
      if (c.points.empty()) return false;
      const float d = std::hypot(p.x - c.points[0].x, p.y - c.points[0].y);
      if (std::abs(d - c.radius) > c.width / 2) return false;
      if (c.kind == DrawKind::ring) return true;
      constexpr float TAU = 6.2831853f;
      float at = std::atan2(p.y - c.points[0].y, p.x - c.points[0].x);
      float from = std::fmod(c.from, TAU), span = c.to - c.from;
      if (span >= TAU) return true;
      float rel = std::fmod(at - from + 2 * TAU, TAU);
      return rel <= span;
    }
    default:
      return false;
  }
}

/// The colour the commands before `upto` leave at `p`, from the window's
/// clear colour `clear` up; a pattern (the concrete) counts as `concrete`
/// tinted by its colour. Clips are honoured; layers must be off.
inline Color backdrop(const std::vector<DrawCmd>& cmds, size_t upto, Vec2 p, Color clear,
                      Color concrete) {
  Color out = clear;
  std::vector<bool> clipped_in;  // whether p lies in each open clip
  auto in_clips = [&] {
    return std::all_of(clipped_in.begin(), clipped_in.end(), [](bool b) { return b; });
  };
  for (size_t i = 0; i < upto; ++i) {
    const DrawCmd& c = cmds[i];
    if (c.kind == DrawKind::clip_push) {
      clipped_in.push_back(c.rect.contains(p));
      continue;
    }
    if (c.kind == DrawKind::clip_pop) {
      if (!clipped_in.empty()) clipped_in.pop_back();
      continue;
    }
    if (c.kind == DrawKind::text || !in_clips() || !covers(c, p)) continue;
    const Color paint = c.kind == DrawKind::pattern
                            ? Color{concrete.r * c.color.r, concrete.g * c.color.g,
                                    concrete.b * c.color.b, c.color.a}
                            : c.color;
    out = over(paint, out);
  }
  return out;
}

// ---- findings ----

struct TextFinding {
  std::string text;
  float size;
  double ratio;
  double needed;
  Color ink, under;
};

/// Every upright text the canvas holds whose contrast with what lies under
/// it falls short, judged at a grid of points over its letters (the worst
/// counts). Texts starting inside one of `inactive` (disabled controls) are
/// left out, as are texts drawn turned by an angle (the wheel's wedges).
inline std::vector<TextFinding> low_contrast(const Canvas& canvas, const FontMetrics& m,
                                             Color clear, Color concrete,
                                             const std::vector<Rect>& inactive) {
  std::vector<TextFinding> out;
  const auto& cmds = canvas.commands();
  std::vector<Rect> clips;  // each already cut to the ones around it
  for (size_t i = 0; i < cmds.size(); ++i) {
    const DrawCmd& c = cmds[i];
    if (c.kind == DrawKind::clip_push) clips.push_back(c.rect);
    if (c.kind == DrawKind::clip_pop && !clips.empty()) clips.pop_back();
    if (c.kind != DrawKind::text || c.points.empty() || c.angle != 0 || c.color.a <= 0.02f)
      continue;
    if (c.text.find_first_not_of(" ") == std::string::npos) continue;
    const Vec2 base = c.points[0];
    if (std::any_of(inactive.begin(), inactive.end(),
                    [&](const Rect& r) { return r.contains(base); }))
      continue;
    const float w = m.width(c.font, c.size, c.text);
    const float cap = m.ascent(c.font, c.size) * 0.7f;
    const float dir = c.turned ? -1.0f : 1.0f;
    double worst = 1e9;
    Color worst_under, worst_ink;
    for (int ix = 0; ix < 7; ++ix) {
      for (int iy = 0; iy < 3; ++iy) {
        const Vec2 p{base.x + dir * w * (0.05f + 0.9f * static_cast<float>(ix) / 6),
                     base.y - dir * cap * (0.15f + 0.35f * static_cast<float>(iy))};
        if (!clips.empty() && !clips.back().contains(p)) continue;  // cut off: not seen
        const Color under = backdrop(cmds, i, p, clear, concrete);
        const Color ink = over(c.color, under);
        const double r = contrast(ink, under);
        if (r < worst) {
          worst = r;
          worst_under = under;
          worst_ink = ink;
        }
      }
    }
    const bool large = c.size >= (c.font == "mono" ? LARGE_REGULAR : LARGE_HEAVY);
    const double needed = large ? MIN_CONTRAST_LARGE : MIN_CONTRAST;
    if (worst < 1e9 && worst < needed - 1e-6)
      out.push_back({c.text, c.size, worst, needed, worst_ink, worst_under});
  }
  return out;
}

inline void buttons_under(const Node& n, std::vector<const Button*>& out) {
  if (!n.visible || n.opacity <= 0 || n.doomed()) return;
  if (const auto* b = dynamic_cast<const Button*>(&n)) out.push_back(b);
  for (const auto& c : n.children()) buttons_under(*c, out);
}

/// The part of `n`'s rectangle that its clipping ancestors let show.
inline Rect shown_rect(const Node& n) {
  Rect r = n.global_rect();
  for (const Node* a = n.parent(); a; a = a->parent()) {
    if (a->clip) r = r.intersect(a->global_rect());
  }
  return r;
}

/// How far apart two rectangles are (0 when they touch or overlap).
inline float gap(const Rect& a, const Rect& b) {
  const float dx = std::max({0.0f, a.x - b.right(), b.x - a.right()});
  const float dy = std::max({0.0f, a.y - b.bottom(), b.y - a.bottom()});
  return std::hypot(dx, dy);
}

struct Target {
  const Button* button;
  Rect at;  // as shown, in canvas units
};

/// The buttons a finger can reach on the screen now: shown, not cut off
/// entirely by a scrolling list, and not covered by something on top (an
/// overlay, the pause menu) at their middle.
inline std::vector<Target> targets(const SceneTree& tree) {
  std::vector<const Button*> all;
  buttons_under(const_cast<SceneTree&>(tree).root(), all);
  std::vector<Target> out;
  for (const Button* b : all) {
    if (!b->visible_in_tree()) continue;
    const Rect shown = shown_rect(*b);
    if (shown.w <= 0 || shown.h <= 0) continue;
    const Node* hit = tree.hit(shown.center());
    bool mine = false;
    for (const Node* n = hit; n; n = n->parent()) mine = mine || n == b;
    if (mine) out.push_back({b, b->global_rect()});
  }
  return out;
}

inline std::string describe(const Button& b) {
  return b.name + (b.text.empty() || b.text == b.name ? "" : " \"" + b.text + "\"");
}

/// Lines naming each button smaller than MIN_TARGET either way, and each
/// pair closer than MIN_GAP (pairs in the same scrolling list as laid out,
/// others as shown).
inline std::vector<std::string> reach_faults(const SceneTree& tree) {
  std::vector<std::string> out;
  const std::vector<Target> ts = targets(tree);
  char line[256];
  for (const Target& t : ts) {
    if (t.at.w + 0.5f < MIN_TARGET || t.at.h + 0.5f < MIN_TARGET) {
      std::snprintf(line, sizeof line, "%s is %.0f x %.0f", describe(*t.button).c_str(), t.at.w,
                    t.at.h);
      out.emplace_back(line);
    }
  }
  for (size_t i = 0; i < ts.size(); ++i) {
    for (size_t k = i + 1; k < ts.size(); ++k) {
      const float d = gap(shown_rect(*ts[i].button), shown_rect(*ts[k].button));
      if (d + 0.5f < MIN_GAP) {
        std::snprintf(line, sizeof line, "%s and %s are %.0f apart",
                      describe(*ts[i].button).c_str(), describe(*ts[k].button).c_str(), d);
        out.emplace_back(line);
      }
    }
  }
  return out;
}

}  // namespace look
