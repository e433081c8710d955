#pragma once
// Frame time of the running engine. Game time is scaled by the time scale; real time is not.

#include <cstdint>

namespace Platform {

struct TimeState {
  double time = 0.0;               // game time since start (scaled)
  double deltaTime = 0.0;          // game time of this frame
  double unscaledTime = 0.0;       // real time since start
  double unscaledDeltaTime = 0.0;  // real time of this frame
  double timeScale = 1.0;
  double fixedDeltaTime = 0.02;         // seconds of game time per fixed step
  double maximumDeltaTime = 1.0 / 3.0;  // a long stall counts as at most this much
  std::int64_t frameCount = 0;
  int targetFrameRate = -1;
};

// The screen the game draws to: the window's size, or the headless frame's.
struct DisplayState {
  int width = 1280;
  int height = 720;
  float dpi = 96.0f;
  int refreshRateNumerator = 60;  // refresh rate as a ratio, as displays report it
  int refreshRateDenominator = 1;
  int qualityLevel = 2;  // graphics quality: 0 low, 1 medium, 2 high (the settings' drop-down)
};

// Static access for game code, like the engine's Time class.
struct Time {
  static double time();
  static float deltaTime();
  static double unscaledTime();
  static float unscaledDeltaTime();
  static double realtimeSinceStartup() { return unscaledTime(); }
  static double timeScale();
  static void SetTimeScale(double scale);
  static float fixedDeltaTime();
  static std::int64_t frameCount();
};

}  // namespace Platform
