#include "ui/settings_screen.h"

#include <iterator>
#include <string>

#include "base/text.h"
#include "core/progression/session.h"
#include "device/art.h"
#include "device/haptic.h"
#include "device/navigator.h"
#include "device/sound.h"
#include "kit/box.h"
#include "kit/label.h"
#include "kit/text_field.h"
#include "services/build_version.h"
#include "services/fairness.h"
#include "ui/luck_text.h"
#include "ui/setting_toggle.h"
#include "ui/shell_layout.h"

namespace {
constexpr const char* RESET_TEXT = "RESET SAVE";
constexpr const char* ARMED_TEXT = "TAP TO WIPE";
constexpr double WIPE_TIMER_SECS = 3.0;
// A timer left over from an earlier arming finds less than this since the
// latest one and leaves the button armed.
constexpr double TIMER_MATCH_MS = 2900;

std::string look_text(Services& services, LookKind kind) {
  const char* what = kind == LookKind::backs ? "CARDS" : "CHIPS";
  return std::string(what) + "  " +
         text::upper(Workshop::look_name(kind, Workshop::current(services, kind)));
}

std::string reminder_text(const Services& services) {
  const int64_t minutes = Session::reminder_minutes(services);
  return minutes <= 0 ? std::string("REMINDER  OFF")
                      : "REMINDER  EVERY " + std::to_string(minutes) + " MIN";
}

std::string text_size_text(const Settings& settings) {
  return settings.text_size() == Settings::TextSize::large ? "TEXT  LARGE" : "TEXT  NORMAL";
}

std::string volume_text(const Settings& settings) {
  return "VOLUME  " + std::to_string(settings.whole("volume")) + "%";
}

// The next step up, from the quietest after the loudest; a stored volume
// between steps moves to the step above it.
int64_t next_volume(int64_t now) {
  for (int64_t step : Sound::VOLUMES)
    if (step > now) return step;
  return Sound::VOLUMES.front();
}
}  // namespace

SettingsScreen::SettingsScreen(Globals& g) : Overlay("SettingsScreen"), _g(g) {
  Art& art = g.art;
  // The wipe's timer and clock run while the game is paused.
  process_mode = ProcessMode::always;
  art.fill(*this);

  Box& head = add_head(art, "SETTINGS", 12, 0, 150);
  head.offset_bottom = 150;
  Label& version = head.adopt(art.label(build_version(), 28, "mono"));
  version.name = "Version";
  version.color = art.alpha("sand", 0.6f);

  Box& stack = art.bottom_stack(*this);
  for (const auto& [key, caption] : KEYS) {
    stack.add<SettingToggle>(g, std::string(key), std::string(caption), ToggleWidth::full);
  }
  Box& pair = stack.adopt(art.row());
  for (const auto& [key, caption] : PAIR) {
    auto& toggle =
        pair.add<SettingToggle>(g, std::string(key), std::string(caption), ToggleWidth::half);
    toggle.stretch = true;
    toggle.min_size_custom.x = shell_layout::HALF_W;
  }

  // The session reminder: off, or a plate after a round every 30 or 60 minutes.
  Button& reminder = stack.adopt(art.button(reminder_text(g.services), 40));
  reminder.name = "Reminder";
  reminder.min_size_custom.y = ROW_H;
  listen(reminder.pressed, [this, &reminder] {
    const int64_t now = Session::reminder_minutes(_g.services);
    const auto& choices = Session::REMINDER_CHOICES;
    const size_t n = std::size(choices);
    size_t i = 0;
    while (i < n && choices[i] != now) ++i;
    _g.services.settings.set_value("reminder", choices[(i + 1) % n]);
    reminder.text = reminder_text(_g.services);
    _g.haptic.tick();
  });
  add_text_size(stack);
  Box& sound = stack.adopt(art.row());
  add_volume(sound);
  auto& deck = sound.add<SettingToggle>(g, "four_colour", "4 COLOURS", ToggleWidth::half);
  deck.stretch = true;
  deck.min_size_custom.x = shell_layout::HALF_W;

  Box& looks = stack.adopt(art.row());
  add_look(looks, LookKind::backs);
  add_look(looks, LookKind::chips);

  add_player_seed(stack);

  Box& last = stack.adopt(art.row());
  _reset = &last.adopt(art.button(RESET_TEXT, 32));
  _reset->name = "ResetSave";
  _reset->min_size_custom.y = ROW_H;
  _reset->stretch = true;
  _reset->min_size_custom.x = shell_layout::HALF_W;
  listen(_reset->pressed, [this] { reset_tapped(); });
  Button& back = last.adopt(art.button("BACK", 40, Accent::yes));
  back.min_size_custom.y = ROW_H;
  back.stretch = true;
  back.min_size_custom.x = shell_layout::HALF_W;
  listen(back.pressed, [this] { close(); });
}

void SettingsScreen::add_player_seed(Box& stack) {
  Art& art = _g.art;
  Services& s = _g.services;
  // The player's part of every round's key: typed, or rolled with NEW. A
  // new one applies from the next round (the next shoe at blackjack).
  Box& row = stack.adopt(art.row());
  auto field = std::make_unique<TextField>("PlayerSeed", "SEED  ", Fairness::player_seed(s));
  field->min_size_custom.y = ROW_H;
  field->stretch = true;
  // One past the longest, to be told why it is too long; the longest fits
  // the field in the mono face.
  field->max_length = Fairness::PLAYER_SEED_MAX + 1;
  art.style_button(*field);
  field->font = art.font("mono");
  field->font_size = 22;
  // Typed into, the field is framed in the accent.
  FrameStyle& typing = field->frames[static_cast<int>(ButtonState::focused)];
  typing.border = art.color("rust");
  typing.border_width = 3;
  TextField* raw = field.get();
  listen(field->down, [this, raw] { _g.art.punch(*raw); });
  _seed = &row.adopt(std::move(field));
  Button& roll = row.adopt(art.button("NEW", 32));
  roll.name = "RollSeed";
  roll.min_size_custom = {SEED_ROLL_W, ROW_H};

  _seed_note = &stack.adopt(art.label("", 24, "mono"));
  _seed_note->name = "SeedNote";
  _seed_note->min_size_custom.y = SEED_NOTE_H;
  auto note = [this](const std::string& line, bool problem) {
    _seed_note->text = line;
    _seed_note->color = _g.art.alpha(problem ? "rust" : "sand", problem ? 1.0f : 0.7f);
  };
  const std::string applies = "APPLIES FROM THE NEXT ROUND";
  listen(_seed->edited, [note](const std::string& draft) {
    const auto problem = Fairness::player_seed_problem(draft);
    note(problem ? *problem : "ENTER KEEPS IT  ·  BACK LEAVES IT", problem.has_value());
  });
  _seed->submit = [this, note, applies](const std::string& draft) {
    if (const auto problem = Fairness::player_seed_problem(draft)) {
      note(*problem, true);
      _g.haptic.tick();
      return false;
    }
    Fairness::set_player_seed(_g.services, draft);
    _seed_taken = true;
    note("SEED KEPT  ·  " + applies, false);
    return true;
  };
  listen(_seed->finished, [this, note] {
    if (!_seed_taken) note("", false);
    _seed_taken = false;
  });
  listen(_seed->pressed, [this, note] {
    if (_seed->typing()) note("TYPE A SEED  ·  ENTER KEEPS IT", false);
  });
  listen(roll.pressed, [this, note, applies] {
    _seed->set_value(Fairness::set_player_seed(_g.services, ""));
    _g.haptic.tick();
    note("NEW SEED  ·  " + applies, false);
  });
}

Button& SettingsScreen::add_look(Node& row, LookKind kind) {
  Button& b = row.adopt(_g.art.button(look_text(_g.services, kind), 32));
  b.name = kind == LookKind::backs ? "Look_backs" : "Look_chips";
  b.min_size_custom.y = ROW_H;
  b.stretch = true;
  b.min_size_custom.x = shell_layout::HALF_W;
  Button* raw = &b;
  listen(b.pressed, [this, raw, kind] {
    Workshop::cycle(_g.services, kind);
    _g.haptic.tick();
    raw->text = look_text(_g.services, kind);
  });
  return b;
}

void SettingsScreen::add_text_size(Node& stack) {
  Button& b = stack.adopt(_g.art.button(text_size_text(_g.services.settings), 40));
  b.name = "TextSize";
  b.min_size_custom.y = ROW_H;
  Button* raw = &b;
  listen(b.pressed, [this, raw] {
    Settings& settings = _g.services.settings;
    const bool large = settings.text_size() == Settings::TextSize::large;
    settings.set_value("text_size", large ? Settings::TEXT_NORMAL : Settings::TEXT_LARGE);
    // Every screen lays itself out again at the new size from the next frame.
    settings.apply();
    _g.haptic.tick();
    raw->text = text_size_text(settings);
  });
}

void SettingsScreen::add_volume(Node& row) {
  Button& b = row.adopt(_g.art.button(volume_text(_g.services.settings), 32));
  b.name = "Volume";
  b.min_size_custom.y = ROW_H;
  b.stretch = true;
  b.min_size_custom.x = shell_layout::HALF_W;
  Button* raw = &b;
  listen(b.pressed, [this, raw] {
    Settings& settings = _g.services.settings;
    settings.set_value("volume", next_volume(settings.whole("volume")));
    _g.haptic.tick();
    raw->text = volume_text(settings);
  });
}

void SettingsScreen::reset_tapped() {
  if (_clock_ms - _armed_at_ms > WIPE_WINDOW_MS) {
    _armed_at_ms = _clock_ms;
    _reset->text = ARMED_TEXT;
    set_process([this](double dt_sec) { _clock_ms += dt_sec * 1000; });
    _reset->after(
        WIPE_TIMER_SECS,
        [this] {
          if (_clock_ms - _armed_at_ms < TIMER_MATCH_MS) return;  // armed again since
          _armed_at_ms = NOT_ARMED;
          _reset->text = RESET_TEXT;
          set_process(nullptr);
        },
        ProcessMode::always);
    return;
  }
  _armed_at_ms = NOT_ARMED;
  wipe();
}

void SettingsScreen::wipe() {
  Services& s = _g.services;
  // The committed seeds, the nonce and the player's seed go on: the history
  // beside the save is kept, and a seed once shown stays the one it seals.
  Record fresh = s.save.defaults();
  if (s.save.data.contains(Fairness::KEY)) fresh[Fairness::KEY] = s.save.data[Fairness::KEY];
  s.save.replace(std::move(fresh));
  s.save.write();
  // The yard shows the fresh balance as it is instead of counting up to it.
  s.settings.set_value("last_shown_bank", s.bank.glomb());
  _g.nav.go("Main");
}
