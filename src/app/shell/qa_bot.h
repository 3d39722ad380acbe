#pragma once
// The QA bot: an invisible node on the window's root that plays a scenario
// (see scenario.h) against the running game with the player's verbs, one
// step a frame, and ends the app with status 0 when every step held, or 1
// with the failed line on the error stream. The main menu adds it once, with
// "--demo=human"; "--bot=PATH" names the scenario.
#include <optional>
#include <string>
#include <vector>

#include "app/shell/driver.h"
#include "app/shell/scenario.h"
#include "kit/geometry.h"
#include "kit/node.h"

class App;

class QaBot : public Node {
 public:
  static constexpr const char* NAME = "QaBot";
  /// How long a step that waits for something (a widget to tap, a text to
  /// show or go, a screen) waits in game time before it fails.
  static constexpr double PATIENCE_SECS = 3;

  explicit QaBot(App& app);
  /// Reads the scenario named by "--bot=PATH" among `args` and starts playing
  /// it on the next frame. Without the argument the bot does nothing.
  void setup(const std::vector<std::string>& args);

  /// Why the run failed ("" while it has not): the line and the reason.
  const std::string& failure() const { return _failure; }
  /// Whether the scenario has been played to its end (or failed).
  bool done() const { return _done; }

 private:
  enum class Outcome { done, not_yet, failed };
  void step(double dt_sec);
  Outcome run(const Scenario::Step& s, std::string& why);
  void fail(const std::string& why);
  void fail_step(const Scenario::Step& s, const std::string& why);
  void finish();
  void shift_clocks(double seconds);

  App& _app;
  Driver _driver;
  std::vector<Scenario::Step> _steps;
  size_t _next = 0;
  double _waited = 0;     // game time spent on the current step
  double _wait_left = 0;  // of a `wait` under way
  bool _waiting = false;
  bool _done = false;
  std::string _failure;
  int64_t _clock_shift = 0;
  // The target of a `tap` and where it was last frame.
  const Node* _aimed = nullptr;
  Rect _aimed_at;
  bool _clocks_wrapped = false;
};
