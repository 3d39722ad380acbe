/*
 * Builds a parent-filling node with a given `z`, marked "layer".
 */
#include "kit/layer.h"

Layer::Layer(std::string node_name, int order) : Node(std::move(node_name)) {
  z = order;
  fill_parent();
  marks.insert("layer");
}
