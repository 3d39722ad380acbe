#include "ui/history_screen.h"

#include "base/text.h"
#include "core/catalog/games.h"
#include "core/progression/round_check.h"
#include "device/art.h"
#include "device/shot_switch.h"
#include "kit/scroll.h"
#include "platform/host.h"
#include "services/fairness.h"
#include "services/history_export.h"
#include "services/services.h"

namespace {

constexpr float SIDE = 60;
constexpr float ROW_TEXT = 26;

std::string verdict_text(round_check::Verdict v) {
  switch (v) {
    case round_check::Verdict::verified:
      return "VERIFIED";
    case round_check::Verdict::failed:
      return "DOES NOT VERIFY";
    case round_check::Verdict::sealed:
      return "SEALED  the shoe is still in play";
    case round_check::Verdict::seeded_for_test:
      return "TEST SEED  not sealed";
    case round_check::Verdict::unsealed:
      return "NOT SEALED  dealt before rounds were sealed";
  }
  return "";
}

}  // namespace

std::string HistoryScreen::summary(const Record& round) {
  const std::string game = record::text_or(round, "game", "");
  const Record what = round.value("what", Record::object());
  if (!what.is_object()) return "";
  const GameInfo* info = Games::find(game);
  return info && info->round_summary ? info->round_summary(what) : "";
}

HistoryScreen::HistoryScreen(Globals& g) : Overlay("History"), _g(g) {
  Art& art = g.art;
  Services& s = g.services;
  art.fill(*this);

  Box& head = add_head(art, "HISTORY", 16, SIDE, 120);
  auto plain = [&](const std::string& text, const char* name) {
    Label& l = head.adopt(art.label(text, 24, "mono"));
    l.name = name;
    l.color = art.alpha("sand", 0.7f);
    l.h_align = HAlign::left;
    l.wrap = true;
    return &l;
  };
  plain(
      "every round is fixed before the bet: its seed is sealed (its SHA-256 shown on the "
      "game) and revealed after, so anyone can derive the round again.",
      "Proves");
  plain(
      "the seeds are kept on this device: this proves the game did not change a round "
      "after the bet, not that you could not look ahead.",
      "DoesNotProve");
  plain("player seed " + Fairness::player_seed(s), "PlayerSeed");
  std::string next;
  for (const auto& [game, sealed] : Fairness::next_commitments(s))
    next += (next.empty() ? "" : "   ") + game + " " + sealed.substr(0, 10) + "…";
  if (!next.empty()) plain("next sealed  " + next, "NextSealed");

  // The history as the file holds it, newest first.
  s.save.finish();
  s.history.finish(s.save);
  const std::vector<Record> rounds = history_export::rounds(s.history.lines());

  Scroll& scroll = add<Scroll>("Scroll", 18);
  scroll.fade = art.color("bg");
  scroll.anchor_right = scroll.anchor_bottom = 1;
  scroll.offset_left = SIDE;
  scroll.offset_right = -SIDE;
  scroll.offset_top = 640;
  scroll.offset_bottom = -300;
  scroll.content().name = "List";
  if (rounds.empty()) {
    Label& none = scroll.content().adopt(art.label("no rounds on record yet.", ROW_TEXT, "mono"));
    none.name = "Empty";
    none.h_align = HAlign::left;
  }
  size_t shown = 0;
  for (auto it = rounds.rbegin(); it != rounds.rend() && shown < SHOWN; ++it, ++shown) {
    const Record& round = *it;
    const int64_t id = record::int_or(round, "id", -1);
    Box& row = scroll.content().add<Box>("Round_" + std::to_string(id), Axis::vertical, 2);
    const std::string line = text::upper(record::text_or(round, "game", "")) + "   " +
                             std::to_string(record::int_or(round, "stake", 0)) + " → " +
                             std::to_string(record::int_or(round, "payout", 0)) + "   " +
                             summary(round);
    Label& top = row.adopt(art.label(line, ROW_TEXT, "mono"));
    top.name = "What";
    top.h_align = HAlign::left;
    const round_check::Verdict verdict = round_check::check(round);
    const Record unit = round.value("unit", Record::object());
    std::string under = verdict_text(verdict);
    if (unit.is_object() && unit.contains("nonce"))
      under += "   #" + std::to_string(record::int_or(unit, "nonce", 0)) + "  " +
               record::text_or(unit, "commitment", "").substr(0, 16) + "…";
    Label& mark = row.adopt(
        art.label(under, 22, "mono", verdict == round_check::Verdict::failed ? "rust" : "sand"));
    mark.name = "Mark";
    mark.h_align = HAlign::left;
    if (verdict != round_check::Verdict::verified) mark.color = art.alpha("sand", 0.55f);
    if (verdict == round_check::Verdict::failed) mark.color = art.color("rust");
  }
  if (rounds.size() > shown) {
    Label& more = scroll.content().adopt(art.label("the newest " + std::to_string(shown) + " of " +
                                                       std::to_string(rounds.size()) +
                                                       " rounds: EXPORT writes them all.",
                                                   22, "mono"));
    more.name = "More";
    more.h_align = HAlign::left;
  }

  Box& stack = art.bottom_stack(*this);
  _note = &stack.adopt(art.label("", 22, "mono"));
  _note->name = "ExportNote";
  _note->wrap = true;
  Box& buttons = stack.adopt(art.row(20));
  Button& out = buttons.adopt(art.button("EXPORT"));
  out.name = "Export";
  out.stretch = true;
  listen(out.pressed, [this] { export_all(); });
  Button& back = buttons.adopt(art.button("BACK"));
  back.stretch = true;
  listen(back.pressed, [this] { close(); });
  g.shot.arm();
}

void HistoryScreen::export_all() {
  Services& s = _g.services;
  const std::filesystem::path file = s.user_folder / EXPORT_NAME;
  const history_export::Exported done = history_export::write(s, file);
  if (!done.ok) {
    _note->text = "COULD NOT EXPORT: " + done.error;
    return;
  }
  // A browser hands the file to the player as a download; a desktop says where it is.
  if (host::offer_download(file.string(), EXPORT_NAME)) {
    _note->text = std::to_string(done.rounds) + " ROUNDS EXPORTED AS A DOWNLOAD";
  } else {
    _note->text = std::to_string(done.rounds) + " ROUNDS WRITTEN TO " + file.string();
  }
}
