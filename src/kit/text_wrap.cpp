#include "kit/text_wrap.h"

std::vector<std::string> wrap_words(std::string_view text, float max_width,
                                    const std::function<float(std::string_view)>& measure) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    const size_t end = text.find('\n', start);
    const std::string_view para =
        text.substr(start, end == std::string_view::npos ? end : end - start);
    if (max_width <= 0) {
      lines.emplace_back(para);
    } else {
      std::string line;
      size_t i = 0;
      while (i < para.size()) {
        // The run of spaces before a word is kept inside a line (texts such
        // as "bank 5   ·   best 9" space their parts on purpose) and
        // dropped where the line breaks.
        const size_t gap_start = i;
        while (i < para.size() && para[i] == ' ') ++i;
        if (i >= para.size()) break;
        const std::string_view gap = para.substr(gap_start, i - gap_start);
        size_t j = para.find(' ', i);
        if (j == std::string_view::npos) j = para.size();
        const std::string_view word = para.substr(i, j - i);
        if (line.empty()) {
          line = word;
        } else {
          std::string wider = line + std::string(gap) + std::string(word);
          if (measure(wider) <= max_width) {
            line = std::move(wider);
          } else {
            lines.push_back(std::move(line));
            line = word;
          }
        }
        i = j;
      }
      lines.push_back(std::move(line));  // an empty paragraph is an empty line
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}
