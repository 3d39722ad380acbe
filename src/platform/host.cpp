#include "platform/host.h"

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
