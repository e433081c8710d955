#pragma once
// `thief --monkey SEED`: random play for the soak. In every scene it reaches it taps the UI
// elements a finger can reach (menus, panels, pause, the ad and consent overlays), now and
// then a random point, and during play pushes the on-screen stick, swipes the look pad and
// taps or holds the touch buttons. Every so often it draws a new services script, so ads,
// consent, tracking and analytics succeed or fail at random. One seed drives every choice:
// the same seed gives the same run and the same log.
//
// It presses the controls as the player bot does: UI elements through UiInput's hit test, the
// touch controls with a TouchDriver. Each action is logged ("Monkey: tap PlayButton"); errors
// and warnings are echoed on standard error with their level ("error: ..."), so a soak can tell
// them from the rest of the log; when it goes it logs what it did.

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "bot/monkey_random.h"
#include "platform/core/engine.h"
#include "platform/input/touch_driver.h"
#include "platform/log/log.h"

namespace Bot {

class Monkey final : public Platform::EngineSystem {
 public:
  // The exit screen's "Yes" ends the process; the monkey leaves it alone so the run goes on.
  static constexpr const char* kNeverTap = "YesButton";

  Monkey(Platform::Engine& engine, std::uint64_t seed);
  ~Monkey() override;
  Monkey(const Monkey&) = delete;
  Monkey& operator=(const Monkey&) = delete;

  const std::set<std::string>& scenesVisited() const { return scenes_; }
  long taps() const { return taps_; }

  void OnInput() override;

 private:
  // Writes errors and warnings to standard error with their level.
  class LevelEcho final : public Platform::LogSink {
   public:
    void Write(Platform::LogLevel level, std::string_view text) override;
  };

  void WatchScene();
  void DrawServices(double now);
  void Act(double now);
  bool TapElement();
  bool TapPoint();
  bool PushStick(double now);
  bool Swipe(double now);
  bool TouchButton(double now);
  void EndMoves(double now);

  Platform::Engine& engine_;
  MonkeyRandom random_;
  Platform::TouchDriver fingers_;
  LevelEcho echo_;
  Platform::ScopedLogSink echoScope_;
  std::string scene_;
  std::set<std::string> scenes_;
  double nextAct_ = 0.0;
  double nextServices_ = 0.0;
  // Moves in progress: each ends at its time (a negative time: none runs).
  std::string stick_;
  double stickEnd_ = -1.0;
  std::string pad_;
  glm::vec2 swipe_{0.0f};  // pixels per frame
  double swipeEnd_ = -1.0;
  std::string held_;
  double holdEnd_ = -1.0;
  long taps_ = 0;
  long moves_ = 0;
  long profiles_ = 0;
};

}  // namespace Bot
