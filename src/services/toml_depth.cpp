#include "services/toml_depth.h"

namespace {

bool starts(std::string_view text, size_t at, std::string_view with) {
  return text.substr(at, with.size()) == with;
}

}  // namespace

bool toml_within_depth(std::string_view text, int max_depth) {
  int brackets = 0;      // arrays, headers and inline tables open now
  int braces = 0;        // inline tables open now (keys inside them may be dotted)
  int dots = 0;          // key dots on this line, in a header or before its '='
  bool key_part = true;  // before the line's '=' (or inside its header)
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"' || c == '\'') {
      // Skip the whole string, multi-line or not, basic (with escapes) or literal.
      const bool basic = c == '"';
      const std::string_view fence = basic ? std::string_view("\"\"\"") : "'''";
      const bool multi = starts(text, i, fence);
      i += multi ? 3 : 1;
      for (; i < text.size(); ++i) {
        if (basic && text[i] == '\\') {
          ++i;
          continue;
        }
        if (multi ? starts(text, i, fence) : text[i] == c) break;
        if (!multi && text[i] == '\n') break;  // unterminated: the parser refuses it
      }
      if (multi) i += 2;
      continue;
    }
    switch (c) {
      case '#':
        while (i + 1 < text.size() && text[i + 1] != '\n') ++i;
        break;
      case '\n':
        if (brackets == 0) {  // arrays may span lines; keys start afresh otherwise
          dots = 0;
          key_part = true;
        }
        break;
      case '=':
        if (braces == 0) key_part = false;
        break;
      case '.':
        if (key_part || braces > 0) ++dots;
        break;
      case '[':
        ++brackets;
        break;
      case '{':
        ++brackets;
        ++braces;
        break;
      case ']':
        if (brackets > 0) --brackets;
        break;
      case '}':
        if (brackets > 0) --brackets;
        if (braces > 0) --braces;
        break;
      default:
        break;
    }
    if (brackets + dots > max_depth) return false;
  }
  return true;
}
