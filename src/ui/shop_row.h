#pragma once
// One row of a shop-like list: a button holding, from left to right, a
// word-wrapped title above a word-wrapped detail line and, on the right, a
// figure (a price or a reward). The button grows to fit its texts.
#include "kit/box.h"
#include "kit/button.h"
#include "kit/label.h"

class Art;

/// The text sizes and the least height of a row.
struct ShopRowSizes {
  float min_height = 150;
  float title = 32;
  float detail = 24;
  float figure = 40;
  /// The least width of the figure on the right.
  float figure_width = 150;
};

class ShopRow : public Button {
 public:
  /// An empty row named `name`, styled as a plain button.
  ShopRow(Art& art, std::string name, const ShopRowSizes& sizes);

  /// The texts, in the fonts and sizes of `ShopRowSizes` (title heavy, the others mono).
  Label& title() { return *_title; }
  Label& detail() { return *_detail; }
  Label& figure() { return *_figure; }
  /// What the row holds, for dimming the texts without the frame.
  Node& content() { return *_content; }

  Vec2 content_min_size() const override;
  void layout_children() override;

 private:
  Box* _content;
  Label* _title;
  Label* _detail;
  Label* _figure;
};
