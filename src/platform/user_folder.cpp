#include "platform/user_folder.h"

#include <SDL.h>

#include <system_error>

std::filesystem::path platform_user_folder() {
#ifdef __EMSCRIPTEN__
  // The page mounts IndexedDB here and fills it before main() runs (web/pre.js).
  return "/user";
#endif
  std::filesystem::path folder;
  if (char* pref = SDL_GetPrefPath("glomb", "glomb")) {
    folder = pref;
    SDL_free(pref);
  } else {
    folder = std::filesystem::current_path() / "user";
  }
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  return folder;
}
