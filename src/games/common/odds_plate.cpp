#include "games/common/odds_plate.h"

#include <algorithm>
#include <cstdio>

#include "device/art.h"

namespace {
constexpr float PAD = 16;
constexpr float TEXT = 28;
/// Room between a row's text and the next row's.
constexpr float ROW_GAP = 2;

// A row as tall as its set height or, at a larger text size, as its tallest
// text: its columns are anchored across it, so the row stands for their height.
class OddsRow : public Panel {
 public:
  using Panel::Panel;
  Vec2 content_min_size() const override {
    float tallest = 0;
    for (const auto& c : children()) tallest = std::max(tallest, c->content_min_size().y);
    return {0, tallest + ROW_GAP};
  }
};
}  // namespace

std::vector<std::string> hit_notes(const HitOdds& odds, const std::string& rounds) {
  char line[128];
  std::snprintf(line, sizeof line, "HITS %.1f%% OF %s \u00b7 %.0f%% OF WINS PAY \u2264 STAKE",
                odds.hit_frequency() * 100, rounds.c_str(), odds.stake_back_share() * 100);
  return {line};
}

OddsPlate::OddsPlate(Globals& g, const std::vector<Row>& rows, const std::string& footer,
                     const std::vector<std::string>& notes)
    : Panel("OddsPlate"), _g(g) {
  bool often = false;
  for (const Row& row : rows) often = often || !row.often.empty();
  // Four columns need a smaller text to keep the longest needs on one line.
  const float size = often ? TEXT - 2 : TEXT;
  Art& art = g.art;
  fill = art.alpha("ink", 0.55f);
  border = art.alpha("sand", 0.35f);
  border_width = 2;
  _scroll = &add<Scroll>("OddsScroll");
  _scroll->fill_parent(PAD);
  _scroll->fade = art.alpha("ink", 0.9f);
  _scroll->fade_h = 40;
  _column = &_scroll->content().add<Box>("OddsRows", Axis::vertical, 0);

  for (const Row& row : rows) {
    Panel& panel = _column->add<OddsRow>("OddsRow" + row.key);
    // A plate with notes under its footer packs its rows a little closer.
    panel.min_size_custom.y = notes.empty() ? ROW_H : ROW_H - 4;
    Shown shown{row.key, &panel, {}};
    struct Column {
      const std::string* text;
      HAlign align;
      float from, to;  // the column's share of the row's width
    };
    std::vector<Column> columns;
    if (often) {
      columns = {{&row.left, HAlign::left, 0.0f, 0.31f},
                 {&row.middle, HAlign::left, 0.31f, 0.62f},
                 {&row.often, HAlign::right, 0.62f, 0.86f},
                 {&row.right, HAlign::right, 0.86f, 1.0f}};
    } else {
      columns = {{&row.left, HAlign::left, 0.0f, 0.42f},
                 {&row.middle, HAlign::left, 0.42f, 0.80f},
                 {&row.right, HAlign::right, 0.80f, 1.0f}};
    }
    for (const auto& c : columns) {
      Label& l = panel.add<Label>("", *c.text);
      art.style_label(l, size, "mono", "sand");
      l.h_align = c.align;
      l.v_align = VAlign::center;
      l.anchor_left = c.from;
      l.anchor_right = c.to;
      l.anchor_bottom = 1;
      l.offset_left = 12;
      l.offset_right = -12;
      l.shrink = true;  // a larger text size must not run into the next column
      shown.texts.push_back(&l);
    }
    shown.texts[0]->name = "OddsRow" + row.key + "Name";
    _rows.push_back(std::move(shown));
  }
  Label& foot = _column->adopt(art.label(footer, TEXT, "mono", "sand"));
  foot.name = "OddsFooter";
  foot.min_size_custom.y = ROW_H + 12;
  foot.v_align = VAlign::bottom;
  for (size_t i = 0; i < notes.size(); ++i) {
    Label& note = _column->adopt(art.label(notes[i], size, "mono", "sand"));
    note.name = "OddsNote" + std::to_string(i);
    note.min_size_custom.y = ROW_H;
    // A long note takes a second line rather than widen the plate.
    note.wrap = true;
  }
  mark("");
}

void OddsPlate::keep_above(const Node& below, float gap) {
  _below = &below;
  _gap = gap;
}

void OddsPlate::mark(const std::string& key) {
  Art& art = _g.art;
  _to_show = nullptr;
  for (Shown& row : _rows) {
    const bool on = !key.empty() && row.key == key;
    if (on && !_to_show) _to_show = row.panel;
    row.panel->fill = on ? art.color("rust") : Color{0, 0, 0, 0};
    for (Label* l : row.texts) l->color = art.color(on ? "ink" : "sand");
  }
}

bool OddsPlate::marked(const std::string& key) const {
  for (const Shown& row : _rows) {
    if (row.key == key) return row.panel->fill.a > 0;
  }
  return false;
}

Vec2 OddsPlate::content_min_size() const {
  const Vec2 inner = _column->min_size();
  float h = inner.y + 2 * PAD;
  // The room down to the controls, as they were laid out last (the layout
  // runs again until nothing moves).
  if (_below && _below->rect().h > 0) h = std::min(h, _below->rect().y - _gap - rect().y);
  return {inner.x + 2 * PAD, std::max(h, 2 * PAD + OddsPlate::ROW_H)};
}

void OddsPlate::layout_children() {
  Panel::layout_children();
  if (!_to_show) return;
  // The marked row in view: scrolled to when it lies past either edge.
  const Rect row = _to_show->rect();  // in the list's own units
  if (row.y < _scroll->offset()) _scroll->scroll_to(row.y);
  if (row.bottom() > _scroll->offset() + _scroll->size().y)
    _scroll->scroll_to(row.bottom() - _scroll->size().y);
  if (_scroll->size().y > 0) _to_show = nullptr;
}
