#include "platform/vibrator.h"

#include <SDL.h>

#include <string_view>

bool Vibrator::platform_is_handheld() {
  const std::string_view name = SDL_GetPlatform();
  return name == "Android" || name == "iOS";
}

Vibrator::Vibrator(bool handheld) : _handheld(handheld) {
  if (!_handheld) return;
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0 || SDL_NumHaptics() < 1) return;
  SDL_Haptic* h = SDL_HapticOpen(0);
  if (h && SDL_HapticRumbleInit(h) == 0) {
    _device = h;
  } else if (h) {
    SDL_HapticClose(h);
  }
}

Vibrator::~Vibrator() {
  if (_device) SDL_HapticClose(static_cast<SDL_Haptic*>(_device));
  if (_handheld) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void Vibrator::pulse(int ms) {
  if (!_handheld || ms <= 0) return;
  ++_pulses;
  _last_ms = ms;
  if (_device)
    SDL_HapticRumblePlay(static_cast<SDL_Haptic*>(_device), 1.0f, static_cast<Uint32>(ms));
}
