#include "platform/host.h"

#include <cstdint>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

#ifdef __EMSCRIPTEN__
// The page's hooks (web/pre.js).
EM_JS(void, page_game_exited, (int status), { Module.glombExited(status); });
EM_JS(void, page_persist_user_folder, (), { Module.glombPersist(); });
EM_JS(int, page_prefers_reduced_motion, (), {
  return window.matchMedia && window.matchMedia('(prefers-reduced-motion: reduce)').matches ? 1 : 0;
});
// The file's bytes as a Blob behind a link clicked at once.
EM_JS(void, page_offer_download, (const char* path, const char* name), {
  const bytes = FS.readFile(UTF8ToString(path));
  const url = URL.createObjectURL(new Blob([bytes], {
    type:
      'application/x-ndjson'
  }));
  const link = document.createElement('a');
  link.href = url;
  link.download = UTF8ToString(name);
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(
      function() { URL.revokeObjectURL(url); }, 10000);
});

// Focuses (or leaves) the page's hidden input, which brings up a phone's keyboard.
EM_JS(void, page_set_typing, (int on), {
  if (Module.glombTyping) Module.glombTyping(!!on);
});

namespace {
struct Loop {
  std::function<bool()> step;
  std::function<int()> finish;
};

std::function<void()>& hidden_handler() {
  static std::function<void()> handler;
  return handler;
}

void browser_frame(void* arg) {
  auto* loop = static_cast<Loop*>(arg);
  if (loop->step()) return;
  emscripten_cancel_main_loop();
  const int status = loop->finish();
  delete loop;
  host::persist_user_folder();
  // The page shows the end and keeps the status for a test.
  page_game_exited(status);
}
}  // namespace

// Called by the page on "visibilitychange" to hidden and on "pagehide".
extern "C" EMSCRIPTEN_KEEPALIVE void glomb_page_hidden() {
  if (hidden_handler()) hidden_handler()();
}

// Called by the page when the browser's back gesture or key goes back in
// the page's history: the game takes it as its own back key, through the
// same events a key gives.
extern "C" EMSCRIPTEN_KEEPALIVE void glomb_page_back() {
  for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = SDLK_AC_BACK;
    event.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    SDL_PushEvent(&event);
  }
}

// Called by the page with what its hidden input was given while the game
// types: kind 0 a character (`code_point`), 1 Backspace, 2 Enter, 3 Escape.
// They become the events a desktop keyboard gives.
extern "C" EMSCRIPTEN_KEEPALIVE void glomb_page_typed(int kind, int code_point) {
  SDL_Event event{};
  if (kind == 0) {
    const auto c = static_cast<uint32_t>(code_point);
    char* out = event.text.text;
    if (c < 0x80) {
      out[0] = static_cast<char>(c);
    } else if (c < 0x800) {
      out[0] = static_cast<char>(0xC0 | (c >> 6));
      out[1] = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out[0] = static_cast<char>(0xE0 | (c >> 12));
      out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out[2] = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x110000) {
      out[0] = static_cast<char>(0xF0 | (c >> 18));
      out[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out[3] = static_cast<char>(0x80 | (c & 0x3F));
    } else {
      return;
    }
    event.type = SDL_TEXTINPUT;
    SDL_PushEvent(&event);
    return;
  }
  const SDL_Keycode keys[] = {SDLK_BACKSPACE, SDLK_RETURN, SDLK_ESCAPE};
  if (kind < 1 || kind > 3) return;
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.keysym.sym = keys[kind - 1];
  event.key.keysym.scancode = SDL_GetScancodeFromKey(keys[kind - 1]);
  SDL_PushEvent(&event);
  event.type = SDL_KEYUP;
  event.key.state = SDL_RELEASED;
  SDL_PushEvent(&event);
}

void host::set_typing(bool on) {
  page_set_typing(on ? 1 : 0);
}

bool host::drives_frames() {
  return true;
}

int host::run(std::function<bool()> step, std::function<int()> finish) {
  // Frame rate 0: the browser's animation frames. The call returns, and so
  // does main(): the loop owns what the frames need.
  emscripten_set_main_loop_arg(browser_frame, new Loop{std::move(step), std::move(finish)}, 0, 0);
  return 0;
}

void host::on_page_hidden(std::function<void()> hidden) {
  hidden_handler() = std::move(hidden);
}

void host::persist_user_folder() {
  page_persist_user_folder();
}

bool host::prefers_reduced_motion() {
  return page_prefers_reduced_motion() != 0;
}

bool host::can_quit() {
  return false;
}

bool host::offer_download(const std::string& path, const std::string& name) {
  page_offer_download(path.c_str(), name.c_str());
  return true;
}

#else

void host::set_typing(bool /*on*/) {}

bool host::drives_frames() {
  return false;
}

int host::run(std::function<bool()> step, std::function<int()> finish) {
  while (step()) {
  }
  const int status = finish();
  step = nullptr;  // the app goes now, before the status is returned
  finish = nullptr;
  return status;
}

void host::on_page_hidden(std::function<void()>) {}

void host::persist_user_folder() {}

bool host::prefers_reduced_motion() {
  return false;
}

bool host::can_quit() {
  return true;
}

bool host::offer_download(const std::string&, const std::string&) {
  return false;
}

#endif
