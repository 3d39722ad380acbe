#pragma once
// The screenshot switch of the command line, "--shot=PATH": three frames
// after the first screen asks, the host saves the window there, prints the
// line and quits. One picture a run.
#include <functional>
#include <string>
#include <vector>

#include "kit/scene_tree.h"

class ShotSwitch {
 public:
  ShotSwitch(SceneTree& tree, const std::vector<std::string>& args) : _tree(tree), _args(args) {}

  /// Called with the path when the picture is due.
  void set_hook(std::function<void(const std::string&)> hook) { _hook = std::move(hook); }
  /// A screen is built and laid out: with "--shot=PATH", the picture is
  /// taken three frames from now (once a run; nothing without the switch).
  void arm();

 private:
  SceneTree& _tree;
  const std::vector<std::string>& _args;
  std::function<void(const std::string&)> _hook;
  bool _armed = false;
};
