#pragma once
// Whether every text a tree draws can be read whole: each line inside the
// box of the widget that draws it, inside the window's canvas, and clear of
// every other widget's text. The tree is drawn node by node into a canvas of
// its own, so that each text command is known by the widget that drew it;
// a line is measured where it is drawn, at the size it is drawn at. Its box
// must hold the line's whole room (as wide as its advance, as tall as a
// line); the window and the other lines need only keep clear of its letters.
//
// Text hidden from the player is left out: under a fully transparent node,
// wholly outside the clip of a scrolling list (a list scrolls; its edge may
// cut a row), or under a later layer that covers the whole window (an
// overlay's backdrop, or the dimming behind a menu). Text that belongs to a
// picture (`Node::fixed_text`: a card's index, the wheel's numbers) is the
// picture's own business and left out too.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "kit/canvas.h"
#include "kit/node.h"
#include "kit/scene_tree.h"

namespace textfit {

/// One line of text as the player sees it, in window units.
struct Line {
  const Node* node = nullptr;
  std::string text;
  Rect line;     ///< the line's own room: its ascent above the baseline, its height in all
  Rect ink;      ///< where its letters lie (`FontMetrics::ink`), as wide as its advance
  Rect box;      ///< the rectangle of the widget that drew it
  Rect clip;     ///< what of the window shows it (the window, or a list's viewport)
  size_t order;  ///< where it falls among the commands drawn
  const Node* covered_by = nullptr;  ///< a widget whose opaque face lies on its letters
};

/// The largest a rectangle may poke past another before it counts: sub-unit
/// rounding of the layout and the font's hinting.
constexpr float SLACK = 1.5f;

inline bool inside(const Rect& in, const Rect& out) {
  return in.x >= out.x - SLACK && in.y >= out.y - SLACK && in.right() <= out.right() + SLACK &&
         in.bottom() <= out.bottom() + SLACK;
}

inline bool overlap(const Rect& a, const Rect& b) {
  const Rect i = a.intersect(b);
  return i.w > SLACK && i.h > SLACK;
}

class Walker {
 public:
  explicit Walker(const SceneTree& tree) : _tree(tree) {
    _canvas.set_text_scale(tree.text_scale());
  }

  /// Every line shown, once the whole tree is walked.
  std::vector<Line> lines() {
    const Rect window{0, 0, _tree.size().x, _tree.size().y};
    walk(const_cast<SceneTree&>(_tree).root(), window, false);
    std::vector<Line> shown;
    for (Line l : _lines) {
      if (l.order < _covered_before) continue;  // a later layer hides the whole window
      if (l.ink.intersect(l.clip).w <= 0 || l.ink.intersect(l.clip).h <= 0) continue;
      // An opaque face drawn later over part of the line (a button, a panel).
      for (const Fill& f : _fills) {
        if (f.order > l.order && f.node != l.node && overlap(f.rect, l.ink.intersect(l.clip))) {
          l.covered_by = f.node;
          break;
        }
      }
      shown.push_back(l);
    }
    return shown;
  }

 private:
  void walk(const Node& n, Rect clip, bool picture) {
    if (!n.visible || n.opacity <= 0 || n.doomed()) return;
    _canvas.push(n.local_xform(), n.opacity);
    const bool fixed = picture || n.fixed_text;
    const Xform& xf = _canvas.xform();
    const Rect box = xf.apply(Rect{0, 0, n.size().x, n.size().y});
    const size_t first = _canvas.commands().size();
    _canvas.set_text_scale(fixed ? 1 : _tree.text_scale());
    n.draw(_canvas);
    const auto& cmds = _canvas.commands();
    for (size_t i = first; i < cmds.size(); ++i) note(n, cmds[i], box, clip, i, fixed);
    if (n.clip) clip = clip.intersect(box);
    for (const Node* c : n.draw_order()) walk(*c, clip, fixed);
    _canvas.pop();
  }

  void note(const Node& n, const DrawCmd& c, const Rect& box, const Rect& clip, size_t i,
            bool fixed) {
    const Rect window{0, 0, _tree.size().x, _tree.size().y};
    const bool opaque = (c.kind == DrawKind::fill_rect || c.kind == DrawKind::pattern) &&
                        c.color.a >= COVERING_ALPHA;
    // A list's fading edge lies over its rows on purpose: there is more.
    const bool list_edge = n.parent() && n.parent()->scrolls();
    if (opaque && inside(window, c.rect))
      _covered_before = i;
    else if (opaque && !list_edge)
      _fills.push_back({&n, c.rect, i});
    if (c.kind != DrawKind::text || fixed || c.angle != 0 || c.turned) return;
    const FontMetrics& m = _tree.picture_metrics();
    const Vec2 at = c.points.at(0);
    const float w = m.width(c.font, c.size, c.text);
    const Rect line{at.x, at.y - m.ascent(c.font, c.size), w, m.line_height(c.font, c.size)};
    const FontMetrics::Ink letters = m.ink(c.font, c.size);
    const Rect ink{at.x, at.y - letters.above, w, letters.above + letters.below};
    _lines.push_back({&n, c.text, line, ink, box, clip, i});
  }

  /// A layer at least this opaque over the whole window hides what lies under it.
  static constexpr float COVERING_ALPHA = 0.85f;

  const SceneTree& _tree;
  Canvas _canvas;
  std::vector<Line> _lines;
  size_t _covered_before = 0;
  struct Fill {
    const Node* node;
    Rect rect;
    size_t order;
  };
  std::vector<Fill> _fills;
};

inline std::string describe(const Line& l) {
  char where[160];
  std::snprintf(where, sizeof where, " at (%.0f, %.0f) %.0f x %.0f", l.ink.x, l.ink.y, l.ink.w,
                l.ink.h);
  return "\"" + l.text + "\" of " + (l.node->name.empty() ? "(unnamed)" : l.node->name) + where;
}

/// What is wrong with the text the tree shows now: one sentence a fault,
/// none when every line can be read whole.
inline std::vector<std::string> faults(const SceneTree& tree) {
  const std::vector<Line> lines = Walker(tree).lines();
  const Rect window{0, 0, tree.size().x, tree.size().y};
  std::vector<std::string> out;
  for (const Line& l : lines) {
    char box[96];
    std::snprintf(box, sizeof box, " (box %.0f, %.0f %.0f x %.0f)", l.box.x, l.box.y, l.box.w,
                  l.box.h);
    // The layout owes a line its whole room; the window and the other lines
    // only its letters.
    if (!inside(l.line, l.box)) out.push_back(describe(l) + " is cut by its box" + box);
    if (!inside(l.ink, window)) out.push_back(describe(l) + " runs off the canvas");
    if (l.covered_by)
      out.push_back(describe(l) + " lies under " +
                    (l.covered_by->name.empty() ? "(unnamed)" : l.covered_by->name));
  }
  for (size_t i = 0; i < lines.size(); ++i) {
    for (size_t j = i + 1; j < lines.size(); ++j) {
      if (lines[i].node == lines[j].node) continue;  // a widget's own lines stack
      const Rect a = lines[i].ink.intersect(lines[i].clip);
      const Rect b = lines[j].ink.intersect(lines[j].clip);
      if (overlap(a, b)) out.push_back(describe(lines[i]) + " overlaps " + describe(lines[j]));
    }
  }
  return out;
}

}  // namespace textfit
