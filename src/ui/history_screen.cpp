#include "ui/history_screen.h"

#include <algorithm>

#include "base/text.h"
#include "core/catalog/games.h"
#include "core/progression/round_check.h"
#include "device/art.h"
#include "device/haptic.h"
#include "device/shot_switch.h"
#include "kit/scroll.h"
#include "platform/host.h"
#include "services/fairness.h"
#include "services/history_export.h"
#include "services/history_index.h"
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

  // The history as the file holds it, newest first, a page at a time: the
  // file is only indexed here, and each page reads its own lines.
  s.save.finish();
  s.history.finish(s.save);
  _index = std::make_unique<HistoryIndex>(s.history.path());

  _scroll = &add<Scroll>("Scroll", 18);
  _scroll->fade = art.color("bg");
  _scroll->anchor_right = _scroll->anchor_bottom = 1;
  _scroll->offset_left = SIDE;
  _scroll->offset_right = -SIDE;
  _scroll->offset_top = 640;
  _scroll->offset_bottom = -400;
  _scroll->content().name = "List";

  Box& stack = art.bottom_stack(*this);
  // Paging to older rounds, and back.
  Box& pages = stack.adopt(art.row());
  _newer = &pages.adopt(art.button("NEWER", 32));
  _newer->name = "Newer";
  _newer->min_size_custom = {PAGE_BUTTON_W, PAGE_BUTTON_H};
  _page = &pages.adopt(art.label("", 24, "mono"));
  _page->name = "Page";
  _page->stretch = true;
  _older = &pages.adopt(art.button("OLDER", 32));
  _older->name = "Older";
  _older->min_size_custom = {PAGE_BUTTON_W, PAGE_BUTTON_H};
  listen(_newer->pressed, [this] { turn(-1); });
  listen(_older->pressed, [this] { turn(1); });
  _note = &stack.adopt(art.label("", 22, "mono"));
  _note->name = "ExportNote";
  _note->wrap = true;
  Box& buttons = stack.adopt(art.row());
  Button& out = buttons.adopt(art.button("EXPORT"));
  out.name = "Export";
  out.stretch = true;
  listen(out.pressed, [this] { export_all(); });
  Button& back = buttons.adopt(art.button("BACK"));
  back.stretch = true;
  listen(back.pressed, [this] { close(); });
  show_page();
  g.shot.arm();
}

HistoryScreen::~HistoryScreen() = default;

void HistoryScreen::turn(int pages) {
  const size_t total = _index->rounds();
  if (pages < 0) {
    _first = _first >= SHOWN ? _first - SHOWN : 0;
  } else if (_first + SHOWN < total) {
    _first += SHOWN;
  }
  _g.haptic.tick();
  show_page();
}

void HistoryScreen::show_page() {
  Art& art = _g.art;
  Node& list = _scroll->content();
  // Nothing in the list takes taps: the rows can go at once.
  while (!list.children().empty()) list.detach_child(*list.children().back());
  const size_t total = _index->rounds();
  if (total == 0) {
    Label& none = list.adopt(art.label("no rounds on record yet.", ROW_TEXT, "mono"));
    none.name = "Empty";
    none.h_align = HAlign::left;
  }
  for (const Record& round : _index->newest(_first, SHOWN)) add_row(round);
  _scroll->scroll_to(0);
  const size_t last = std::min(total, _first + SHOWN);
  _page->text = total == 0 ? ""
                           : "ROUNDS " + std::to_string(_first + 1) + "-" + std::to_string(last) +
                                 " OF " + std::to_string(total);
  _newer->disabled = _first == 0;
  _older->disabled = last >= total;
}

void HistoryScreen::add_row(const Record& round) {
  Art& art = _g.art;
  const int64_t id = record::int_or(round, "id", -1);
  Box& row = _scroll->content().add<Box>("Round_" + std::to_string(id), Axis::vertical, 2);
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
  if (verdict != round_check::Verdict::verified) mark.color = art.alpha("sand", 0.65f);
  if (verdict == round_check::Verdict::failed) mark.color = art.color("rust");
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
