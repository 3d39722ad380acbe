#pragma once
// A node that draws with a function given by its owner: the card view and the
// game screens use it for their shapes.
#include <functional>

#include "kit/node.h"

class Paint : public Node {
 public:
  using Painter = std::function<void(Canvas&, const Paint&)>;
  explicit Paint(std::string name = "", Painter painter = nullptr);
  Painter painter;
  void draw(Canvas& canvas) const override;
};
