#pragma once
// A button whose text always fits inside it: the text may hold several lines
// ("ALL IN\n400"), each centred, and when the widest line would run past the
// margins at the button's size the whole text is drawn smaller. Its minimum
// width asks only for the margins, so a row of them shares the width it has
// instead of running off the screen at deep stakes.
#include <string>
#include <string_view>

#include "kit/button.h"
#include "kit/font_metrics.h"
#include "kit/label.h"

class FitButton : public Button {
 public:
  /// The smallest share of the set size the text is drawn at.
  static constexpr float MIN_SHRINK = 0.4f;

  FitButton(std::string name, std::string text) : Button(std::move(name), std::move(text)) {}

  /// The size the text is drawn at in the button's current width and height.
  float fitted_size() const;

  Vec2 content_min_size() const override;
  void draw(Canvas& canvas) const override;
};

/// Makes a one-line `label` of `size` no wider than `width`: a longer text
/// (or a larger text size) is set just small enough (`Label::fit_width`).
void fit_label(Label& label, float size, float width);
