// The smallest program that does what the game's start must: SDL up, a
// 540 x 960 window on the offscreen driver, a software renderer, one frame
// cleared and presented, then out. With "--libraries" it also starts the
// two libraries the game starts (SDL_ttf and SDL_image). app_bench times it
// beside the game in the same run, so the game's start is a ratio to what no
// program on this machine can beat.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  const bool libraries = argc > 1 && std::strcmp(argv[1], "--libraries") == 0;
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
    return 1;
  }
  if (libraries) {
    if (TTF_Init() != 0) return 1;
    IMG_Init(IMG_INIT_PNG);
  }
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540,
                                        960, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
    return 1;
  }
  SDL_SetRenderDrawColor(renderer, 43, 41, 38, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  std::puts("READY main_menu");  // the line the benchmark waits for, as the game prints it
  std::fflush(stdout);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  if (libraries) {
    IMG_Quit();
    TTF_Quit();
  }
  SDL_Quit();
  return 0;
}
