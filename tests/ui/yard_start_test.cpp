// The yard's first showing of a run: an open hand is resumed straight away,
// unless the yard was asked to stay or the main menu has been shown.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/text.h"
#include "core/catalog/games.h"
#include "core/catalog/in_play.h"
#include "yard_world.h"

using namespace yard_world;

namespace {

const char* const RESUME_POKER = "RESUME POKER   ·   hand still open";

// A save on disk with `in_play` as its open hand, read by a new run.
struct Launch {
  Launch(const std::string& in_play, std::vector<std::string> args = {})
      : h(write(folder, in_play), options(std::move(args))) {
    EXPECT_TRUE(h.ok()) << h.error();
  }
  static HarnessOptions options(std::vector<std::string> args) {
    HarnessOptions o;
    o.args = std::move(args);
    return o;
  }
  static std::filesystem::path write(const TempFolder& folder, const std::string& in_play) {
    folder.write("save.json",
                 R"({"v": 1, "glomb": 1000, "best": 1000, "in_play": )" + in_play + "}");
    return folder.path();
  }
  bool said(const std::string& line) const {
    const auto& c = h.console();
    return std::find(c.begin(), c.end(), line) != c.end();
  }

  TempFolder folder;
  Harness h;
};

const char* const POKER_HAND =
    R"({"game": "poker", "state": {"pot": 60}, "tier": {"buy_in": 1000, "bb": 20}})";

TEST(YardStart, AColdStartWithAnOpenHandGoesStraightToItsGame) {
  Launch run(POKER_HAND);
  stand_in(run.h, "Poker");
  ASSERT_TRUE(run.h.open("Yard"));
  EXPECT_EQ(current(run.h), "Poker");
  EXPECT_FALSE(run.said("READY yard"));
  EXPECT_TRUE(flag(run.h, RootTags::YARD_SEEN));
  // The hand is left for the game to resume.
  EXPECT_EQ(InPlay(run.h.services().save).game(), "poker");

  // Coming back to the yard later in the run shows it, hand or not.
  ASSERT_TRUE(run.h.open("Yard"));
  EXPECT_EQ(current(run.h), "Yard");
  EXPECT_TRUE(run.said("READY yard"));
  EXPECT_EQ(plate_texts(run.h).front(), RESUME_POKER);
}

TEST(YardStart, StayOrAMenuAlreadyShownKeepsTheYardWithResumeOnTop) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
    bool menu_shown;
  };
  const Case cases[] = {{"--stay", {"--stay"}, false}, {"menu shown", {}, true}};
  for (const Case& c : cases) {
    Launch run(POKER_HAND, c.args);
    stand_in(run.h, "Poker");
    if (c.menu_shown) {
      ASSERT_TRUE(run.h.open("Main")) << c.what;
    }
    ASSERT_TRUE(run.h.open("Yard")) << c.what;
    EXPECT_EQ(current(run.h), "Yard") << c.what;
    EXPECT_TRUE(run.said("READY yard")) << c.what;
    const auto texts = plate_texts(run.h);
    ASSERT_FALSE(texts.empty()) << c.what;
    EXPECT_EQ(texts.front(), RESUME_POKER) << c.what;
    // The resume opens the hand's game with the usual fade.
    ASSERT_TRUE(run.h.tap_text(RESUME_POKER)) << c.what;
    run.h.advance(0.2);
    EXPECT_EQ(current(run.h), "Poker") << c.what;
  }
}

TEST(YardStart, AHandOfAGameThisBuildLacksIsClearedAndTheYardShows) {
  Launch run(POKER_HAND);
  // The app asks its own screen list which hands it can finish.
  for (const GameInfo& game : Games::all()) {
    if (!game.hand_glomb) continue;
    EXPECT_EQ(run.h.services().save.resumable(game.id),
              run.h.app().registry().has(text::scene_of(game.id)))
        << game.id;
  }
  // A build without a poker table: the hand could never be finished, and
  // kept it would refuse every other game's start for good.
  run.h.services().save.set_resumable([](std::string_view game) { return game != "poker"; });
  testing::internal::CaptureStderr();
  ASSERT_TRUE(run.h.open("Yard"));
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(current(run.h), "Yard");
  EXPECT_EQ(run.h.find("Resume"), nullptr);
  EXPECT_NE(err.find("cannot resume (\"poker\"); cleared"), std::string::npos) << err;
  run.h.services().save.finish();
  EXPECT_TRUE(run.folder.json("save.json")["in_play"].is_null());
}

TEST(YardStart, ADamagedHandIsClearedFromTheSaveAndOffersNoResume) {
  for (const char* damaged :
       {R"({"game": "slots", "state": {}})", R"({"game": "poker"})", R"("poker")"}) {
    Launch run(damaged);
    stand_in(run.h, "Poker");
    ASSERT_TRUE(run.h.open("Yard")) << damaged;
    EXPECT_EQ(current(run.h), "Yard") << damaged;
    EXPECT_EQ(run.h.find("Resume"), nullptr) << damaged;
    run.h.services().save.finish();
    EXPECT_TRUE(run.folder.json("save.json")["in_play"].is_null()) << damaged;
  }
}

}  // namespace
