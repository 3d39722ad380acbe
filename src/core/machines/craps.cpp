#include "core/machines/craps.h"

#include <algorithm>

namespace {

constexpr int64_t SEVEN = 7;  // the seven that loses a point is fixed, not a rule

bool listed(const std::vector<int64_t>& totals, int64_t total) {
  return std::find(totals.begin(), totals.end(), total) != totals.end();
}

void check_totals(Fields& f, const std::vector<int64_t>& totals, const char* key) {
  for (int64_t t : totals) {
    if (t < 2 || t > 12) {
      f.fail(key, "totals must be from 2 to 12");
      return;
    }
  }
}

}  // namespace

std::vector<int64_t> DiceRules::point_numbers() const {
  std::vector<int64_t> out;
  for (int64_t t = 2; t <= 12; ++t) {
    if (!listed(natural, t) && !listed(craps, t)) out.push_back(t);
  }
  return out;
}

// ---- rules ----

DataResult<DiceRules> DiceRules::parse(const Record& record) {
  Fields f(FILE, record);
  DiceRules rules;
  rules.name = f.text("name");
  rules.bets = f.integers_in("bets", 1, data_files::MAX_STAKE);
  if (f.ok() && rules.bets.empty()) f.fail("bets", "must list at least one bet");
  for (int64_t bet : rules.bets) {
    if (bet <= 0) f.fail("bets", "bets must be above 0");
  }

  Fields pass = f.sub("pass");
  rules.natural = pass.integers("natural");
  rules.craps = pass.integers("craps");
  rules.pays = pass.integer_in("pays", 0, data_files::MAX_COUNT);
  check_totals(pass, rules.natural, "natural");
  check_totals(pass, rules.craps, "craps");
  if (rules.pays < 0) pass.fail("pays", "must not be negative");

  Fields field = f.sub("field");
  const Record& win = field.object("win");
  for (auto it = win.begin(); f.ok() && it != win.end(); ++it) {
    const std::string& key = it.key();
    const bool digits =
        !key.empty() && key.size() <= 2 &&
        std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; });
    const int64_t total = digits ? std::stoll(key) : 0;
    if (!digits || total < 2 || total > 12 || std::to_string(total) != key) {
      field.fail("win." + key, "must be a total written from \"2\" to \"12\"");
      break;
    }
    if (!record::is_whole(it.value()) || record::as_whole(it.value()) < 0 ||
        record::as_whole(it.value()) > data_files::MAX_COUNT) {
      field.fail("win." + key,
                 "must be a whole number from 0 to " + std::to_string(data_files::MAX_COUNT));
      break;
    }
    rules.field_win[total] = record::as_whole(it.value());
  }

  return f.result(std::move(rules));
}

DataResult<DiceRules> DiceRules::load() {
  auto file = data_files::load_as(FILE, data_files::Top::object);
  if (!file.ok()) return {std::nullopt, file.error};
  return parse(*file.value);
}

const char* pass_result_text(PassResult result) {
  switch (result) {
    case PassResult::win:
      return "win";
    case PassResult::lose:
      return "lose";
    case PassResult::point:
      return "point";
    case PassResult::hold:
      break;
  }
  return "hold";
}

Record RollResult::to_dict() const {
  Record out = Record::object();
  out["state"] = state.to_dict();
  out["dice"] = Record::array({dice[0], dice[1]});
  out["total"] = total;
  out["pass_result"] = pass_result_text(pass_result);
  out["pass_stake"] = pass_stake;
  out["came_out"] = came_out;
  out["pass_return"] = pass_return;
  out["field_return"] = field_return;
  out["resolved"] = resolved;
  return out;
}

// ---- table ----

Craps::Craps(DiceRules rules, Rng& rng) : _rules(std::move(rules)), _rng(&rng) {}

int64_t Craps::ways(int64_t total) {
  if (total < 2 || total > 12) return 0;
  return 6 - (total > SEVEN ? total - SEVEN : SEVEN - total);
}

std::array<int64_t, 2> Craps::roll_dice() {
  const int64_t first = _rng->randi_range(1, 6);
  const int64_t second = _rng->randi_range(1, 6);
  return {first, second};
}

RollResult Craps::roll(const CrapsState& state, int64_t bet, int64_t field_stake) {
  return step(state, roll_dice(), bet, field_stake);
}

RollResult Craps::step(const CrapsState& state, const std::array<int64_t, 2>& dice, int64_t bet,
                       int64_t field_stake) const {
  RollResult r;
  r.total = dice[0] + dice[1];
  CrapsState next = state;
  r.came_out = next.phase == CrapsPhase::comeout;
  if (r.came_out) {
    next.pass = bet;  // the come-out roll itself places the pass stake
    if (listed(_rules.natural, r.total)) {
      r.pass_result = PassResult::win;
    } else if (listed(_rules.craps, r.total)) {
      r.pass_result = PassResult::lose;
    } else {
      r.pass_result = PassResult::point;
      next.phase = CrapsPhase::point;
      next.point = r.total;
    }
  } else if (r.total == next.point) {  // the point is tested before the seven
    r.pass_result = PassResult::win;
  } else if (r.total == SEVEN) {
    r.pass_result = PassResult::lose;
  }
  if (r.pass_result == PassResult::win) r.pass_return = next.pass * (1 + _rules.pays);
  r.resolved = r.pass_result == PassResult::win || r.pass_result == PassResult::lose;
  r.pass_stake = next.pass;
  if (r.resolved) next = fresh();
  next.dice = dice;  // a fresh state still shows the deciding roll
  r.dice = dice;
  r.state = next;
  r.field_return = field_stake > 0 ? field_stake * field_mult(r.total) : 0;
  return r;
}

int64_t Craps::field_mult(int64_t total) const {
  auto it = _rules.field_win.find(total);
  return it == _rules.field_win.end() ? 0 : 1 + it->second;
}

double Craps::pass_win_probability() const {
  double p = 0.0;
  for (int64_t t = 2; t <= 12; ++t) {
    const double chance = static_cast<double>(ways(t)) / 36.0;
    if (listed(_rules.natural, t)) {
      p += chance;
    } else if (!listed(_rules.craps, t)) {
      // Once t is the point: the chance of rolling it again before a seven.
      // A point of 7 (possible when 7 is not a natural) cannot seven out,
      // because the point is tested first: it always wins in the end.
      const auto w = static_cast<double>(ways(t));
      const double sevens = t == SEVEN ? 0.0 : static_cast<double>(ways(SEVEN));
      p += chance * w / (w + sevens);
    }
  }
  return p;
}

double Craps::pass_rtp() const {
  return pass_win_probability() * (1.0 + static_cast<double>(_rules.pays));
}

double Craps::field_rtp() const {
  double total = 0.0;
  for (int64_t t = 2; t <= 12; ++t) {
    total += static_cast<double>(ways(t)) / 36.0 * static_cast<double>(field_mult(t));
  }
  return total;
}
