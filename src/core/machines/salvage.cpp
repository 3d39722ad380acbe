#include "core/machines/salvage.h"

#include <algorithm>
#include <cmath>

#include "core/common/sweep.h"

// ---- tiers ----

DataResult<SalvageRules> SalvageRules::parse(const Record& record) {
  Fields f(FILE, record);
  SalvageRules rules;
  const Record& tiers = f.array("tiers");
  if (f.ok() && tiers.empty()) f.fail("tiers", "must list at least one tier");
  for (size_t i = 0; f.ok() && i < tiers.size(); ++i) {
    Fields t = f.element(tiers[i], "tiers[" + std::to_string(i) + "]");
    SalvageTier tier;
    tier.name = t.text("name");
    tier.clicks = t.integer("clicks");
    tier.pays = t.integer_in("pays", 0, data_files::MAX_STAKE);
    tier.speed = t.real("speed");
    tier.speed_step = t.real("speed_step");
    tier.zone = t.real("zone");
    if (!t.ok()) break;
    if (tier.clicks < 1) t.fail("clicks", "must be at least 1");
    if (tier.pays < 0) t.fail("pays", "must not be negative");
    if (!(tier.speed > 0.0) || !std::isfinite(tier.speed)) t.fail("speed", "must be above 0");
    if (!(tier.speed_step >= 0.0) || !std::isfinite(tier.speed_step)) {
      t.fail("speed_step", "must not be negative");
    }
    if (!(tier.zone > 0.0 && tier.zone <= 1.0)) t.fail("zone", "must be above 0 and at most 1");
    rules.tiers.push_back(std::move(tier));
  }
  return f.result(std::move(rules));
}

DataResult<SalvageRules> SalvageRules::load() {
  auto file = data_files::load_as(FILE, data_files::Top::object);
  if (!file.ok()) return {std::nullopt, file.error};
  return parse(*file.value);
}

const char* salvage_tap_text(SalvageTap tap) {
  switch (tap) {
    case SalvageTap::hit:
      return "hit";
    case SalvageTap::open:
      return "open";
    case SalvageTap::miss:
      return "miss";
    case SalvageTap::forgiven:
      return "forgiven";
    case SalvageTap::sealed:
      break;
  }
  return "sealed";
}

// ---- box ----

Salvage::Salvage(SalvageTier tier, Rng& rng)
    : _tier(std::move(tier)), _rng(&rng), _speed(_tier.speed) {
  _roll_zone();
}

void Salvage::_roll_zone() {
  const double width = std::clamp(_tier.zone, 0.0, 1.0);
  const double start = _rng->randf() * (1.0 - width);
  _zone = {start, start + width};
}

double Salvage::needle(double t) const {
  return sweep_position(t, _speed);
}

double Salvage::time_for(double pos) const {
  const double p = std::isfinite(pos) ? std::clamp(pos, 0.0, 1.0) : 0.0;
  return p / (2.0 * _speed);
}

SalvageTap Salvage::click(double t) {
  if (_sealed) return SalvageTap::sealed;
  if (_opened) return SalvageTap::open;
  const double p = needle(t);
  if (p < _zone.first || p > _zone.second) {
    if (_picks > 0) {
      --_picks;
      return SalvageTap::forgiven;
    }
    _sealed = true;
    return SalvageTap::miss;
  }
  ++_clicks;
  if (_clicks >= _tier.clicks) {
    _opened = true;
    _payout = _tier.pays;
    return SalvageTap::open;
  }
  _speed += _tier.speed_step;
  _roll_zone();
  return SalvageTap::hit;
}
