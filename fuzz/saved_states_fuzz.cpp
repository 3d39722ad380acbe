// The saved state of every rule class that keeps one, as it comes back from
// the save: the open hand of each game of the catalog that keeps one (a
// blackjack round, a pass bet, a hold'em table, in the catalog's order) and
// the dozer's shelf, last. The first byte picks the state, the rest is the
// record's text, either the state itself or an open-hand slot ({"state",
// "tier"}). An open hand is first judged by the tables' own check
// (SavedHand) against a ledger of a few hands; one it passes must load as a
// hand its table plays on (the game's own `play_saved_state`, which plays it
// on a step and saves it again). The shelf is played a few turns.
#include <functional>
#include <string_view>
#include <vector>

#include "core/catalog/games.h"
#include "core/machines/dozer.h"
#include "core/machines/dozer_rules.h"
#include "core/progression/saved_hand.h"
#include "fuzz_support.h"
#include "services/rng.h"
#include "services/save.h"

namespace {

const DozerRules& dozer_rules() {
  static const DozerRules rules = [] {
    fuzz::use_shipped_data();
    auto loaded = DozerRules::load();
    if (!loaded.ok()) __builtin_trap();  // the shipped file is sound
    return *loaded.value;
  }();
  return rules;
}

// A save whose ledger has dealt a few hands of every game (a poker table's
// chips are held to its buy-ins and top-ups since) and booked no takes.
const Save& ledger_save() {
  static Save save(fuzz::scratch_folder() / "save.json");
  static const bool filled = [] {
    Record ledger = Record::object();
    for (const GameInfo& game : Games::all())
      ledger[game.id] = {{"hands", 3}, {"in", 100}, {"out", 0}};
    save.data = Record{{"ledger", ledger}};
    return true;
  }();
  (void)filled;
  return save;
}

// Whether the tables' check lets `game`'s open hand in `saved` be resumed.
// A verdict that says so names a tier of the game's form.
bool resumable(std::string_view game, const Record& saved) {
  const bool slot = saved.is_object() && saved.contains("state");
  const Record& state = slot ? saved["state"] : saved;
  const Record* tier = nullptr;
  if (slot) {
    auto it = saved.find("tier");
    if (it != saved.end() && !it->is_null()) tier = &*it;
  }
  const SavedHandVerdict verdict =
      SavedHand::check(ledger_save(), game, state, tier, SavedHand::default_tier(game));
  if (verdict.stake < 0) __builtin_trap();
  return verdict.resumable();
}

const Record& state_of(const Record& saved) {
  return saved.is_object() && saved.contains("state") ? saved["state"] : saved;
}

void play_shelf(const Record& saved) {
  Rng rng(1);
  Dozer dozer(dozer_rules(), rng);
  if (!dozer.import_state(saved)) return;
  for (int i = 0; i < 4; ++i) dozer.tick();
  Dozer again(dozer_rules(), rng);
  (void)again.import_state(dozer.export_state());
}

// Each game's open hand, then the shelf.
const std::vector<std::function<void(const Record&)>>& states() {
  static const std::vector<std::function<void(const Record&)>> all = [] {
    std::vector<std::function<void(const Record&)>> out;
    for (const GameInfo& game : Games::all()) {
      if (!game.hand_glomb) continue;
      if (!game.play_saved_state) __builtin_trap();  // a game that keeps a hand plays it
      out.emplace_back([&game](const Record& saved) {
        const bool judged_sound = resumable(game.id, saved);
        const bool plays_on = game.play_saved_state(state_of(saved));
        if (judged_sound && !plays_on) __builtin_trap();  // passed, yet no hand to play on
      });
    }
    out.emplace_back(play_shelf);
    return out;
  }();
  return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  fuzz::use_shipped_data();
  states()[data[0] % states().size()](fuzz::json(fuzz::text(data + 1, size - 1)));
  return 0;
}
