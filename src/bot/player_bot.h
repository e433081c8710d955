#pragma once
// The player bot: follows a plan (bot_plan.h) through the same controls a person uses. It
// taps UI buttons by name (UiInput::TapButton) and drives the on-screen joystick, look pad and
// buttons with fingers (TouchDriver); it only reads the game (where the player stands and
// looks) to decide where to push.
//
// It is an engine system: each input phase it takes its turn after UiInput, so its touches
// reach the controls in the next frame, as a person's would. Real time (unscaled) measures
// waits and timeouts, so a paused game still times out.
//
//   Bot::PlayerBot bot(engine, std::move(plan));
//   while (bot.status() == Bot::PlayerBot::Status::Running) engine.Frame();

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "bot/bot_plan.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/input/touch_driver.h"
#include "platform/ui/button.h"
#include "platform/vehicle/vehicle.h"

class FirstPersonCamera;
class FirstPersonController;

namespace Bot {

class PlayerBot final : public Platform::EngineSystem {
 public:
  enum class Status { Running, Succeeded, Failed };

  // Names of the touch controls it drives.
  static constexpr const char* kJoystick = "Joystick";
  static constexpr const char* kTouchpad = "Touchpad";
  static constexpr const char* kSprint = "Sprint";
  // The tag of the first-person player.
  static constexpr const char* kPlayerTag = "FirstPersonPlayer";
  // Pixels a finger moves on the look pad at most per frame (a quick swipe).
  static constexpr float kMaxSwipePixels = 60.0f;
  // Degrees within which a look counts as done.
  static constexpr float kAimTolerance = 0.5f;
  // Seconds of real time a person takes to read a panel that has come up before acting on it; an
  // ad the game puts over the panel in that time comes first.
  static constexpr double kReadingSeconds = 2.0;

  PlayerBot(Platform::Engine& engine, BotPlan plan);
  ~PlayerBot() override;
  PlayerBot(const PlayerBot&) = delete;
  PlayerBot& operator=(const PlayerBot&) = delete;

  Status status() const { return status_; }
  // Why it failed ("step 4 (walk to BackDoor): timed out after 30 s"); empty otherwise.
  const std::string& failure() const { return failure_; }
  // Index of the step it is on (the number of steps once done).
  std::size_t currentStep() const { return step_; }
  const BotPlan& plan() const { return plan_; }

  void OnInput() override;

 private:
  // Each returns true when its step is done.
  bool Tap(const BotStep& step);
  bool Walk(const BotStep& step);
  bool LookAt(const BotStep& step);
  // The object is there and has been for the reading time.
  bool WaitFor(const BotStep& step);
  bool Press(const BotStep& step);
  bool Hold(const BotStep& step, double elapsed);
  // A finger held on an object of the level where it shows on screen.
  bool HoldOn(const BotStep& step, double elapsed);
  bool Answer(const BotStep& step);
  bool Dial(const BotStep& step);
  bool Keypad(const BotStep& step);
  // The object is walking away from the player and is farther than the step's distance.
  bool WaitAway(const BotStep& step);
  // Taps the get-in or get-out button until the thief drives, or walks, as `driving` says.
  bool Switch(const BotStep& step, bool driving);
  // Steers and pedals the car being driven along the waypoints; done at rest at the last one
  // (or once a zone there has got the thief out).
  bool Drive(const BotStep& step);
  // Holds exactly the driving buttons named (the others come up).
  void HoldPedals(std::initializer_list<const char*> held);
  // Taps the next queued key, one a frame; true once none is left.
  bool TapQueuedKeys();

  void StartStep();
  void FinishStep();
  void Fail(const std::string& why);
  // The world point of a place; false when its object isn't there (yet).
  bool Resolve(const Place& place, glm::vec3& point) const;
  // Turns the view towards yaw and pitch (degrees; pitch positive down) with the look pad.
  // True when the eased view is there.
  bool Aim(FirstPersonCamera& camera, float yaw, float pitch);
  // The player's controller and camera; false while there is no player.
  bool FindPlayer(FirstPersonController*& controller, FirstPersonCamera*& camera) const;

  Platform::Engine& engine_;
  BotPlan plan_;
  Platform::TouchDriver fingers_;
  Status status_ = Status::Running;
  std::string failure_;
  std::size_t step_ = 0;
  bool stepStarted_ = false;
  double stepStart_ = 0.0;
  std::size_t waypoint_ = 0;
  bool holding_ = false;
  bool arrived_ = false;               // a walk reached its last point and is coming to rest
  std::optional<double> seenAt_;       // when the object a waitFor step waits for came up
  std::optional<float> awayDistance_;  // a waitAway's distance in the last frame
  glm::vec2 padOffset_{0.0f};          // how far the look finger is from where it landed
  glm::vec2 lookInFlight_{0.0f};       // degrees of yaw and pitch swiped but not yet applied
  // Dialogues and lock panels.
  bool answered_ = false;         // the dialogue's OK was tapped
  bool panelSeen_ = false;        // the lock panel showed during this step
  bool codeTyped_ = false;        // the keypad's keys are queued
  std::string watched_;           // digits seen lighting up, in order
  std::vector<std::string> lit_;  // keys lit in the last frame
  std::vector<Platform::Ref<Platform::Button>> keysToTap_;
  // Driving.
  Platform::Ref<Platform::Vehicle> car_;  // the car this drive step steers
};

}  // namespace Bot
