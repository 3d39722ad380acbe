#include "services/fairness.h"

#include <cstdio>
#include <random>

#include "services/services.h"

namespace {

using fair_crypto::Bytes32;

/// A fresh server seed from the secure source. Should the source ever fail,
/// the platform's other source stands in (with a line on stderr): play goes
/// on, and the commitment still binds the seed used.
Bytes32 fresh_seed() {
  Bytes32 seed{};
  if (fair_crypto::secure_random(seed)) return seed;
  std::fprintf(stderr, "glomb: the secure random source failed; seeds drawn another way\n");
  std::random_device device;
  for (auto& b : seed) b = static_cast<uint8_t>(device());
  return seed;
}

std::string commitment_of(const std::string& server_seed_hex) {
  const auto seed = fair_crypto::from_hex(server_seed_hex);
  return seed ? fair_crypto::hex(fair_crypto::sha256(*seed)) : "";
}

bool is_seed(const Record& value) {
  return value.is_string() && fair_crypto::from_hex(value.get<std::string>()).has_value();
}

Record unit_fields(const FairUnit& unit, bool reveal) {
  Record out = Record::object();
  if (unit.seeded_for_test) {
    out["seeded_for_test"] = true;
    return out;
  }
  if (unit.unsealed) {
    out["unsealed"] = true;
    return out;
  }
  out["nonce"] = unit.nonce;
  out["commitment"] = unit.commitment;
  out["player_seed"] = unit.player_seed;
  out["round"] = unit.rounds;
  if (reveal) out["server_seed"] = unit.server_seed;
  return out;
}

int64_t now(Services& services) {
  return services.clock.unix_seconds ? services.clock.unix_seconds() : 0;
}

}  // namespace

std::string Fairness::key_message(const std::string& game, const std::string& player_seed,
                                  int64_t nonce) {
  return std::string(SCHEME) + ":" + game + ":" + player_seed + ":" + std::to_string(nonce);
}

Bytes32 Fairness::unit_key(const Bytes32& server_seed, const std::string& game,
                           const std::string& player_seed, int64_t nonce) {
  return fair_crypto::hmac_sha256(server_seed, key_message(game, player_seed, nonce));
}

Record& Fairness::state(Services& services) {
  Record& doc = services.save.data;
  if (!doc.contains(KEY) || !doc[KEY].is_object()) doc[KEY] = Record::object();
  Record& fair = doc[KEY];
  // Each part is repaired on its own: a damaged part never costs the others.
  if (!fair.contains("nonce") || !fair["nonce"].is_number_integer() ||
      fair["nonce"].get<int64_t>() < 0)
    fair["nonce"] = 0;
  if (!fair.contains("next") || !fair["next"].is_object()) fair["next"] = Record::object();
  if (!fair.contains("open") || !fair["open"].is_object()) fair["open"] = Record::object();
  if (!fair.contains("kept") || !fair["kept"].is_array()) fair["kept"] = Record::array();
  return fair;
}

std::string Fairness::roll_player_seed() {
  static constexpr char ALPHABET[] = "abcdefghjkmnpqrstuvwxyz23456789";
  Bytes32 bytes = fresh_seed();
  std::string out;
  for (int i = 0; i < 10; ++i) out += ALPHABET[bytes[static_cast<size_t>(i)] % 31];
  return out;
}

std::string Fairness::player_seed(Services& services) {
  Record& fair = state(services);
  if (!fair.contains("player_seed") || !fair["player_seed"].is_string() ||
      fair["player_seed"].get<std::string>().empty()) {
    fair["player_seed"] = roll_player_seed();
    services.save.write();
  }
  return fair["player_seed"].get<std::string>();
}

std::optional<std::string> Fairness::player_seed_problem(std::string_view text) {
  if (text.empty()) return "TYPE A SEED, OR TAP NEW FOR ONE";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == ' ') return "NO SPACES IN A SEED";
    if (byte == ':') return "NO ':' IN A SEED";
    if (byte < ' ' || byte >= 127) return "ONLY A-Z, 0-9 AND SIGNS LIKE - _ . !";
  }
  if (text.size() > PLAYER_SEED_MAX)
    return "AT MOST " + std::to_string(PLAYER_SEED_MAX) + " CHARACTERS";
  return std::nullopt;
}

std::string Fairness::set_player_seed(Services& services, const std::string& text) {
  std::string seed;
  // Printable ASCII but ':' (the message's separator), so the key's message
  // reads back unambiguously.
  for (const char c : text) {
    if (c > ' ' && c < 127 && c != ':' && seed.size() < PLAYER_SEED_MAX) seed += c;
  }
  if (seed.empty()) seed = roll_player_seed();
  state(services)["player_seed"] = seed;
  services.save.write();
  return seed;
}

std::string Fairness::next_commitment(Services& services, const std::string& game) {
  // The player's seed is settled with the first commitment, in the same
  // write: a kill before the bet then finds both as they were shown.
  player_seed(services);
  Record& next = state(services)["next"];
  if (!next.contains(game) || !is_seed(next[game])) {
    next[game] = fair_crypto::hex(fresh_seed());
    services.save.write();
  }
  return commitment_of(next[game].get<std::string>());
}

std::vector<std::pair<std::string, std::string>> Fairness::next_commitments(Services& services) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& [game, seed] : state(services)["next"].items()) {
    if (is_seed(seed)) out.emplace_back(game, commitment_of(seed.get<std::string>()));
  }
  return out;
}

FairUnit Fairness::begin(Services& services, const std::string& game, bool ends_with_round) {
  FairUnit unit;
  unit.game = game;
  unit.ends_with_round = ends_with_round;
  if (services.rng.seeded_for_test()) {
    unit.seeded_for_test = true;
    // Kept open all the same, so that the hand (or shoe) dealt from the
    // test's seed goes on record, marked so, when it ends or after a restart.
    if (!ends_with_round)
      state(services)["open"][game] = {{"seeded_for_test", true}, {"rounds", 0}};
    return unit;
  }
  const std::string player = player_seed(services);
  next_commitment(services, game);  // a unit begun without a shown commitment still has one
  Record& fair = state(services);
  unit.server_seed = fair["next"][game].get<std::string>();
  unit.commitment = commitment_of(unit.server_seed);
  unit.player_seed = player;
  unit.nonce = fair["nonce"].get<int64_t>();
  fair["nonce"] = unit.nonce + 1;
  fair["next"][game] = fair_crypto::hex(fresh_seed());
  if (!ends_with_round) {
    fair["open"][game] = {{"nonce", unit.nonce},
                          {"player_seed", unit.player_seed},
                          {"server_seed", unit.server_seed},
                          {"rounds", 0}};
  }
  const auto seed = fair_crypto::from_hex(unit.server_seed);
  services.rng.seed_key(unit_key(*seed, game, unit.player_seed, unit.nonce));
  // Not written here: the round's own batch, which follows at once, writes
  // the unit's start with the bet.
  return unit;
}

std::optional<FairUnit> Fairness::open_unit(Services& services, const std::string& game) {
  Record& open = state(services)["open"];
  if (!open.contains(game)) return std::nullopt;
  const Record& u = open[game];
  if (u.is_object() && u.value("seeded_for_test", false) == true) {
    FairUnit unit;
    unit.game = game;
    unit.ends_with_round = false;
    unit.seeded_for_test = true;
    unit.rounds = record::int_or(u, "rounds", 0);
    return unit;
  }
  if (!u.is_object() || !is_seed(u.value("server_seed", Record())) ||
      !u.value("nonce", Record()).is_number_integer() ||
      !u.value("player_seed", Record()).is_string()) {
    open.erase(game);
    return std::nullopt;
  }
  FairUnit unit;
  unit.game = game;
  unit.ends_with_round = false;
  unit.nonce = u["nonce"].get<int64_t>();
  unit.player_seed = u["player_seed"].get<std::string>();
  unit.server_seed = u["server_seed"].get<std::string>();
  unit.commitment = commitment_of(unit.server_seed);
  unit.rounds = record::int_or(u, "rounds", 0);
  return unit;
}

FairUnit Fairness::unsealed(Services& services, const std::string& game) {
  FairUnit unit;
  unit.game = game;
  unit.seeded_for_test = services.rng.seeded_for_test();
  unit.unsealed = !unit.seeded_for_test;
  return unit;
}

void Fairness::end(Services& services, const std::string& game) {
  const std::optional<FairUnit> unit = open_unit(services, game);
  if (!unit) return;
  state(services)["open"].erase(game);
  if (unit->seeded_for_test) return;  // no seed to reveal
  Record line = Record::object();
  line["id"] = 0;  // set by add_line
  line["time"] = now(services);
  line["game"] = game;
  line["reveal"] = unit_fields(*unit, true);
  add_line(services, std::move(line));
}

void Fairness::record(Services& services, FairUnit& unit, const std::string& door, int64_t stake,
                      int64_t payout, Record what) {
  Record line = Record::object();
  line["id"] = 0;  // set by add_line
  line["time"] = now(services);
  line["game"] = unit.game;
  line["door"] = door;
  line["stake"] = stake;
  line["payout"] = payout;
  line["what"] = std::move(what);
  line["unit"] = unit_fields(unit, unit.ends_with_round);
  ++unit.rounds;
  if (!unit.ends_with_round && !unit.unsealed) {
    Record& open = state(services)["open"];
    if (open.contains(unit.game)) open[unit.game]["rounds"] = unit.rounds;
  }
  add_line(services, std::move(line));
}

void Fairness::add_line(Services& services, Record line) {
  Record& fair = state(services);
  // A random id (53 bits, whole in any JSON reader): ids stay unique in the
  // history file even when the save starts afresh (a wipe, a damaged save).
  const Bytes32 bytes = fresh_seed();
  int64_t id = 0;
  for (int i = 0; i < 7; ++i) id = (id << 8) | bytes[static_cast<size_t>(i)];
  line["id"] = id & ((int64_t{1} << 53) - 1);
  Record& kept = fair["kept"];
  kept.push_back(line);
  while (kept.size() > KEPT_LINES) kept.erase(kept.begin());
  services.save.write();
  // Written to the history once the save holding it (the next version: this
  // batch's, or the write just asked for) has landed.
  services.history.add(std::move(line), services.save.version() + (services.save.batch > 0));
}

void Fairness::start_history(Services& services) {
  const Record& doc = services.save.data;
  if (!doc.contains(KEY) || !doc[KEY].is_object()) return;
  const Record kept = doc[KEY].value("kept", Record::array());
  if (!kept.is_array()) return;
  services.history.start(std::vector<Record>(kept.begin(), kept.end()));
}
