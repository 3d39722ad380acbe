#pragma once
// The history overlay (scene `History`, opened from the ledger): the rounds
// on record, newest first, each with what decided it in a few words and a
// VERIFIED mark once the game has derived it again from its revealed seed;
// the player's seed, a few plain lines on what this proves, and EXPORT,
// which writes the whole history as JSON Lines (into the user folder on a
// desktop, as a download in a browser).
#include <cstddef>
#include <memory>
#include <string>

#include "device/globals.h"
#include "kit/label.h"
#include "services/record.h"
#include "ui/overlay.h"

class Button;
class HistoryIndex;
class Scroll;

class HistoryScreen : public Overlay {
 public:
  /// Rows on a page, newest first; OLDER and NEWER turn the pages, EXPORT
  /// writes every round.
  static constexpr size_t SHOWN = 200;
  /// The size of the OLDER and NEWER buttons.
  static constexpr float PAGE_BUTTON_W = 240;
  static constexpr float PAGE_BUTTON_H = 126;  // a thumb's reach
  /// The file EXPORT writes in the user folder.
  static constexpr const char* EXPORT_NAME = "glomb_history.jsonl";

  explicit HistoryScreen(Globals& globals);
  ~HistoryScreen() override;

  /// What decided `round` in a few words ("dice 6 + 1  ·  pass lose").
  static std::string summary(const Record& round);

 private:
  void export_all();
  /// Shows the page `pages` away (older when positive), within the history.
  void turn(int pages);
  void show_page();
  void add_row(const Record& round);

  Globals& _g;
  std::unique_ptr<HistoryIndex> _index;
  /// The page's first round, counted from the newest.
  size_t _first = 0;
  Scroll* _scroll = nullptr;
  Label* _page = nullptr;
  Button* _newer = nullptr;
  Button* _older = nullptr;
  Label* _note = nullptr;
};
