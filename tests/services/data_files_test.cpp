#include "services/data_files.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "testing/temp_folder.h"

namespace {

class DataFilesTest : public ::testing::Test {
 protected:
  DataFilesTest() { data_files::set_folder(folder.path()); }
  ~DataFilesTest() override { data_files::set_folder({}); }
  TempFolder folder;
};

TEST_F(DataFilesTest, MissingAndMalformedFilesNameTheFile) {
  folder.write("broken.json", "{\"a\": ");
  folder.write("list.json", "[1]");
  EXPECT_EQ(data_files::load("nope.json").error.message(), "data/nope.json: missing or unreadable");
  EXPECT_EQ(data_files::load("broken.json").error.message(), "data/broken.json: not valid JSON");
  EXPECT_EQ(data_files::load_as("list.json", data_files::Top::object).error.message(),
            "data/list.json: top level must be an object");
  EXPECT_TRUE(data_files::load_as("list.json", data_files::Top::array).ok());
}

TEST_F(DataFilesTest, AFileNestedPastTheLimitIsMalformedNotACrash) {
  folder.write("deep.json", "{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + "}");
  EXPECT_EQ(data_files::load("deep.json").error.message(),
            "data/deep.json: nested deeper than 64 levels of objects and lists");
  // Brackets inside texts are not nesting.
  folder.write("texty.json", "{\"a\": \"" + std::string(1000, '[') + "\\\"{\"}");
  EXPECT_TRUE(data_files::load("texty.json").ok());
}

TEST_F(DataFilesTest, RangedReadsRefuseValuesOutsideTheirRange) {
  const Record r = Record::parse(
      R"({"price": -5, "ok": 40, "boost": 1e300, "rtp": 0.97, "bets": [5, 10, -1], "odd": [0.5, 2.0]})");
  struct Case {
    const char* name;
    std::function<void(Fields&)> read;
    const char* message;  // "" when the read is fine
  };
  const std::vector<Case> cases = {
      {"negative price", [](Fields& f) { f.integer_in("price", 0, 100); },
       "data/x.json: key \"price\": must be from 0 to 100"},
      {"inside", [](Fields& f) { EXPECT_EQ(f.integer_in("ok", 0, 40), 40); }, ""},
      {"huge boost", [](Fields& f) { f.real_in("boost", 0, 10); },
       "data/x.json: key \"boost\": must be from 0 to 10"},
      {"a return", [](Fields& f) { EXPECT_DOUBLE_EQ(f.real_in("rtp", 0, 1.5), 0.97); }, ""},
      {"one bet below", [](Fields& f) { EXPECT_TRUE(f.integers_in("bets", 1, 100).empty()); },
       "data/x.json: key \"bets\": each must be from 1 to 100"},
      {"one factor above", [](Fields& f) { f.reals_in("odd", 0, 1); },
       "data/x.json: key \"odd\": each must be from 0 to 1"},
      {"missing", [](Fields& f) { f.integer_in("gone", 0, 1); },
       "data/x.json: key \"gone\": missing (expected a whole number)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fields fields("x.json", r);
    c.read(fields);
    EXPECT_EQ(fields.ok() ? std::string() : fields.error().message(), c.message);
  }
}

TEST_F(DataFilesTest, WholeRealsComeBackAsIntegers) {
  folder.write("n.json", R"({"a": 3.0, "b": [2.0, 2.5], "c": {"d": -1.0}})");
  const Record r = *data_files::load("n.json").value;
  EXPECT_TRUE(r["a"].is_number_integer());
  EXPECT_TRUE(r["b"][0].is_number_integer());
  EXPECT_TRUE(r["b"][1].is_number_float());
  EXPECT_EQ(r["c"]["d"], -1);
}

TEST_F(DataFilesTest, FieldsReportTheFirstProblemWithItsFullKey) {
  const Record r = Record::parse(R"({"n": 4, "rules": {"decks": "six"}, "bets": [1, "x"]})");
  Fields f("blackjack.json", r);
  EXPECT_EQ(f.integer("n"), 4);
  EXPECT_TRUE(f.ok());
  Fields rules = f.sub("rules");
  EXPECT_EQ(rules.integer("decks"), 0);
  EXPECT_FALSE(f.ok());  // shared with the nested reader
  f.integers("bets");    // a later problem does not replace the first
  EXPECT_EQ(f.error().message(),
            "data/blackjack.json: key \"rules.decks\": must be a whole number");
}

TEST_F(DataFilesTest, MissingKeysAndWrongShapesAreProblems) {
  const Record r = Record::parse(R"({"bets": [1, 2.5], "name": 3})");
  struct Case {
    std::function<void(Fields&)> read;
    std::string message;
  };
  const std::vector<Case> cases = {
      {[](Fields& f) { f.integer("start_bank"); },
       "data/x.json: key \"start_bank\": missing (expected a whole number)"},
      {[](Fields& f) { f.integers("bets"); },
       "data/x.json: key \"bets\": must be a list of whole numbers"},
      {[](Fields& f) { f.text("name"); }, "data/x.json: key \"name\": must be a text"},
      {[](Fields& f) { f.object("bets"); }, "data/x.json: key \"bets\": must be an object"},
  };
  for (const auto& c : cases) {
    Fields f("x.json", r);
    c.read(f);
    EXPECT_EQ(f.error().message(), c.message);
  }
}

TEST(DataFilesShipped, EconomyAndUnlocksAreWellFormed) {
  auto economy = data_files::load_as("economy.json", data_files::Top::object);
  ASSERT_TRUE(economy.ok()) << economy.error.message();
  Fields f("economy.json", *economy.value);
  EXPECT_GT(f.integer("start_bank"), 0);
  EXPECT_TRUE(f.ok()) << f.error().message();
  auto unlocks = data_files::load_as("unlocks.json", data_files::Top::array);
  ASSERT_TRUE(unlocks.ok()) << unlocks.error.message();
}

}  // namespace
