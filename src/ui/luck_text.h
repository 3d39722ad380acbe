#pragma once
// The text the ledger and the odds board share: how lucky the player ran
// against the odds.
#include <cstdint>
#include <string>
#include <string_view>

namespace luck_text {

/// "right on the odds", "7 luckier than the odds" or "7 unluckier than the odds".
std::string phrase(int64_t diff);

}  // namespace luck_text
