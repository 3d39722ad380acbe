#include "core/cards/holdem.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/saturating.h"
#include "core/cards/deck.h"
#include "core/cards/hand_rank.h"

namespace {

constexpr int CARD_COUNT = 52;
// A product such as 100 x 0.29 lands a hair below 29 in binary; the whole
// part of the rake should not lose a chip to that.
constexpr double RAKE_EPSILON = 1e-9;

constexpr std::array<std::string_view, 5> STREET_TEXTS = {"preflop", "flop", "turn", "river",
                                                          "showdown"};

bool valid_card(int64_t c) {
  return c >= 0 && c < CARD_COUNT;
}

}  // namespace

// ---- construction and configuration ----

Record Legal::to_record() const {
  return Record{{"fold", fold},
                {"check", check},
                {"call", call},
                {"min_raise", min_raise},
                {"max_raise", max_raise}};
}

Holdem::Holdem(Record cfg, std::vector<int64_t> stacks)
    : _cfg(std::move(cfg)), _stacks(std::move(stacks)) {
  _bb = std::clamp<int64_t>(record::int_or(_cfg, "bb", 2), 1, MAX_CHIPS);
  _rake_pct = std::clamp(record::real_or(_cfg, "rake_pct", 0.0), 0.0, 1.0);
  _rake_cap_bb = std::clamp<int64_t>(record::int_or(_cfg, "rake_cap_bb", 0), 0, MAX_CHIPS);
  _last_raise = _bb;
  const size_t n = _stacks.size();
  _holes.assign(n, {});
  _bets.assign(n, 0);
  _contrib.assign(n, 0);
  _acted.assign(n, false);
  _folded.assign(n, true);
  _allin.assign(n, false);
}

DataResult<Record> Holdem::parse_config(const Record& file) {
  Fields f("poker.json", file);
  if (f.has("bb") && f.integer("bb") < 1) f.fail("bb", "must be at least 1");
  const double pct = f.has("rake_pct") ? f.real("rake_pct") : 0.0;
  if (pct < 0.0 || pct > 1.0) f.fail("rake_pct", "must lie between 0 and 1");
  if (f.has("rake_cap_bb") && f.integer("rake_cap_bb") < 0)
    f.fail("rake_cap_bb", "must be 0 or more");
  f.text("rake_text");
  const Record& bots = f.array("bots");
  if (f.ok() && bots.size() < 3) f.fail("bots", "needs at least three bots");
  for (size_t i = 0; f.ok() && i < bots.size(); ++i) {
    const Record& bot = bots[i];
    Fields b = f.element(bot, "bots[" + std::to_string(i) + "]");
    b.text("name");  // also refuses a bot that is not an object
    for (const char* key : {"aggression", "random"}) {
      if (!b.has(key)) continue;
      const double v = b.real(key);
      if (b.ok() && (v < 0.0 || v > 1.0)) b.fail(key, "must lie between 0 and 1");
    }
  }
  if (!f.ok()) return {std::nullopt, f.error()};
  return {file, {}};
}

DataResult<Record> Holdem::load_config() {
  auto file = data_files::load_as("poker.json", data_files::Top::object);
  if (!file.ok()) return file;
  return parse_config(*file.value);
}

std::string_view Holdem::street_text(Street street) {
  return STREET_TEXTS[static_cast<size_t>(street)];
}

std::optional<Street> Holdem::parse_street(std::string_view text) {
  for (size_t i = 0; i < STREET_TEXTS.size(); ++i) {
    if (STREET_TEXTS[i] == text) return static_cast<Street>(i);
  }
  return std::nullopt;
}

// ---- seats ----

std::vector<int> Holdem::funded() const {
  std::vector<int> out;
  for (int s = 0; s < seats(); ++s) {
    if (_stacks[static_cast<size_t>(s)] > 0) out.push_back(s);
  }
  return out;
}

int64_t Holdem::chips() const {
  int64_t sum = _pot;
  for (int64_t s : _stacks) sum = saturating_add(sum, s);
  return sum;
}

void Holdem::rebuy_bots(int64_t amount) {
  // A seat with no chips in the middle of a hand is all-in; topping it up
  // then would put chips behind a seat that can no longer bet.
  if (_street != Street::showdown) return;
  for (size_t s = 1; s < _stacks.size(); ++s) {
    if (_stacks[s] <= 0) _stacks[s] = amount;
  }
}

int Holdem::first_in_after(int seat) const {
  for (int i = 1; i <= seats(); ++i) {
    const int s = (seat + i) % seats();
    if (!_folded[static_cast<size_t>(s)]) return s;
  }
  return seat;
}

int Holdem::next_to_act(int after) const {
  if (after < 0) return -1;
  for (int i = 1; i <= seats(); ++i) {
    const auto s = static_cast<size_t>((after + i) % seats());
    if (_folded[s] || _allin[s]) continue;
    if (!_acted[s] || _bets[s] < _current_bet) return static_cast<int>(s);
  }
  return -1;
}

int Holdem::can_act_count() const {
  int count = 0;
  for (size_t s = 0; s < _stacks.size(); ++s) count += (!_folded[s] && !_allin[s]) ? 1 : 0;
  return count;
}

void Holdem::put_in(int seat, int64_t amount) {
  const auto s = static_cast<size_t>(seat);
  const int64_t x = std::min(amount, _stacks[s]);
  _stacks[s] -= x;
  _bets[s] += x;
  _contrib[s] += x;
  _pot += x;
  if (_stacks[s] == 0) _allin[s] = true;
}

// ---- the hand ----

bool Holdem::start_hand(Rng& rng, const std::vector<int>& stacked) {
  const auto holders = funded();
  if (holders.size() < 2) {
    _active = false;
    return false;
  }
  // Two cards a seat and a full board; one deck serves at most 23 seats.
  const size_t needed = 2 * holders.size() + 5;
  if (stacked.empty() && needed > CARD_COUNT) return false;
  std::vector<int> deck;
  if (!stacked.empty()) {
    if (stacked.size() < needed || !std::all_of(stacked.begin(), stacked.end(), valid_card)) {
      return false;
    }
    deck = stacked;
  } else {
    deck = Deck::new_shoe(1, rng);
  }
  _deck = std::move(deck);
  _board.clear();
  _result.reset();
  _pot = 0;
  _current_bet = 0;
  _last_raise = _bb;
  for (size_t s = 0; s < _stacks.size(); ++s) {
    _holes[s].clear();
    _bets[s] = 0;
    _contrib[s] = 0;
    _acted[s] = false;
    _allin[s] = false;
    _folded[s] = _stacks[s] <= 0;
  }
  _button = first_in_after(_button);
  for (size_t s = 0; s < _stacks.size(); ++s) {
    if (_folded[s]) continue;
    for (int k = 0; k < 2; ++k) {
      _holes[s].push_back(_deck.back());
      _deck.pop_back();
    }
  }
  const int small = first_in_after(_button);
  const int big = first_in_after(small);
  put_in(small, _bb / 2);
  put_in(big, _bb);
  _current_bet = _bb;
  _street = Street::preflop;
  _active = true;
  _to_act = next_to_act(big);
  if (_to_act < 0) next_street();
  return true;
}

Legal Holdem::legal(int seat) const {
  Legal l;
  if (_street == Street::showdown || _to_act < 0 || seat != _to_act) return l;
  const auto s = static_cast<size_t>(seat);
  const int64_t owe = _current_bet - _bets[s];
  l.fold = true;
  l.check = owe == 0;
  l.call = std::min(owe, _stacks[s]);
  l.max_raise = _stacks[s] + _bets[s];
  l.min_raise = std::min(_current_bet + _last_raise, l.max_raise);
  if (l.max_raise <= _current_bet) {
    l.min_raise = 0;
    l.max_raise = 0;
  }
  return l;
}

std::string_view action_name(PokerAction action) {
  switch (action) {
    case PokerAction::fold:
      return "fold";
    case PokerAction::check:
      return "check";
    case PokerAction::call:
      return "call";
    case PokerAction::raise:
      return "raise";
  }
  return "";
}

bool Holdem::act(int seat, PokerAction action, int64_t amount) {
  const Legal l = legal(seat);
  if (!l.fold) return false;
  const auto s = static_cast<size_t>(seat);
  switch (action) {
    case PokerAction::fold:
      _folded[s] = true;
      break;
    case PokerAction::check:
      if (!l.check) return false;
      break;
    case PokerAction::call:
      if (l.call <= 0 && !l.check) return false;
      put_in(seat, l.call);
      break;
    case PokerAction::raise:
      if (l.max_raise <= 0 || amount < l.min_raise || amount > l.max_raise) return false;
      // Only a full raise moves the minimum; a short all-in reopens the
      // betting without raising the bar.
      if (amount - _current_bet >= _last_raise) _last_raise = amount - _current_bet;
      put_in(seat, amount - _bets[s]);
      _current_bet = amount;
      std::fill(_acted.begin(), _acted.end(), false);
      break;
    default:
      return false;
  }
  _acted[s] = true;
  advance(seat);
  return true;
}

void Holdem::advance(int seat) {
  if (std::count(_folded.begin(), _folded.end(), false) == 1) {
    showdown();
    return;
  }
  _to_act = next_to_act(seat);
  if (_to_act < 0) next_street();
}

void Holdem::deal_board(int count) {
  for (int i = 0; i < count && !_deck.empty(); ++i) {
    _board.push_back(_deck.back());
    _deck.pop_back();
  }
}

void Holdem::next_street() {
  // A loop rather than recursion: a run-out deals every remaining street.
  while (true) {
    std::fill(_bets.begin(), _bets.end(), 0);
    std::fill(_acted.begin(), _acted.end(), false);
    _current_bet = 0;
    _last_raise = _bb;
    switch (_street) {
      case Street::preflop:
        deal_board(3);
        _street = Street::flop;
        break;
      case Street::flop:
        deal_board(1);
        _street = Street::turn;
        break;
      case Street::turn:
        deal_board(1);
        _street = Street::river;
        break;
      case Street::river:
      case Street::showdown:
        showdown();
        return;
    }
    if (can_act_count() > 1) {
      _to_act = next_to_act(_button);
      return;
    }
    _to_act = -1;
  }
}

// ---- the showdown ----

void Holdem::return_uncalled() {
  const size_t n = _stacks.size();
  auto give_back = [&](size_t s, int64_t d) {
    _stacks[s] += d;
    _contrib[s] -= d;
    _bets[s] = std::max<int64_t>(0, _bets[s] - d);
    _pot -= d;
  };
  size_t top = 0;
  for (size_t s = 1; s < n; ++s) {
    if (_contrib[s] > _contrib[top]) top = s;
  }
  int64_t second = 0;
  for (size_t s = 0; s < n; ++s) {
    if (s != top) second = std::max(second, _contrib[s]);
  }
  if (n > 0 && _contrib[top] > second) give_back(top, _contrib[top] - second);

  // Chips above everything a seat still in has put in cannot be won by
  // anyone: they go back to the seats that put them in, as an uncalled bet
  // does. Play through a screen never leaves such chips (only the player
  // folds when checking is free); other callers can.
  int64_t reach = 0;
  for (size_t s = 0; s < n; ++s) {
    if (!_folded[s]) reach = std::max(reach, _contrib[s]);
  }
  for (size_t s = 0; s < n; ++s) {
    if (_contrib[s] > reach) give_back(s, _contrib[s] - reach);
  }
}

int64_t Holdem::rake_for(int64_t pot) const {
  if (_board.size() < 3) return 0;  // no flop, no rake
  const auto share =
      static_cast<int64_t>(std::floor(static_cast<double>(pot) * _rake_pct + RAKE_EPSILON));
  // The cap in chips, saturated: a huge cap simply never binds.
  const int64_t cap = _rake_cap_bb > MAX_CHIPS / _bb ? MAX_CHIPS : _rake_cap_bb * _bb;
  return std::clamp<int64_t>(std::min(share, cap), 0, pot);
}

void Holdem::showdown() {
  _street = Street::showdown;
  _to_act = -1;
  return_uncalled();
  const size_t n = _stacks.size();
  ShowdownResult res;
  res.paid.assign(n, 0);
  res.rake = rake_for(_pot);

  std::vector<int> in;
  for (size_t s = 0; s < n; ++s) {
    if (!_folded[s]) in.push_back(static_cast<int>(s));
  }
  if (in.size() == 1) {
    res.winners = in;
    res.paid[static_cast<size_t>(in[0])] = _pot - res.rake;
  } else if (!in.empty()) {
    std::vector<PokerHand> hands(n);
    for (int s : in) {
      std::vector<int> cards = _holes[static_cast<size_t>(s)];
      cards.insert(cards.end(), _board.begin(), _board.end());
      hands[static_cast<size_t>(s)] = HandRank::best5(cards);
    }
    std::vector<int64_t> levels;
    for (int64_t c : _contrib) {
      if (c > 0) levels.push_back(c);
    }
    std::sort(levels.begin(), levels.end());
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    int64_t owed = res.rake;
    int64_t below = 0;
    for (int64_t level : levels) {
      int64_t chips = 0;
      for (int64_t c : _contrib) chips += std::max<int64_t>(0, std::min(c, level) - below);
      below = level;
      const int64_t taken = std::min(owed, chips);
      owed -= taken;
      chips -= taken;
      std::vector<int> sharers;
      for (int s : in) {
        const auto& hand = hands[static_cast<size_t>(s)];
        if (_contrib[static_cast<size_t>(s)] < level) continue;
        if (sharers.empty()) {
          sharers.push_back(s);
          continue;
        }
        const int cmp = HandRank::compare(hand, hands[static_cast<size_t>(sharers[0])]);
        if (cmp > 0) sharers.assign(1, s);
        if (cmp == 0) sharers.push_back(s);
      }
      // Every level lies at or below the contribution of some seat still in
      // (the return above sees to it), so `sharers` is never empty here.
      if (sharers.empty()) continue;
      const auto k = static_cast<int64_t>(sharers.size());
      for (int s : sharers) res.paid[static_cast<size_t>(s)] += chips / k;
      res.paid[static_cast<size_t>(sharers[0])] += chips % k;  // odd chips: lowest seat
      for (int s : sharers) {
        if (std::find(res.winners.begin(), res.winners.end(), s) == res.winners.end()) {
          res.winners.push_back(s);
        }
      }
    }
  }
  for (size_t s = 0; s < n; ++s) _stacks[s] += res.paid[s];
  _result = std::move(res);
  _pot = 0;
}

std::string Holdem::hand_name(int seat) const {
  if (seat < 0 || seat >= seats()) return "";
  const auto& hole = _holes[static_cast<size_t>(seat)];
  if (hole.empty()) return "";
  if (_board.size() < 3) {
    return hole.size() == 2 && hole[0] % 13 == hole[1] % 13 ? "Pair" : "High Card";
  }
  std::vector<int> cards = hole;
  cards.insert(cards.end(), _board.begin(), _board.end());
  return std::string(HandRank::best5(cards).name);
}
