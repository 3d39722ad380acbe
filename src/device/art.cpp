#include "device/art.h"

#include <algorithm>

#include "device/concrete.h"
#include "device/concrete_cache.h"
#include "kit/layer.h"
#include "kit/paint.h"
#include "platform/renderer.h"
#include "platform/text_rasterizer.h"

namespace {
constexpr const char* CONCRETE = "concrete";
}  // namespace

Art::Art(const Settings& settings, SceneTree& tree) : _settings(settings), _tree(tree) {}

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
  return std::nullopt;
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

// ---- motion ----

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
