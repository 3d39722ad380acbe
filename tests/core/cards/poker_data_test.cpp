#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "core/cards/holdem.h"
#include "core/cards/poker_bot.h"

TEST(PokerData, ShippedTableHasDistinctBotsAndASmallRake) {
  const auto cfg = Holdem::load_config();
  ASSERT_TRUE(cfg.ok()) << cfg.error.message();
  const Record& c = *cfg.value;
  ASSERT_GE(c["bots"].size(), 3u);
  std::set<std::string> names;
  std::set<std::pair<double, double>> personalities;
  for (const Record& bot : c["bots"]) {
    names.insert(bot["name"].get<std::string>());
    const BotProfile p = BotProfile::from_record(bot);
    personalities.insert({p.aggression, p.random});
  }
  EXPECT_EQ(names.size(), c["bots"].size());
  EXPECT_EQ(personalities.size(), c["bots"].size());
  EXPECT_GT(c["rake_pct"].get<double>(), 0.0);
  EXPECT_LE(c["rake_pct"].get<double>(), 0.1);
  EXPECT_FALSE(c["rake_text"].get<std::string>().empty());
}

TEST(PokerData, MalformedTableFileNamesTheKey) {
  const Record good = *Holdem::load_config().value;
  const std::pair<const char*, std::function<void(Record&)>> damage[] = {
      {"bots", [](Record& r) { r["bots"].erase(0); }},
      {"bots", [](Record& r) { r.erase("bots"); }},
      {"bots[1].name", [](Record& r) { r["bots"][1].erase("name"); }},
      {"bots[2].aggression", [](Record& r) { r["bots"][2]["aggression"] = 1.5; }},
      {"bots[0]", [](Record& r) { r["bots"][0] = 3; }},
      {"rake_pct", [](Record& r) { r["rake_pct"] = -0.1; }},
      {"rake_cap_bb", [](Record& r) { r["rake_cap_bb"] = 2.5; }},
      {"rake_text", [](Record& r) { r.erase("rake_text"); }},
      {"bb", [](Record& r) { r["bb"] = 0; }},
  };
  for (const auto& [key, change] : damage) {
    Record r = good;
    change(r);
    const auto parsed = Holdem::parse_config(r);
    ASSERT_FALSE(parsed.ok()) << key;
    EXPECT_NE(parsed.error.message().find(key), std::string::npos) << parsed.error.message();
  }
}
