// Speed of the poker rules: ranking seven cards, and whole hands of four
// seeded bots (deal, decisions, showdown).
#include <benchmark/benchmark.h>

#include <numeric>
#include <vector>

#include "core/cards/hand_rank.h"
#include "core/cards/holdem.h"
#include "core/cards/poker_bot.h"
#include "reference_hand_value.h"

namespace {

using SevenCards = std::array<int, 7>;

std::vector<SevenCards> seven_card_hands(size_t count) {
  Rng rng(42);
  std::vector<int> deck(52);
  std::iota(deck.begin(), deck.end(), 0);
  std::vector<SevenCards> hands(count);
  for (auto& h : hands) {
    rng.shuffle_in_place(deck);
    std::copy(deck.begin(), deck.begin() + 7, h.begin());
  }
  return hands;
}

// Times `key` (a ranking's number for seven cards) over the same run of
// seeded hands, one hand an iteration, the keys mixed so none is skipped.
template <typename Key>
void time_ranking(benchmark::State& state, const std::vector<SevenCards>& hands, Key key) {
  size_t i = 0;
  uint32_t mix = 0;
  for (auto _ : state) {
    mix ^= key(hands[i]);
    i = (i + 1) & (hands.size() - 1);
  }
  benchmark::DoNotOptimize(mix);
  state.SetItemsProcessed(state.iterations());
}

void BM_Best5SevenCards(benchmark::State& state) {
  time_ranking(state, seven_card_hands(1 << 14),
               [](const SevenCards& h) { return HandRank::best5(h).key(); });
}
BENCHMARK(BM_Best5SevenCards);

// The key alone, as the bots read it: no description is built.
void BM_SevenCardKey(benchmark::State& state) {
  time_ranking(state, seven_card_hands(1 << 14), &HandRank::best5_key);
}
BENCHMARK(BM_SevenCardKey);

// A table-driven ranking written apart from the game's (reference_hand_value.h)
// on the same hands, to time the game's against. Before timing it is held
// to the game's order on every pair of neighbouring hands.
void BM_SevenCardReference(benchmark::State& state) {
  static const ReferenceHandValue reference;
  const auto hands = seven_card_hands(1 << 14);
  for (size_t k = 1; k < hands.size(); ++k) {
    const uint32_t a = HandRank::best5_key(hands[k - 1]), b = HandRank::best5_key(hands[k]);
    const uint32_t ra = reference(hands[k - 1]), rb = reference(hands[k]);
    if ((a < b) != (ra < rb) || (a == b) != (ra == rb)) {
      state.SkipWithError("the reference orders two hands otherwise than the game");
      return;
    }
  }
  time_ranking(state, hands, [](const SevenCards& h) { return reference(h); });
}
BENCHMARK(BM_SevenCardReference);

// The direct five-card rules applied to all 21 choices, for comparison.
void BM_Rank5AllChoices(benchmark::State& state) {
  time_ranking(state, seven_card_hands(1 << 14), [](const SevenCards& h) {
    PokerHand best;
    for (int a = 0; a < 7; ++a)
      for (int b = a + 1; b < 7; ++b) {
        std::array<int, 5> five{};
        int k = 0;
        for (int c = 0; c < 7; ++c) {
          if (c != a && c != b) five[static_cast<size_t>(k++)] = h[static_cast<size_t>(c)];
        }
        const PokerHand v = HandRank::rank5(five);
        if (best.empty() || HandRank::compare(v, best) > 0) best = v;
      }
    return best.key();
  });
}
BENCHMARK(BM_Rank5AllChoices);

void BM_BotHand(benchmark::State& state) {
  Rng rng(7);
  const Record cfg{{"bb", 2}, {"rake_pct", 0.05}, {"rake_cap_bb", 3}};
  Holdem table(cfg, {200, 200, 200, 200});
  const BotProfile bots[4] = {{0.35, 0.02}, {0.8, 0.12}, {0.15, 0.0}, {0.5, 0.05}};
  int64_t actions = 0;
  for (auto _ : state) {
    if (table.funded().size() < 2 || table.stacks()[0] <= 0) {
      table = Holdem(cfg, {200, 200, 200, 200});
    }
    table.rebuy_bots(200);
    table.start_hand(rng);
    while (table.street() != Street::showdown) {
      const int seat = table.to_act();
      const auto [name, amount] = PokerBot::decide(table, seat, bots[seat], rng);
      if (!table.act(seat, name, amount) && !table.act(seat, PokerAction::check) &&
          !table.act(seat, PokerAction::call)) {
        table.act(seat, PokerAction::fold);
      }
      ++actions;
    }
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["actions/hand"] =
      static_cast<double>(actions) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BotHand);

}  // namespace
