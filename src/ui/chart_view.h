#pragma once
// One chart of the ledger: the player's net over the rounds (a sand line),
// the net the stated return expects for the same stakes (a rust line) and a
// band of two standard deviations around it, over a zero line, drawn with
// the kit's lines and quads in the house colours.
#include <string>
#include <vector>

#include "core/progression/ledger_chart.h"
#include "device/globals.h"
#include "kit/box.h"
#include "kit/button.h"
#include "kit/label.h"
#include "kit/node.h"

class ChartView : public Node {
 public:
  explicit ChartView(Globals& globals);
  void show(ChartSeries series);
  const ChartSeries& series() const { return _series; }
  void draw(Canvas& canvas) const override;

 private:
  Globals& _g;
  ChartSeries _series;
};

/// The ledger's chart with its heading and its figures: "<" and ">" step
/// through all games together and each game that has a chart; under it, the
/// net, what the odds expect and two standard deviations ("±").
class ChartPanel : public Box {
 public:
  static constexpr float CHART_H = 210;
  explicit ChartPanel(Globals& globals);
  /// Shows chart `index` (0: all games), wrapping around.
  void show(int index);
  int index() const { return _index; }

 private:
  Globals& _g;
  std::vector<std::string> _keys;  ///< ALL, then the games in order of first play
  int _index = 0;
  Label* _title = nullptr;
  Label* _note = nullptr;
  ChartView* _view = nullptr;
};
