#include "device/art.h"

#include <algorithm>
#include <iostream>

#include "device/concrete.h"
#include "device/concrete_cache.h"
#include "device/globals.h"
#include "kit/layer.h"
#include "kit/paint.h"
#include "platform/renderer.h"
#include "platform/text_rasterizer.h"

namespace {
constexpr const char* CONCRETE = "concrete";
}  // namespace

Art::Art(const Settings& settings, SceneTree& tree, const ScreenRegistry& registry,
         const std::vector<std::string>& args)
    : _settings(settings), _tree(tree), _registry(registry), _args(args) {
  // The same with effects on or off: a fade is no guard against a second tap.
  // A picture run (--shot=) takes no taps, and its picture shows the screen
  // as a player finds it once it takes them, not greyed while it waits.
  const bool picture_run = std::any_of(
      args.begin(), args.end(), [](const std::string& a) { return a.starts_with("--shot="); });
  _tree.set_tap_wait(picture_run ? 0 : TAP_WAIT_SECS);
}

std::optional<DataError> Art::start(Renderer& renderer, TextRasterizer& text) {
  auto palette_file = data_files::load_as("palette.json", data_files::Top::object);
  if (!palette_file.ok()) return palette_file.error;
  auto palette = Palette::parse(*palette_file.value);
  if (!palette.ok()) return palette.error;
  _palette = std::move(*palette.value);
  for (const char* needed : {"bg", "ink", "rust", "sand"}) {
    if (!_palette.find(needed))
      return DataError{"palette.json", needed, "missing (expected a colour text)"};
  }

  auto fonts_file = data_files::load_as("fonts.json", data_files::Top::object);
  if (!fonts_file.ok()) return fonts_file.error;
  for (const auto& [name, path] : fonts_file.value->items()) {
    if (!path.is_string()) return DataError{"fonts.json", name, "must be a font file path"};
    const auto full = data_files::folder() / path.get<std::string>();
    if (!text.load(name, full.string())) {
      return DataError{"fonts.json", name, "cannot open " + full.string()};
    }
    _fonts[name] = name;
  }
  for (const char* needed : {"heavy", "mono"}) {
    if (!_fonts.contains(needed))
      return DataError{"fonts.json", needed, "missing (expected a font file path)"};
  }

  renderer.set_clear_color(color("bg"));
  renderer.add_image(
      CONCRETE, _cache_folder.empty()
                    ? make_concrete(color("bg"), color("ink"), color("rust"))
                    : cached_concrete(_cache_folder, color("bg"), color("ink"), color("rust")));

  Layer& concrete = _tree.root().add<Layer>("Concrete", -1);
  fill(concrete);

  _boxing = _tree.node_entered.connect([this](Node& n) { box(n); });
  for (const auto& child : _tree.root().children()) box(*child);
  return std::nullopt;
}

void Art::box(Node& n) {
  if (n.parent() != &_tree.root() || n.marks.contains("layer") || n.marks.contains("_boxed"))
    return;
  n.marks.insert("_boxed");
  n.center_in_parent({BASE_W, BASE_H});
}

// ---- look ----

Color Art::color(std::string_view name) const {
  if (auto c = _palette.find(name)) return *c;
  data_files::fail(
      {"palette.json", std::string(name), "missing (the program asks for this colour)"});
}

const std::string& Art::font(std::string_view name) const {
  if (auto it = _fonts.find(name); it != _fonts.end()) return it->second;
  data_files::fail({"fonts.json", std::string(name), "missing (the program asks for this font)"});
}

void Art::style_label(Label& label, float size, std::string_view font_name,
                      std::string_view color_name) const {
  label.font = font(font_name);
  label.font_size = size;
  label.color = color(color_name);
}

void Art::style_button(Button& b, Accent accent) const {
  const Color fg = color(accent == Accent::yes ? "rust" : "sand");
  const Color bg = color("bg");
  const Color faint = fg.with_alpha(0.35f);
  b.font = font("heavy");
  auto frame = [](Color face, Color border) {
    FrameStyle f;
    f.face = face;
    f.border = border;
    f.border_width = 2;
    f.margin_left = f.margin_right = 24;
    f.margin_top = f.margin_bottom = 16;
    return f;
  };
  for (ButtonState s : {ButtonState::idle, ButtonState::hovered, ButtonState::focused}) {
    b.frames[static_cast<int>(s)] = frame(bg, fg);
    b.text_colors[static_cast<int>(s)] = fg;
  }
  b.frames[static_cast<int>(ButtonState::pressed)] = frame(fg, fg);
  b.text_colors[static_cast<int>(ButtonState::pressed)] = color("ink");
  b.frames[static_cast<int>(ButtonState::disabled)] = frame(bg, faint);
  b.text_colors[static_cast<int>(ButtonState::disabled)] = faint;
}

Direction Art::dir() const {
  return _settings.flag("left_hand") ? Direction::right_to_left : Direction::left_to_right;
}

// ---- widget factory ----

std::unique_ptr<Button> Art::button(const std::string& text, float size, Accent accent) {
  auto b = std::make_unique<Button>(text, text);
  b->font_size = size;
  b->min_size_custom.y = 140;
  style_button(*b, accent);
  Button* raw = b.get();
  b->listen(b->down, [this, raw] { punch(*raw); });
  return b;
}

std::unique_ptr<Label> Art::label(const std::string& text, float size, std::string_view font_name,
                                  std::string_view color_name) const {
  auto l = std::make_unique<Label>("", text);
  style_label(*l, size, font_name, color_name);
  l->h_align = HAlign::center;
  return l;
}

std::unique_ptr<Box> Art::row(float spacing) const {
  return std::make_unique<Box>("", Axis::horizontal, spacing, dir());
}

Box& Art::bottom_stack(Node& parent, float side, float bottom) const {
  Box& stack = parent.add<Box>("BottomStack", Axis::vertical, GAP);
  stack.anchor_left = 0;
  stack.anchor_right = 1;
  stack.anchor_top = stack.anchor_bottom = 1;
  stack.offset_left = side;
  stack.offset_right = -side;
  stack.offset_top = stack.offset_bottom = -bottom;
  stack.grow_v = Grow::begin;
  return stack;
}

Panel& Art::fill(Node& parent) const {
  Panel& p = parent.add<Panel>("Fill", color("bg"));
  p.pattern = CONCRETE;
  p.fill_parent();
  p.taps = Taps::pass;
  return p;
}

Panel& Art::dim(Node& parent) const {
  Panel& p = parent.add<Panel>("Dim", alpha("ink", 0.85f));
  p.fill_parent();
  p.taps = Taps::stop;
  return p;
}

std::unique_ptr<Node> Art::padlock(std::string_view color_name, int unit) const {
  const Color c = color(color_name);
  const float u = static_cast<float>(unit);
  const float border = static_cast<float>(std::max(2, unit / 2));
  auto p = std::make_unique<Paint>("Padlock", [c, u, border](Canvas& canvas, const Paint&) {
    canvas.stroke_rect({1 * u, 0, 4 * u, 5 * u}, c, border);  // the shackle
    canvas.fill_rect({0, 3.5f * u, 6 * u, 4.5f * u}, c);      // the body
  });
  p->min_size_custom = {6 * u, 8 * u};
  p->set_rect({0, 0, 6 * u, 8 * u});
  p->taps = Taps::pass;
  return p;
}

Label& Art::sit_label(Node& parent) const {
  Label& l = parent.add<Label>("SitLabel", "");
  style_label(l, 26, "mono", "sand");
  l.color = alpha("sand", 0.6f);
  l.h_align = HAlign::left;
  l.set_rect({24, 92, 0, 0});
  l.taps = Taps::pass;
  return l;
}

// ---- motion and navigation ----

void Art::punch(Node& widget, float amount, double secs) {
  if (!effects_on() || !_tree.alive(&widget) || !widget.visible_in_tree() || widget.doomed())
    return;
  if (Tween* running = widget.tagged_tween("_punch")) running->kill();
  widget.pivot = widget.size() * 0.5f;
  widget.scale = {1, 1};
  widget.tween("_punch")
      .set_mode(ProcessMode::always)
      .to(widget.scale, Vec2{amount, amount}, secs / 2)
      .to(widget.scale, Vec2{1, 1}, secs / 2);
}

Node* Art::screen() const {
  return _tree.alive(_screen) && !_screen->doomed() ? _screen : nullptr;
}

bool Art::switch_to(std::string_view name) {
  if (!_globals) return false;
  std::unique_ptr<Node> next = _registry.build(name, *_globals, _pick);
  if (!next) return false;
  if (Node* old = screen()) old->queue_free();
  _screen = &_tree.root().add_child(std::move(next));
  return true;
}

std::unique_ptr<Node> Art::build(std::string_view name) const {
  return _globals ? _registry.build(name, *_globals, _pick) : nullptr;
}

void Art::quit() {
  if (_quit_hook) _quit_hook();
}

void Art::go(std::string_view name) {
  if (_changing) return;
  if (!effects_on()) {
    if (!switch_to(name)) std::cerr << "no screen named " << name << "\n";
    _tree.set_paused(false);
    return;
  }
  _changing = true;
  Layer& fade = _tree.root().add<Layer>("Fade", 100);
  fade.process_mode = ProcessMode::always;
  Panel& curtain = fade.add<Panel>("Curtain", alpha("ink", 0));
  curtain.fill_parent();
  curtain.taps = Taps::stop;
  fade.tween()
      .set_mode(ProcessMode::always)
      .to(curtain.fill, color("ink"), FADE_SECS)
      .call([this, &fade, scene = std::string(name)] {
        if (!switch_to(scene)) std::cerr << "no screen named " << scene << "\n";
        _tree.set_paused(false);
        _changing = false;
        fade.after_frames(
            2, [&fade] { fade.queue_free(); }, ProcessMode::always);
      });
}

void Art::maybe_shot(Node&) {
  if (_shot_armed) return;  // one picture per run
  for (const auto& a : _args) {
    if (!a.starts_with("--shot=")) continue;
    _shot_armed = true;
    const std::string path = a.substr(7);
    // On the root, so the picture is taken even if the screen changes first.
    _tree.root().after_frames(
        3,
        [this, path] {
          if (_shot_hook) _shot_hook(path);
        },
        ProcessMode::always);
    return;
  }
}

void Art::ready(std::string_view name) {
  say("READY " + std::string(name));
}

void Art::say(const std::string& line) {
  std::cout << line << std::endl;
  console.emit(line);
}

std::string Art::num(int64_t n) {
  // Unsigned, so that the most negative number has an absolute value too.
  uint64_t v = n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
  std::string digits = std::to_string(v);
  std::string out;
  const size_t lead = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
  out.append(digits, 0, lead);
  for (size_t i = lead; i < digits.size(); i += 3) {
    out += ',';
    out.append(digits, i, 3);
  }
  return n < 0 ? "-" + out : out;
}

std::string Art::version() {
  return std::string("v") + GLOMB_VERSION;
}
