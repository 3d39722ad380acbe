#pragma once
// A layer of the window: always covers the whole root and is never boxed
// into the canvas like a screen; its `z` orders it against screens.
#include "kit/node.h"

class Layer : public Node {
 public:
  explicit Layer(std::string name = "", int order = 0);
};
