#include "ui/chart_view.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "base/text.h"
#include "device/art.h"
#include "kit/canvas.h"

ChartView::ChartView(Globals& g) : Node("ChartView"), _g(g) {}

void ChartView::show(ChartSeries series) {
  _series = std::move(series);
}

void ChartView::draw(Canvas& canvas) const {
  Art& art = _g.art;
  const Vec2 sz = size();
  const Rect frame{0, 0, sz.x, sz.y};
  canvas.fill_rect(frame, art.alpha("ink", 0.55f));
  canvas.stroke_rect(frame, art.alpha("sand", 0.35f), 2);
  const auto& pts = _series.points;
  if (pts.size() < 2) return;

  // The vertical range holds both lines and the band, and zero.
  double lo = 0, hi = 0;
  for (const ChartPoint& p : pts) {
    lo = std::min({lo, static_cast<double>(p.net), p.expected - 2 * p.spread});
    hi = std::max({hi, static_cast<double>(p.net), p.expected + 2 * p.spread});
  }
  if (hi - lo < 1) hi = lo + 1;
  const float pad = 16;
  const double last = static_cast<double>(std::max<int64_t>(pts.back().rounds, 1));
  auto at = [&](double rounds, double value) {
    return Vec2{pad + static_cast<float>(rounds / last) * (sz.x - 2 * pad),
                pad + static_cast<float>((hi - value) / (hi - lo)) * (sz.y - 2 * pad)};
  };
  // Zero.
  canvas.line(at(0, 0), at(last, 0), art.alpha("sand", 0.3f), 2);
  if (_series.has_expected) {
    // The band, a quad between each pair of points (each quad is convex).
    // Opaque, a dark rust over the ink, so that the quads' shared edges
    // leave no seams where a see-through fill would overlap itself.
    const Color rust = art.color("rust"), ink = art.color("ink");
    const float k = 0.3f;
    const Color band{ink.r + (rust.r - ink.r) * k, ink.g + (rust.g - ink.g) * k,
                     ink.b + (rust.b - ink.b) * k, 1};
    for (size_t i = 1; i < pts.size(); ++i) {
      const ChartPoint& a = pts[i - 1];
      const ChartPoint& b = pts[i];
      const auto ra = static_cast<double>(a.rounds), rb = static_cast<double>(b.rounds);
      canvas.polygon({at(ra, a.expected + 2 * a.spread), at(rb, b.expected + 2 * b.spread),
                      at(rb, b.expected - 2 * b.spread), at(ra, a.expected - 2 * a.spread)},
                     band);
    }
    std::vector<Vec2> expected;
    for (const ChartPoint& p : pts)
      expected.push_back(at(static_cast<double>(p.rounds), p.expected));
    canvas.polyline(expected, art.color("rust"), 3);
  }
  std::vector<Vec2> net;
  for (const ChartPoint& p : pts)
    net.push_back(at(static_cast<double>(p.rounds), static_cast<double>(p.net)));
  canvas.polyline(net, art.color("sand"), 4);
}

ChartPanel::ChartPanel(Globals& g) : Box("ChartPanel", Axis::vertical, 10), _g(g) {
  Art& art = g.art;
  _keys.push_back(std::string(LedgerChart::ALL));
  for (const std::string& game : LedgerChart::games(g.services.save)) _keys.push_back(game);

  Box& head = add<Box>("ChartHead", Axis::horizontal, Art::GAP);
  Button& prev = head.adopt(art.button("<", 40));
  prev.name = "ChartPrev";
  prev.min_size_custom = {Art::REACH, Art::REACH};
  listen(prev.pressed, [this] { show(_index - 1); });
  _title = &head.adopt(art.label("", 40, "heavy", "sand"));
  _title->name = "ChartTitle";
  _title->stretch = true;
  _title->h_align = HAlign::center;
  Button& next = head.adopt(art.button(">", 40));
  next.name = "ChartNext";
  next.min_size_custom = {Art::REACH, Art::REACH};
  listen(next.pressed, [this] { show(_index + 1); });

  _view = &add<ChartView>(g);
  _view->min_size_custom.y = CHART_H;
  _note = &adopt(art.label("", 26, "mono"));
  _note->name = "ChartNote";
  _note->h_align = HAlign::left;
  show(0);
}

void ChartPanel::show(int index) {
  const int n = static_cast<int>(_keys.size());
  _index = ((index % n) + n) % n;
  const std::string& key = _keys[static_cast<size_t>(_index)];
  ChartSeries series = LedgerChart::series(_g.services.save, key);
  _title->text = key == LedgerChart::ALL ? std::string("ALL GAMES") : text::upper(key);
  const ChartPoint& end = series.points.back();
  // One line: "you -35 in 120 rounds · odds -12 ± 48" (± two standard deviations).
  std::string note;
  if (end.rounds == 0 && end.net == 0) {
    note = "no rounds yet";
  } else {
    note = "you " + text::signed_num(end.net) + " in " + std::to_string(end.rounds) +
           (end.rounds == 1 ? " round" : " rounds");
    if (series.has_expected) {
      char spread[32];
      std::snprintf(spread, sizeof spread, "%.0f", 2 * end.spread);
      note +=
          "  \u00b7  odds " + text::signed_num(std::llround(end.expected)) + " \u00b1 " + spread;
    } else {
      note += "  \u00b7  no stated return";
    }
  }
  _note->text = note;
  _view->show(std::move(series));
}
