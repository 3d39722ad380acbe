#include "core/catalog/in_play.h"

#include <algorithm>
#include <cstdio>

#include "core/catalog/games.h"
#include "services/save.h"

namespace {
constexpr const char* SLOT = "in_play";
}  // namespace

std::string InPlay::game() {
  Record& data = _save.data;
  auto it = data.find(SLOT);
  if (it == data.end() || it->is_null()) return "";
  const Record& slot = *it;
  std::string why = "a damaged record";
  if (slot.is_object()) {
    auto state = slot.find("state");
    auto game = slot.find("game");
    if (state != slot.end() && state->is_object() && game != slot.end() && game->is_string()) {
      const auto id = game->get<std::string>();
      if (Games::keeps_hands(id) && _save.resumable(id)) return id;
      // A hand no screen of this build can finish would block every other
      // game's start for good: it is damage like any other.
      why = "a hand of a game this build cannot resume (\"" + id.substr(0, 40) + "\")";
    }
  }
  std::fprintf(stderr, "Save: the open hand was %s; cleared\n", why.c_str());
  data[SLOT] = nullptr;
  _save.write();
  return "";
}

const Record* InPlay::field(std::string_view game, const char* key) {
  if (game.empty() || this->game() != game) return nullptr;
  const Record& slot = _save.data[SLOT];
  auto it = slot.find(key);
  // The state is a record (or `game()` has cleared the slot); a tier is
  // handed over whatever it is, so that one that is not a record reads as
  // damage rather than as none.
  return it == slot.end() || it->is_null() ? nullptr : &*it;
}

const Record* InPlay::state(std::string_view game) {
  return field(game, "state");
}

const Record* InPlay::tier(std::string_view game) {
  return field(game, "tier");
}

bool InPlay::store(std::string_view game, Record state, Record tier) {
  if (!Games::keeps_hands(game) || !state.is_object()) return false;
  const std::string open = this->game();
  if (!open.empty() && open != game) return false;
  Record slot{{"game", std::string(game)}, {"state", std::move(state)}};
  if (tier.is_object()) slot["tier"] = std::move(tier);
  _save.data[SLOT] = std::move(slot);
  _save.write();
  return true;
}

bool InPlay::clear(std::string_view game) {
  const std::string open = this->game();
  if (open.empty()) return true;
  if (open != game) return false;
  _save.data[SLOT] = nullptr;
  _save.write();
  return true;
}
