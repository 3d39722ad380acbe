#include "ui/luck_text.h"

#include <cctype>

namespace luck_text {

std::string phrase(int64_t diff) {
  if (diff == 0) return "right on the odds";
  if (diff > 0) return std::to_string(diff) + " luckier than the odds";
  return std::to_string(-diff) + " unluckier than the odds";
}

}  // namespace luck_text
