#pragma once
// A full-screen panel laid over a screen as its child. It draws above the
// screen's own top layers, stops taps from reaching the screen below, answers
// the cancel action as the overlay opened last, and closes itself; its parent
// learns of the close through `closed` (to refresh what the overlay may have
// changed). An overlay may also hand its place, and its listeners, to a fresh
// one of its kind. Every overlay of the shell (settings, controls, ledger,
// odds board, goals, workshop, glombyard) is one.
#include <memory>
#include <string>

#include "base/signal.h"
#include "kit/box.h"
#include "kit/node.h"

class Art;

class Overlay : public Node {
 public:
  /// The drawing order of an overlay among the covered screen's children:
  /// above whatever that screen draws on top of its own widgets.
  static constexpr int Z = 50;

  /// An overlay covering its parent, answering the cancel action by closing.
  explicit Overlay(std::string name);

  /// Announced once when the overlay closes (BACK or the cancel action),
  /// after it has been queued for removal. A successor laid in its place by
  /// `replace_with` announces it to the same listeners.
  Signal<>& closed() { return *_closed; }
  /// Queues the overlay for removal and announces `closed`; later calls do nothing.
  void close();

 protected:
  /// The overlay's head: a column named "Head" across the top, `side` units
  /// in from each edge and `top` units down, holding the title (96, named
  /// "Title") with `spacing` between it and what the overlay adds below.
  Box& add_head(Art& art, const std::string& title, float spacing, float side, float top);
  /// Adds `successor` to this overlay's parent, hands it the listeners of
  /// `closed` and removes this one without announcing a close. Returns the successor.
  Overlay& replace_with(std::unique_ptr<Overlay> successor);

 private:
  // Shared so that a successor keeps the same listeners.
  std::shared_ptr<Signal<>> _closed = std::make_shared<Signal<>>();
  bool _closing = false;
};
