#pragma once
// The global services every screen is built with: the non-visual ones
// (save, bank, settings, random numbers), the look and navigation, vibration,
// the back key, the console lines, the screenshot switch, the widget tree
// and the command line's user arguments.
#include <string>
#include <vector>

#include "kit/scene_tree.h"
#include "services/services.h"

class Art;
class Console;
class Navigator;
class ShotSwitch;
class Haptic;
class Sound;
class Back;

struct Globals {
  Services& services;
  SceneTree& tree;
  Art& art;
  Navigator& nav;
  Haptic& haptic;
  Sound& sound;
  Back& back;
  Console& console;
  ShotSwitch& shot;
  const std::vector<std::string>& args;

  /// Whether the user arguments hold `flag` exactly (such as "--nofx").
  bool has_arg(const std::string& flag) const;
  /// The text after "name=" of the first argument that starts so, or "".
  std::string arg_value(const std::string& name) const;
};
