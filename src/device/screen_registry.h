#pragma once
// Scene name -> factory of that screen (or overlay, or shared widget), and
// the command-line switches the screen reads. `go` and the command line's
// --screen= build screens through it; --help lists its switches, and a
// switch no screen reads is named as a mistake.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kit/node.h"
#include "services/record.h"

struct Globals;

/// A command-line switch, as typed: a flag ("--deal"), a switch with a fixed
/// value ("--tier=1"), or one with a value of the player's ("--tab=NAME":
/// what follows the "=" begins with a capital, and any value matches).
struct Switch {
  std::string name;
  /// What it does, in a few words, for --help.
  std::string help;
  /// Whether `arg`, one argument of the command line, is this switch.
  bool matches(std::string_view arg) const;
};

class ScreenRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Node>(Globals&)>;
  /// A game screen's factory: it is handed the door picked in the yard
  /// (null without a pick), whose stakes the screen plays at.
  using GameFactory = std::function<std::unique_ptr<Node>(Globals&, const Record& pick)>;
  /// Registers (or replaces) the factory of scene `name`, which reads `switches`.
  void add(const std::string& name, Factory factory, std::vector<Switch> switches = {});
  /// Registers (or replaces) the factory of game scene `name`, which reads `switches`.
  void add_game(const std::string& name, GameFactory factory, std::vector<Switch> switches = {});
  /// Forgets scene `name` (tests use it to stand for a build without that screen).
  void remove(std::string_view name);
  bool has(std::string_view name) const;
  /// A new screen of that scene, named after it, a game's with `pick`;
  /// nullptr for an unknown name.
  std::unique_ptr<Node> build(std::string_view name, Globals& globals,
                              const Record& pick = Record()) const;
  std::vector<std::string> names() const;
  /// The switches scene `name` reads (none for an unknown name).
  const std::vector<Switch>& switches(std::string_view name) const;

 private:
  struct Entry {
    GameFactory factory;
    std::vector<Switch> switches;
  };
  std::map<std::string, Entry, std::less<>> _factories;
};
