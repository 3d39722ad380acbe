// The saved state of every rule class that keeps one (a blackjack round, a
// hold'em table, a pass bet, the dozer's shelf), as it comes back from the
// save: the first byte picks the class, the rest is the record's text. A
// state that loads is played on a step and saved again.
#include <array>
#include <functional>

#include "core/cards/blackjack.h"
#include "core/cards/holdem.h"
#include "core/machines/craps_state.h"
#include "core/machines/dozer.h"
#include "core/machines/dozer_rules.h"
#include "fuzz_support.h"
#include "services/rng.h"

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

const std::array<std::function<void(const Record&)>, 4> STATES{{
    [](const Record& saved) {
      auto round = Blackjack::from_dict(saved);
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
      auto table = Holdem::from_dict(saved);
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
      auto state = CrapsState::from_dict(saved);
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
  STATES[data[0] % STATES.size()](fuzz::json(fuzz::text(data + 1, size - 1)));
  return 0;
}
