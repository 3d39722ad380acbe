#include "ui/goals_screen.h"

#include <algorithm>
#include <vector>

#include "core/progression/goals.h"
#include "device/art.h"
#include "device/console.h"
#include "device/haptic.h"
#include "device/shot_switch.h"
#include "ui/shop_row.h"

namespace {
constexpr float SIDE = 60;
constexpr float LIST_TOP = 330;
// Room kept between the list and the buttons below it.
constexpr float LIST_GAP = 30;

int rank(GoalStatus status) {
  switch (status) {
    case GoalStatus::ready:
      return 0;
    case GoalStatus::open:
      return 1;
    case GoalStatus::claimed:
      return 2;
  }
  return 1;
}

std::string claimed_note(int64_t glomb) {
  return "+" + std::to_string(glomb) + " glomb claimed";
}
}  // namespace

GoalsScreen::GoalsScreen(Globals& g) : Overlay("GoalsScreen"), _g(g) {
  Art& art = g.art;
  art.fill(*this);

  Box& head = add_head(art, "GOALS", 14, SIDE, 90);
  _note = &head.adopt(art.label("", 30, "mono"));
  _note->name = "Note";

  _list = &add<Scroll>("List", Art::GAP);
  _list->fade = art.color("bg");
  _stack = &art.bottom_stack(*this, SIDE);

  rebuild();
  g.console.ready("goals");
  g.shot.arm();
}

void GoalsScreen::layout_children() {
  Node::layout_children();
  // The list fills what the buttons below leave, which changes with CLAIM ALL.
  const float bottom = _stack->rect().y - LIST_GAP;
  _list->set_layout_rect({SIDE, LIST_TOP, size().x - 2 * SIDE, std::max(0.0f, bottom - LIST_TOP)});
}

void GoalsScreen::rebuild() {
  Art& art = _g.art;
  Services& s = _g.services;
  for (const auto& c : _list->content().children()) c->queue_free();
  for (const auto& c : _stack->children()) c->queue_free();

  const std::string day = Goals::today(s, s.clock.local_date());
  const Record& entries = Goals::state(s);
  struct Shown {
    const GoalRow* row;
    GoalStatus status;
  };
  std::vector<Shown> shown;
  for (const GoalRow& row : Goals::config())
    shown.push_back({&row, Goals::status(entries, row, day)});
  std::stable_sort(shown.begin(), shown.end(),
                   [](const Shown& a, const Shown& b) { return rank(a.status) < rank(b.status); });

  const ShopRowSizes sizes{.min_height = 170, .title = 32, .detail = 26, .figure = 34};
  int64_t ready = 0;
  for (const Shown& goal : shown) {
    const GoalRow& row = *goal.row;
    const bool is_ready = goal.status == GoalStatus::ready;
    ready += is_ready ? 1 : 0;
    auto view = std::make_unique<ShopRow>(art, "Goal_" + row.id, sizes);
    art.style_button(*view, is_ready ? Accent::yes : Accent::no);
    view->disabled = !is_ready;
    const Color strong = art.color(is_ready ? "rust" : "sand");
    view->title().text = row.text;
    view->title().color = strong;
    std::string progress = row.daily ? "daily   " : "";
    if (goal.status == GoalStatus::claimed) {
      progress += "CLAIMED";
    } else {
      progress +=
          std::to_string(Goals::progress(entries, row, day)) + " / " + std::to_string(row.target);
    }
    view->detail().text = progress;
    view->figure().text = "+" + std::to_string(row.reward) + (row.yard > 0 ? "\n+yard" : "");
    view->figure().color = strong;
    view->content().opacity = is_ready ? 1.0f : goal.status == GoalStatus::open ? 0.8f : 0.4f;
    ShopRow& added = _list->content().adopt(std::move(view));
    if (is_ready) listen(added.pressed, [this, id = row.id] { claim(id); });
  }

  _note->text = ready > 0 ? std::to_string(ready) + " ready to claim"
                          : std::string("tap a finished goal to collect it");
  if (ready > 0) {
    Button& all =
        _stack->adopt(art.button("CLAIM ALL   " + std::to_string(ready), 56, Accent::yes));
    all.name = "ClaimAll";
    listen(all.pressed, [this] { claim_all(); });
  }
  Button& back = _stack->adopt(art.button("BACK"));
  listen(back.pressed, [this] { close(); });
  // Wrapped texts take their height from their width, known only after one
  // layout: lay out now so the frame draws the new rows at their true height.
  if (in_tree()) tree()->layout();
}

void GoalsScreen::claim(const std::string& id) {
  const auto result = Goals::claim(_g.services, _g.services.clock.local_date(), id);
  if (result) _g.haptic.heavy();
  rebuild();
  _note->text = claimed_note(result ? result->glomb : 0) +
                (result && result->yard > 0 ? "   yard level up" : "");
}

void GoalsScreen::claim_all() {
  const int64_t paid = Goals::claim_all(_g.services, _g.services.clock.local_date());
  _g.haptic.heavy();
  rebuild();
  _note->text = claimed_note(paid);
}
