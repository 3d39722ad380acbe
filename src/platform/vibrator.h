#pragma once
// The device's vibration motor. Only a handheld vibrates; on a desktop a
// pulse does nothing. Pulses are counted so that tests can see them.
#include <cstdint>

class Vibrator {
 public:
  /// Whether the program runs on a phone or tablet.
  static bool platform_is_handheld();

  /// A motor for a handheld (`handheld` true opens the first rumble device
  /// there is, if any) or the silent desktop one.
  explicit Vibrator(bool handheld = platform_is_handheld());
  ~Vibrator();
  Vibrator(const Vibrator&) = delete;
  Vibrator& operator=(const Vibrator&) = delete;

  bool handheld() const { return _handheld; }
  /// Vibrates for `ms` milliseconds on a handheld; nothing elsewhere.
  void pulse(int ms);
  /// Pulses given on a handheld since start, and the length of the last.
  int64_t pulses() const { return _pulses; }
  int last_ms() const { return _last_ms; }

 private:
  bool _handheld;
  void* _device = nullptr;  // the SDL haptic device, when one opened
  int64_t _pulses = 0;
  int _last_ms = 0;
};
