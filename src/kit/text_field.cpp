#include "kit/text_field.h"

#include <utility>

#include "kit/scene_tree.h"

namespace {
constexpr const char* CARET = "_";

// Drops the last UTF-8 character of `s` (its lead byte and continuations).
void erase_last(std::string& s) {
  while (!s.empty()) {
    const auto byte = static_cast<unsigned char>(s.back());
    s.pop_back();
    if ((byte & 0xC0) != 0x80) break;
  }
}
}  // namespace

TextField::TextField(std::string name, std::string caption, std::string value)
    : Button(std::move(name)), _caption(std::move(caption)), _value(std::move(value)) {
  refresh();
  listen(pressed, [this] {
    if (!_typing) start_typing();
  });
}

void TextField::set_value(std::string value) {
  stop_typing();
  _value = std::move(value);
  refresh();
}

void TextField::start_typing() {
  SceneTree* t = tree();
  if (!t || _typing) return;
  _typing = true;
  _draft = _value;
  t->start_typing(*this, [this](const InputEvent& e) { typed(e); });
  refresh();
}

void TextField::stop_typing() {
  if (!_typing) return;
  _typing = false;
  if (SceneTree* t = tree()) t->stop_typing(*this);
  refresh();
  finished.emit();
}

void TextField::typed(const InputEvent& e) {
  switch (e.kind) {
    case InputEvent::Kind::text:
      // A paste longer than the room is cut at a whole character.
      for (size_t i = 0; i < e.text.size();) {
        size_t n = 1;
        const auto lead = static_cast<unsigned char>(e.text[i]);
        while (i + n < e.text.size() &&
               (static_cast<unsigned char>(e.text[i + n]) & 0xC0) == 0x80 && lead >= 0xC0)
          ++n;
        if (_draft.size() + n > max_length) break;
        _draft.append(e.text, i, n);
        i += n;
      }
      break;
    case InputEvent::Kind::text_erase:
      erase_last(_draft);
      break;
    case InputEvent::Kind::text_done:
      if (!submit || submit(_draft)) {
        _value = _draft;
        stop_typing();
      }
      return;
    case InputEvent::Kind::text_cancel:
      stop_typing();
      return;
    default:
      return;
  }
  refresh();
  edited.emit(_draft);
}

void TextField::refresh() {
  text = _caption + (_typing ? _draft + CARET : _value);
  // Typed into, it keeps the focused look whatever the pointer does.
  shown_state = _typing ? std::optional<ButtonState>(ButtonState::focused) : std::nullopt;
}
