#include "ui/save_plate.h"

#include "device/art.h"
#include "kit/box.h"

namespace {
constexpr float LINE_H = 56;
constexpr float PAD = 16;
constexpr float TEXT_SIZE = 36;
// Room kept at the top right for the pause button every game screen has.
constexpr float PAUSE_ROOM = 170;
}  // namespace

SavePlate::SavePlate(Globals& globals) : Layer(NAME, ORDER), _g(globals) {
  process_mode = ProcessMode::always;  // a paused screen still shows it and tries
  taps = Taps::pass;
  Art& art = _g.art;
  _bar = &add<Panel>("SavePlateBar", art.color("ink"));
  _bar->border = art.color("rust");
  _bar->border_width = 3;
  _bar->anchor_right = 1;
  _bar->offset_right = -PAUSE_ROOM;
  _bar->taps = Taps::pass;
  Box& lines = _bar->add<Box>("SavePlateLines", Axis::vertical, 0);
  lines.fill_parent(PAD);
  lines.align = Align::center;
  _problem = &lines.adopt(art.label("", TEXT_SIZE, "mono", "rust"));
  _problem->name = PROBLEM;
  _folder = &lines.adopt(art.label(_g.services.folder_note, TEXT_SIZE * 0.8f, "mono", "sand"));
  _folder->name = FOLDER;
  // A long path shrinks to fit on its line rather than run off the plate.
  _folder->fit_width = Art::BASE_W - PAUSE_ROOM - 4 * PAD;
  show("");
}

bool SavePlate::stale() const {
  return _g.services.save.write_problem() != _shown;
}

void SavePlate::refresh() {
  const std::string problem = _g.services.save.write_problem();
  if (problem != _shown) show(problem);
}

void SavePlate::show(const std::string& problem) {
  _shown = problem;
  _problem->text = problem.empty() ? "" : "CANNOT SAVE: " + problem;
  _problem->visible = !problem.empty();
  _folder->visible = !_g.services.folder_note.empty();
  const int lines = (_problem->visible ? 1 : 0) + (_folder->visible ? 1 : 0);
  _bar->visible = lines > 0;
  _bar->offset_bottom = 2 * PAD + LINE_H * static_cast<float>(lines);
  if (problem.empty()) {
    if (_retry_timer >= 0) cancel_timer(_retry_timer);
    _retry_timer = -1;
  } else if (_retry_timer < 0) {
    _retry_timer = after(
        RETRY_SECS, [this] { retry(); }, ProcessMode::always);
  }
}

void SavePlate::retry() {
  _retry_timer = -1;
  _g.services.save.retry();
  // The try may land at once (an instant disk) or later: either way the
  // plate follows the save, and a plate that stays tries again.
  _shown = "?";
  refresh();
}
