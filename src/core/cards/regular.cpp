#include "core/cards/regular.h"

#include <array>
#include <limits>
#include <vector>

#include "base/saturating.h"

namespace {

constexpr const char* FILE_NAME = "regular.json";
constexpr const char* KEY = "regular";
constexpr std::array<const char*, 3> FIELDS = {"sits", "last", "total"};

}  // namespace

DataResult<GreetingTexts> GreetingTexts::parse(const Record& file) {
  Fields f(FILE_NAME, file);
  GreetingTexts t;
  t.bot = f.integer("bot");
  if (f.ok() && t.bot < 0) f.fail("bot", "must be 0 or more");
  t.many_at = f.integer("many_at");
  if (f.ok() && t.many_at < 1) f.fail("many_at", "must be above 0");
  struct Format {
    const char* key;
    std::string* out;
    int want;
  };
  const Format formats[] = {{"first", &t.first, 1},
                            {"many", &t.many, 2},
                            {"won", &t.won, 2},
                            {"lost", &t.lost, 2},
                            {"even", &t.even, 1}};
  for (const auto& [key, out, want] : formats) {
    *out = f.text(key);
    if (!f.ok()) break;
    const int got = Regular::placeholders(*out);
    if (got < 0) {
      f.fail(key, "has a % that is not %s, %d or %%");
    } else if (got != want) {
      f.fail(key, want == 1 ? "needs exactly one placeholder (%s)"
                            : "needs exactly two placeholders (%s, %d)");
    }
  }
  if (!f.ok()) return {std::nullopt, f.error()};
  return {std::move(t), {}};
}

DataResult<GreetingTexts> Regular::config() {
  auto file = data_files::load_as(FILE_NAME, data_files::Top::object);
  if (!file.ok()) return {std::nullopt, file.error};
  return GreetingTexts::parse(*file.value);
}

Record& Regular::state(Save& save) {
  if (!save.data.is_object()) save.data = Record::object();
  Record& r = save.data[KEY];
  if (!r.is_object()) r = Record::object();
  for (const char* field : FIELDS) {
    auto it = r.find(field);
    const bool whole = it != r.end() && record::is_whole(*it);
    r[field] = whole ? record::as_whole(*it) : int64_t{0};
  }
  return r;
}

void Regular::record(Save& save, int64_t net) {
  Record& r = state(save);
  r["sits"] = saturating_add(r["sits"].get<int64_t>(), 1);
  r["last"] = net;
  r["total"] = saturating_add(r["total"].get<int64_t>(), net);
}

std::string Regular::line(std::string_view name, const Record& regular,
                          const GreetingTexts& texts) {
  const int64_t sits = record::int_or(regular, "sits", 0);
  const int64_t last = record::int_or(regular, "last", 0);
  if (sits <= 0) return fill(texts.first, {name});
  if (texts.many_at > 0 && sits >= texts.many_at && sits % texts.many_at == 0) {
    return fill(texts.many, {name, std::to_string(sits)});
  }
  if (last > 0) return fill(texts.won, {name, std::to_string(last)});
  if (last < 0) {
    // The most negative net has no positive twin; show it one glomb short.
    const int64_t lost =
        last == std::numeric_limits<int64_t>::min() ? std::numeric_limits<int64_t>::max() : -last;
    return fill(texts.lost, {name, std::to_string(lost)});
  }
  return fill(texts.even, {name});
}

std::string Regular::fill(std::string_view format, std::initializer_list<std::string_view> args) {
  std::string out;
  auto next = args.begin();
  for (size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (c != '%' || i + 1 >= format.size()) {
      out += c;
      continue;
    }
    const char kind = format[i + 1];
    if (kind == '%') {
      out += '%';
      ++i;
    } else if (kind == 's' || kind == 'd') {
      if (next != args.end()) out += *next++;
      ++i;
    } else {
      out += c;
    }
  }
  return out;
}

int Regular::placeholders(std::string_view format) {
  int count = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') continue;
    if (i + 1 >= format.size()) return -1;
    const char kind = format[++i];
    if (kind == 's' || kind == 'd') {
      ++count;
    } else if (kind != '%') {
      return -1;
    }
  }
  return count;
}
