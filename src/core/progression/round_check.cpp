#include "core/progression/round_check.h"

#include <exception>

#include "core/catalog/games.h"
#include "services/fair_crypto.h"
#include "services/fairness.h"
#include "services/rng.h"

namespace round_check {

Verdict check(const Record& round) {
  const Record unit = round.value("unit", Record::object());
  if (!unit.is_object()) return Verdict::failed;
  if (record::bool_or(unit, "seeded_for_test", false)) return Verdict::seeded_for_test;
  if (record::bool_or(unit, "unsealed", false)) return Verdict::unsealed;
  if (!unit.contains("server_seed")) return Verdict::sealed;
  const auto seed = fair_crypto::from_hex(record::text_or(unit, "server_seed", ""));
  if (!seed ||
      fair_crypto::hex(fair_crypto::sha256(*seed)) != record::text_or(unit, "commitment", ""))
    return Verdict::failed;
  const std::string game = record::text_or(round, "game", "");
  // Each game re-derives its own rounds (`GameInfo::replay`).
  const GameInfo* info = Games::find(game);
  if (!info || !info->replay || !round.contains("what")) return Verdict::failed;
  try {
    Rng rng(0);
    rng.seed_key(Fairness::unit_key(*seed, game, record::text_or(unit, "player_seed", ""),
                                    record::int_or(unit, "nonce", -1)));
    return info->replay(round["what"], rng) ? Verdict::verified : Verdict::failed;
  } catch (const std::exception&) {
    return Verdict::failed;  // a record of the wrong shape proves nothing
  }
}

}  // namespace round_check
