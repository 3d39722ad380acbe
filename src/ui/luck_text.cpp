#include "ui/luck_text.h"

#include <cctype>

namespace luck_text {

std::string phrase(int64_t diff) {
  if (diff == 0) return "right on the odds";
  if (diff > 0) return std::to_string(diff) + " luckier than the odds";
  return std::to_string(-diff) + " unluckier than the odds";
}

std::string signed_net(int64_t net) {
  return net >= 0 ? "+" + std::to_string(net) : std::to_string(net);
}

std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace luck_text
