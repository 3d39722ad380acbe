// Every data file the rule classes and the progression read: the first byte
// picks the file, the rest is its text. A file that parses is then used the
// way the game uses it (its returns computed, a machine built and played
// once), so a value that passes the reader but breaks the arithmetic shows.
#include <array>
#include <functional>
#include <string_view>

#include "core/cards/blackjack.h"
#include "core/cards/blackjack_rules.h"
#include "core/cards/holdem.h"
#include "core/cards/regular.h"
#include "core/machines/claw.h"
#include "core/machines/craps.h"
#include "core/machines/dozer.h"
#include "core/machines/dozer_rules.h"
#include "core/machines/money_wheel.h"
#include "core/machines/reels.h"
#include "core/machines/salvage.h"
#include "core/progression/goal_rows.h"
#include "core/progression/unlocks.h"
#include "core/progression/workshop_catalog.h"
#include "core/progression/yard_data.h"
#include "core/progression/yard_income.h"
#include "fuzz_support.h"
#include "services/rng.h"

namespace {

struct Reader {
  std::string_view file;
  std::function<void(const Record&)> read;
};

const std::array<Reader, 13> READERS{{
    {"blackjack.json",
     [](const Record& r) {
       auto rules = BlackjackRules::parse(r);
       if (!rules.ok()) return;
       Blackjack round(std::make_shared<const BlackjackRules>(*rules.value));
       (void)round.actions();
     }},
    {"poker.json", [](const Record& r) { (void)Holdem::parse_config(r); }},
    {"regular.json", [](const Record& r) { (void)GreetingTexts::parse(r); }},
    {"slots_3reel.json",
     [](const Record& r) {
       auto machine = MachineRules::parse(r);
       if (machine.ok()) (void)Reels::rtp(*machine.value);
     }},
    {"wheel.json",
     [](const Record& r) {
       auto wheel = WheelRules::parse(r);
       if (wheel.ok()) (void)MoneyWheel::rtp(*wheel.value);
     }},
    {"dice.json",
     [](const Record& r) {
       auto rules = DiceRules::parse(r);
       if (!rules.ok()) return;
       Rng rng(1);
       Craps craps(*rules.value, rng);
       (void)craps.pass_rtp();
       (void)craps.field_rtp();
     }},
    {"salvage.json",
     [](const Record& r) {
       auto rules = SalvageRules::parse(r);
       if (!rules.ok() || rules.value->tiers.empty()) return;
       Rng rng(1);
       Salvage box(rules.value->tiers.front(), rng);
     }},
    {"claw.json",
     [](const Record& r) {
       auto rules = ClawRules::parse(r);
       if (!rules.ok()) return;
       Rng rng(1);
       Claw claw(*rules.value, rng);
       (void)claw.rtp_random();
       (void)claw.rtp_skilled();
     }},
    {"dozer.json",
     [](const Record& r) {
       auto rules = DozerRules::parse(r);
       if (!rules.ok()) return;
       Rng rng(1);
       Dozer dozer(*rules.value, rng);
       for (int i = 0; i < 4; ++i) dozer.tick();
     }},
    {"workshop.json", [](const Record& r) { (void)WorkshopCatalog::parse(r); }},
    {"yard.json",
     [](const Record& r) {
       auto yard = YardData::parse(r);
       if (!yard.ok()) return;
       YardData data = *yard.value;
       data.mult = YardIncome::mult(data.max_stars, data);
       for (int64_t level : {int64_t{1}, data.max_level}) {
         (void)YardIncome::cap_glomb(level, data);
         (void)YardIncome::pending(0, 1'710'072'000, level, data);
       }
     }},
    {"goals.json", [](const Record& r) { (void)GoalRow::parse(r); }},
    {"unlocks.json",
     [](const Record& r) {
       auto rows = Unlocks::parse(r);
       if (!rows.ok()) return;
       for (const Record& door : Unlocks::open_doors(1'000'000, *rows.value))
         (void)Unlocks::min_bet(door);
     }},
}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  fuzz::use_shipped_data();
  const Reader& reader = READERS[data[0] % READERS.size()];
  reader.read(fuzz::json(fuzz::text(data + 1, size - 1)));
  return 0;
}
