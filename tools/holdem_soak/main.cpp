// A long run of the hold'em table with random play: glomb-holdem_soak
// [hands] [seed]. Checks after every step that no chip is made or lost and
// that no seat is paid from a pot it did not reach; prints a summary and
// exits with 1 at the first broken rule.
#include <cstdio>
#include <cstdlib>
#include <numeric>

#include "core/cards/holdem.h"
#include "core/cards/poker_bot.h"

namespace {

int64_t sum(const std::vector<int64_t>& v) {
  return std::accumulate(v.begin(), v.end(), int64_t{0});
}

bool fail(long hand, const char* what) {
  std::fprintf(stderr, "hand %ld: %s\n", hand, what);
  return false;
}

// One hand's checks; `chips` is what the table held before the deal.
bool settle_checks(const Holdem& t, long hand, int64_t chips) {
  const auto& res = *t.result();
  const auto& c = t.contrib();
  if (sum(res.paid) + res.rake != sum(c)) return fail(hand, "paid + rake is not the pot");
  if (sum(t.stacks()) + res.rake != chips) return fail(hand, "chips left the table");
  for (size_t s = 0; s < c.size(); ++s) {
    int64_t reach = 0;
    for (int64_t o : c) reach += std::min(o, c[s]);
    if (res.paid[s] > reach) return fail(hand, "a seat was paid from a level it did not reach");
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const long hands = argc > 1 ? std::atol(argv[1]) : 1'000'000;
  Rng rng(argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1);
  long played = 0;
  long steps = 0;
  while (played < hands) {
    const int64_t bb = 2;
    std::vector<int64_t> stacks(4);
    for (auto& s : stacks) s = rng.randf() < 0.3 ? rng.randi_range(1, 6) : rng.randi_range(1, 300);
    Holdem t(Record{{"bb", bb}, {"rake_pct", 0.05}, {"rake_cap_bb", 3}}, stacks);
    const BotProfile bot{rng.randf(), rng.randf() * 0.5};
    for (int k = 0; k < 10 && played < hands; ++k) {
      const int64_t chips = sum(t.stacks());
      if (!t.start_hand(rng)) break;
      ++played;
      while (t.street() != Street::showdown) {
        const int seat = t.to_act();
        const Legal l = t.legal();
        std::pair<PokerAction, int64_t> a = PokerBot::decide(t, seat, bot, rng);
        if (rng.randf() < 0.5) {
          const double r = rng.randf();
          a = r < 0.15 ? std::pair<PokerAction, int64_t>{PokerAction::fold, 0}
              : (r < 0.35 && l.max_raise > 0)
                  ? std::pair<PokerAction, int64_t>{PokerAction::raise,
                                                    rng.randi_range(l.min_raise, l.max_raise)}
                  : std::pair<PokerAction, int64_t>{
                        l.check ? PokerAction::check : PokerAction::call, 0};
        }
        if (!t.act(seat, a.first, a.second)) return fail(played, "a legal action was refused"), 1;
        ++steps;
        const int64_t rake = t.result() ? t.result()->rake : 0;
        if (sum(t.stacks()) + t.pot() + rake != chips) return fail(played, "chips changed"), 1;
      }
      if (!settle_checks(t, played, chips)) return 1;
    }
  }
  std::printf("%ld hands, %ld actions, every chip accounted for\n", played, steps);
  return 0;
}
