#pragma once
// One tier of the salvage list: a button whose text sits at its left (the
// tier's name, clicks and payout) and whose right end carries a small gauge
// of the target zone's width, a dark strip with a rust band centred in it.
#include "kit/button.h"

class TierButton : public Button {
 public:
  static constexpr float GAUGE_W = 160;
  static constexpr float GAUGE_H = 28;
  /// Between the text and the gauge, at the least.
  static constexpr float GAUGE_GAP = 30;

  /// `zone` is the tier's zone width, a share of the bar (0 to 1).
  TierButton(std::string text, double zone, Color strip, Color band);

  Vec2 content_min_size() const override;
  void draw(Canvas& canvas) const override;

 private:
  float _zone;
  Color _strip;
  Color _band;
};
