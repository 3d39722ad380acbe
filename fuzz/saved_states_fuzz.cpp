// The saved state of every rule class that keeps one (a blackjack round, a
// hold'em table, a pass bet, the dozer's shelf), as it comes back from the
// save: the first byte picks the class, the rest is the record's text, either
// the state itself or an open-hand slot ({"state", "tier"}). An open hand is
// first judged by the tables' own check (SavedHand) against a ledger of a
// few hands; one it passes must load and play. A state that loads is played
// on a step and saved again.
#include <array>
#include <functional>
#include <string_view>

#include "core/cards/blackjack.h"
#include "core/cards/holdem.h"
#include "core/machines/craps_state.h"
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

// A save whose ledger has dealt a few poker hands (the table's chips are
// held to its buy-ins and top-ups since) and booked no takes.
const Save& ledger_save() {
  static Save save(fuzz::scratch_folder() / "save.json");
  static const bool filled = [] {
    save.data = Record{{"ledger", {{"poker", {{"hands", 3}, {"in", 100}, {"out", 0}}}}}};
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

const std::array<std::function<void(const Record&)>, 4> STATES{{
    [](const Record& saved) {
      const bool judged_sound = resumable("blackjack", saved);
      auto round = Blackjack::from_dict(state_of(saved));
      if (judged_sound && !round) __builtin_trap();  // passed, yet does not load
      if (!round) return;
      (void)round->actions();
      (void)round->payout();
      (void)round->staked();
      for (const std::string& action : round->actions()) {
        auto copy = *round;
        copy.act(action);
      }
      (void)Blackjack::from_dict(round->to_dict());
    },
    [](const Record& saved) {
      const bool judged_sound = resumable("poker", saved);
      auto table = Holdem::from_dict(state_of(saved));
      if (judged_sound && (!table || table->seats() != 4)) __builtin_trap();
      if (!table) return;
      (void)table->legal();
      for (const PokerAction action :
           {PokerAction::fold, PokerAction::check, PokerAction::call, PokerAction::raise}) {
        auto copy = *table;
        copy.act(copy.to_act(), action, 40);
      }
      (void)Holdem::from_dict(table->to_dict());
    },
    [](const Record& saved) {
      const bool judged_sound = resumable("dice", saved);
      auto state = CrapsState::from_dict(state_of(saved));
      if (judged_sound && (!state || state->phase != CrapsPhase::point || state->pass < 1))
        __builtin_trap();
      if (state) (void)CrapsState::from_dict(state->to_dict());
    },
    [](const Record& saved) {
      Rng rng(1);
      Dozer dozer(dozer_rules(), rng);
      if (!dozer.import_state(saved)) return;
      for (int i = 0; i < 4; ++i) dozer.tick();
      Dozer again(dozer_rules(), rng);
      (void)again.import_state(dozer.export_state());
    },
}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  fuzz::use_shipped_data();
  STATES[data[0] % STATES.size()](fuzz::json(fuzz::text(data + 1, size - 1)));
  return 0;
}
