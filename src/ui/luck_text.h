#pragma once
// The few texts the ledger and the odds board share: how lucky the player
// ran against the odds, and a net written with its sign.
#include <cstdint>
#include <string>
#include <string_view>

namespace luck_text {

/// "right on the odds", "7 luckier than the odds" or "7 unluckier than the odds".
std::string phrase(int64_t diff);
/// "+" and the number for 0 or more ("+0", "+35"), else the number with its minus ("-20").
std::string signed_net(int64_t net);
/// The game id in capitals ("blackjack" -> "BLACKJACK").
std::string upper(std::string_view text);

}  // namespace luck_text
