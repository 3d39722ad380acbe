#include "core/cards/regular.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "core/cards/holdem.h"
#include "testing/temp_folder.h"

namespace {

GreetingTexts texts() {
  GreetingTexts t;
  t.bot = 0;
  t.first = "first %s";
  t.many_at = 10;
  t.many = "many %s %d";
  t.won = "won %s %d";
  t.lost = "lost %s %d";
  t.even = "even %s";
  return t;
}

Record sits(int64_t n, int64_t last) {
  return Record{{"sits", n}, {"last", last}, {"total", 0}};
}

}  // namespace

TEST(Regular, GreetingRules) {
  struct Case {
    Record record;
    const char* want;
  };
  const Case cases[] = {
      {sits(0, 500), "first Rusty"},  // no sits yet, whatever "last" says
      {sits(-3, 0), "first Rusty"},     {Record::object(), "first Rusty"},
      {sits(20, -80), "many Rusty 20"},  // a milestone beats the last result
      {sits(10, 5), "many Rusty 10"},   {sits(11, 40), "won Rusty 40"},
      {sits(11, -40), "lost Rusty 40"},  // the loss as a positive number
      {sits(5, 0), "even Rusty"},        // ended exactly at the buy-in
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.record.dump());
    EXPECT_EQ(Regular::line("Rusty", c.record, texts()), c.want);
  }
}

TEST(Regular, StateIsRepairedInPlaceWithoutWriting) {
  TempFolder folder;
  Save save(folder / "save.json");
  save.read();
  const std::pair<const char*, Record> stored[] = {
      {"missing", Record()},
      {"not an object", Record("junk")},
      {"fields damaged", Record{{"sits", "four"}, {"last", 2.5}}},
  };
  for (const auto& [what, value] : stored) {
    SCOPED_TRACE(what);
    if (value.is_null()) {
      save.data.erase("regular");
    } else {
      save.data["regular"] = value;
    }
    Record& r = Regular::state(save);
    EXPECT_EQ(r, (Record{{"sits", 0}, {"last", 0}, {"total", 0}}));
    EXPECT_EQ(&r, &save.data["regular"]);  // the live record, not a copy
  }
  save.data["regular"] = Record{{"sits", 3.0}, {"last", -20}, {"total", 15}, {"note", "kept"}};
  const Record& kept = Regular::state(save);
  EXPECT_EQ(kept["sits"], 3);
  EXPECT_TRUE(kept["sits"].is_number_integer());
  EXPECT_EQ(kept["total"], 15);
  EXPECT_EQ(kept["note"], "kept");
  EXPECT_EQ(save.version(), 0);
  EXPECT_FALSE(folder.exists("save.json"));
}

TEST(Regular, RecordAddsASit) {
  TempFolder folder;
  Save save(folder / "save.json");
  save.read();
  Regular::record(save, 250);
  Regular::record(save, -100);
  EXPECT_EQ(save.data["regular"], (Record{{"sits", 2}, {"last", -100}, {"total", 150}}));
  EXPECT_EQ(save.version(), 0);  // the caller's batch writes
  save.commit([&] { Regular::record(save, 0); });
  EXPECT_EQ(save.version(), 1);
  save.finish();
  EXPECT_EQ(folder.json("save.json")["regular"]["sits"], 3);
  // A damaged total near the limit saturates instead of overflowing.
  save.data["regular"]["total"] = std::numeric_limits<int64_t>::max() - 1;
  Regular::record(save, 1000);
  EXPECT_EQ(save.data["regular"]["total"], std::numeric_limits<int64_t>::max());
}

TEST(Regular, GreetingFileIsCheckedKeyByKey) {
  const auto shipped = Regular::config();
  ASSERT_TRUE(shipped.ok()) << shipped.error.message();
  const Record good = data_files::load_as("regular.json", data_files::Top::object).value.value();
  const std::pair<const char*, std::function<void(Record&)>> damage[] = {
      {"first", [](Record& r) { r.erase("first"); }},
      {"many_at", [](Record& r) { r["many_at"] = 0; }},
      {"bot", [](Record& r) { r["bot"] = "zero"; }},
      {"won", [](Record& r) { r["won"] = "nice one %s"; }},  // the amount is missing
      {"even", [](Record& r) { r["even"] = "100% %s"; }},    // a stray percent
      {"lost", [](Record& r) { r["lost"] = 5; }},
  };
  for (const auto& [key, change] : damage) {
    Record r = good;
    change(r);
    const auto parsed = GreetingTexts::parse(r);
    ASSERT_FALSE(parsed.ok()) << key;
    EXPECT_NE(parsed.error.message().find(key), std::string::npos) << parsed.error.message();
    EXPECT_NE(parsed.error.message().find("regular.json"), std::string::npos);
  }
  EXPECT_EQ(Regular::fill("%s is 100%% %d", {"it", "sure"}), "it is 100% sure");
}

TEST(Regular, ShippedLinesNameTheRegularAndTheNumbers) {
  const auto cfg = Holdem::load_config();
  ASSERT_TRUE(cfg.ok()) << cfg.error.message();
  const auto texts = Regular::config();
  ASSERT_TRUE(texts.ok());
  const Record& bots = (*cfg.value)["bots"];
  ASSERT_LT(texts.value->bot, static_cast<int64_t>(bots.size()));
  const std::string name = bots[static_cast<size_t>(texts.value->bot)]["name"];
  for (const Record& r : {sits(0, 0), sits(10, 0), sits(3, 123), sits(3, -456), sits(3, 0)}) {
    const std::string line = Regular::line(name, r, *texts.value);
    EXPECT_NE(line.find(name), std::string::npos) << line;
    EXPECT_EQ(line.find('%'), std::string::npos) << line;
  }
  EXPECT_NE(Regular::line(name, sits(3, -456), *texts.value).find("456"), std::string::npos);
}
