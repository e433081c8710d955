/*
 * Plays a plan by working the on-screen controls as fingers would. Each frame OnInput runs the
 * handler of the current step, which returns true once its goal is met; otherwise it is tried
 * again next frame, until the timeout fails the plan or, for an optional step, moves on. Handlers
 * keep their progress in shared members that StartStep resets, and FinishStep lifts the fingers,
 * so a step cannot rely on a control held by the one before. Walk and LookAt turn the view through
 * Aim, and Drive works the car through HoldPedals.
 */
#include "bot/player_bot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include <glm/gtc/constants.hpp>

#include "gameplay/locks/dial_button.h"
#include "gameplay/locks/keypad_button.h"
#include "gameplay/player/first_person_camera.h"
#include "gameplay/player/first_person_controller.h"
#include "gameplay/vehicles/car_player.h"
#include "gameplay/vehicles/switch_player.h"
#include "platform/assets/scene_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/input/touch_button.h"
#include "platform/input/touch_controls.h"
#include "platform/input/touch_pad.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_input.h"

namespace Bot {

namespace {

// A waypoint on the way counts as passed this close, so the walk flows through it.
constexpr float kPassDistance = 0.6f;
// A walk has come to rest below this speed (metres per second).
constexpr float kRestSpeed = 0.05f;
// The look finger lifts and lands again once it has slid this far (pixels).
constexpr float kPadSlide = 200.0f;
// Sprinting runs straight ahead, so the bot sprints only when facing its waypoint this well.
constexpr float kSprintAim = 10.0f;
// Driving: waypoints on the way count as passed this close (metres); the wheel is turned while
// the next one is further off the nose than kSteerDeadBand degrees; speeds in km/h.
constexpr float kDrivePassDistance = 4.0f;
constexpr float kSteerDeadBand = 3.0f;
constexpr float kCruiseSpeed = 40.0f;
constexpr float kCorneringSpeed = 15.0f;
constexpr float kCorneringAngle = 25.0f;
constexpr float kParkedSpeed = 1.0f;
constexpr std::array kPedals{"Throttle", "Brake", "Left", "Right", "Handbrake"};

// Brings an angle into [-180, 180), so the difference of two headings gives the shorter turn. 190
// becomes 370, then 10, then -170; -190 becomes -10, which fmod leaves negative, then 350, then
// 170.
float Wrap180(float degrees) {
  degrees = std::fmod(degrees + 180.0f, 360.0f);
  if (degrees < 0.0f) degrees += 360.0f;
  return degrees - 180.0f;
}

float Degrees(float radians) {
  return radians * 180.0f / glm::pi<float>();
}

}  // namespace

PlayerBot::PlayerBot(Platform::Engine& engine, BotPlan plan)
    : engine_(engine), plan_(std::move(plan)), fingers_(engine) {
  engine_.System<Platform::UiInput>();  // before this bot, so touches keep their frame order
  engine_.AddSystem(*this);
  Platform::LogInfo("Bot: following the plan '" + plan_.name + "' (" +
                    std::to_string(plan_.steps.size()) + " steps)");
}

PlayerBot::~PlayerBot() {
  fingers_.ReleaseAll();
  engine_.RemoveSystem(*this);
}

void PlayerBot::OnInput() {
  if (status_ != Status::Running) return;
  if (step_ >= plan_.steps.size()) {
    status_ = Status::Succeeded;
    Platform::LogInfo("Bot: plan '" + plan_.name + "' done");
    return;
  }
  if (!stepStarted_) StartStep();
  const BotStep& step = plan_.steps[step_];
  const double elapsed = engine_.time().unscaledTime - stepStart_;
  bool done = false;
  switch (step.kind) {
    case StepKind::Tap:
      done = Tap(step);
      break;
    case StepKind::WaitScene:
      done = Platform::SceneManager::GetActiveScene().name() == step.name;
      break;
    case StepKind::Wait:
      done = elapsed >= step.seconds - 1e-9;
      break;
    case StepKind::WaitFor:
      done = WaitFor(step);
      break;
    case StepKind::Walk:
      done = Walk(step);
      break;
    case StepKind::LookAt:
      done = LookAt(step);
      break;
    case StepKind::Press:
      done = Press(step);
      break;
    case StepKind::Hold:
      done = Hold(step, elapsed);
      break;
    case StepKind::HoldOn:
      done = HoldOn(step, elapsed);
      break;
    case StepKind::Answer:
      done = Answer(step);
      break;
    case StepKind::Dial:
      done = Dial(step);
      break;
    case StepKind::Keypad:
      done = Keypad(step);
      break;
    case StepKind::WaitAway:
      done = WaitAway(step);
      break;
    case StepKind::GetIn:
      done = Switch(step, true);
      break;
    case StepKind::Drive:
      done = Drive(step);
      break;
    case StepKind::GetOut:
      done = Switch(step, false);
      break;
  }
  // Success is checked before the timeout, so a step that meets its goal on a late frame still
  // counts. The next step starts on the next frame.
  if (done) {
    FinishStep();
  } else if (elapsed > step.timeout && step.optional) {
    FinishStep();  // a panel that only sometimes shows (today's reward taken)
  } else if (elapsed > step.timeout) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%g", step.timeout);
    Fail("timed out after " + std::string(seconds) + " s");
  }
}

// Kinds of step share these members: waypoint_ and arrived_ serve Walk and Drive, holding_ serves
// Hold and HoldOn. A new member that tracks progress has to be reset here too, or a later step
// would start half done.
void PlayerBot::StartStep() {
  stepStarted_ = true;
  stepStart_ = engine_.time().unscaledTime;
  waypoint_ = 0;
  holding_ = false;
  arrived_ = false;
  answered_ = false;
  panelSeen_ = false;
  codeTyped_ = false;
  watched_.clear();
  lit_.clear();
  keysToTap_.clear();
  car_.Reset();
  seenAt_.reset();
  awayDistance_.reset();
  Platform::LogInfo("Bot: step " + std::to_string(step_ + 1) + "/" +
                    std::to_string(plan_.steps.size()) + ": " + plan_.steps[step_].Describe());
}

void PlayerBot::FinishStep() {
  // Every finger comes off between steps, as a person's thumbs would.
  fingers_.ReleaseAll();
  // With the pad finger up, its offset starts again from the middle. Walk stops calling Aim once
  // it arrives, so the swipe last counted as in flight must be forgotten too, or the next Aim
  // would subtract it.
  padOffset_ = glm::vec2(0.0f);
  lookInFlight_ = glm::vec2(0.0f);
  stepStarted_ = false;
  ++step_;
}

void PlayerBot::Fail(const std::string& why) {
  fingers_.ReleaseAll();
  status_ = Status::Failed;
  failure_ =
      "step " + std::to_string(step_ + 1) + " (" + plan_.steps[step_].Describe() + "): " + why;
  Platform::LogError("Bot: plan '" + plan_.name + "' failed at " + failure_);
}

bool PlayerBot::Tap(const BotStep& step) {
  // Not shown yet, or still under a fade or a panel: a finger would miss it.
  Platform::UiInput& ui = engine_.System<Platform::UiInput>();
  Platform::Button* button = Platform::UiInput::FindButtonByName(engine_, step.name);
  if (!button || !button->IsInteractable() || !ui.IsUncovered(*button)) return false;
  return ui.TapButton(step.name);
}

// Works in two phases: tap the button once it can be hit, then wait until no button of that name
// is found. The tapping frame returns false, so the step takes at least two frames.
bool PlayerBot::Answer(const BotStep& step) {
  Platform::Button* ok = Platform::UiInput::FindButtonByName(engine_, step.name);
  if (answered_) return ok == nullptr;  // done once the dialogue has closed
  answered_ = Tap(step);
  return false;
}

// Taps at most one key per frame, from the front of the queue, and returns true once the queue is
// empty. A key that is covered or not interactable stays in front and is tried again, so the order
// holds; 1, 1, 2 takes at least three frames.
bool PlayerBot::TapQueuedKeys() {
  if (keysToTap_.empty()) return true;
  Platform::UiInput& ui = engine_.System<Platform::UiInput>();
  Platform::Button* key = keysToTap_.front().Get();
  if (!key) {
    Fail("a key of the lock went away before it was tapped");
    return false;
  }
  if (key->IsInteractable() && ui.IsUncovered(*key) && ui.TapCentreOf(*key)) {
    keysToTap_.erase(keysToTap_.begin());
  }
  return keysToTap_.empty();
}

bool PlayerBot::Dial(const BotStep& step) {
  // Solved, the lock's door hides the panel.
  Platform::GameObject* panel = engine_.Find(step.name);
  // A missing panel means not open yet before it was first seen, and solved after that.
  if (!panel) return panelSeen_;
  panelSeen_ = true;
  if (!keysToTap_.empty()) {
    TapQueuedKeys();
    return false;
  }
  // Watch the lights: a key that turns red has just been played.
  const std::vector<DialButton*> keys = panel->GetComponentsInChildren<DialButton>();
  std::vector<std::string> litNow;
  bool allPressable = !keys.empty();
  for (DialButton* key : keys) {
    const Platform::Image* light = key->gameObject().GetComponent<Platform::Image>();
    const bool lit =
        light && light->color.x > 0.9f && light->color.y < 0.1f && light->color.z < 0.1f;
    if (lit) {
      litNow.push_back(key->value);
      // Only a key that was dark on the previous look is added, so one lit for ten frames counts
      // once. 3 lit, dark, 1 lit, dark gives "31"; the same digit twice in a row needs a dark
      // frame in between to count twice.
      if (std::find(lit_.begin(), lit_.end(), key->value) == lit_.end()) watched_ += key->value;
    }
    if (!key->button || !key->button->IsInteractable()) allPressable = false;
  }
  lit_ = std::move(litNow);
  // The keys take presses again once the sequence is over: repeat it.
  if (allPressable && lit_.empty() && !watched_.empty()) {
    // Each character is matched to a key, so this relies on key values of a single character. "31"
    // queues key 3 and then key 1, and clearing watched_ makes room for the next sequence.
    for (const char digit : watched_) {
      for (DialButton* key : keys) {
        if (key->value == std::string(1, digit)) keysToTap_.emplace_back(key->button.Get());
      }
    }
    watched_.clear();
  }
  return false;
}

bool PlayerBot::Keypad(const BotStep& step) {
  Platform::GameObject* panel = engine_.Find(step.name);
  if (!panel) return false;
  // The text is read once and split into single characters followed by Enter: "42" queues 4, 2 and
  // Enter. Each character needs a key of that value, so a space or line break in the text fails
  // the plan unless the keypad has such a key.
  if (!codeTyped_) {
    Platform::GameObject* note = engine_.Find(step.code);
    const Platform::Text* code = note ? note->GetComponent<Platform::Text>() : nullptr;
    if (!code) return false;
    const std::vector<KeypadButton*> keys = panel->GetComponentsInChildren<KeypadButton>();
    std::vector<std::string> presses;
    for (const char c : code->text) presses.emplace_back(1, c);
    presses.emplace_back("Enter");
    for (const std::string& press : presses) {
      const auto key = std::find_if(keys.begin(), keys.end(),
                                    [&](const KeypadButton* k) { return k->value == press; });
      if (key == keys.end() || !(*key)->button) {
        Fail("the keypad has no key '" + press + "'");
        return false;
      }
      keysToTap_.emplace_back((*key)->button.Get());
    }
    codeTyped_ = true;
  }
  return TapQueuedKeys();
}

bool PlayerBot::WaitFor(const BotStep& step) {
  if (!engine_.Find(step.name)) {
    seenAt_.reset();  // gone again: read it afresh when it is back
    return false;
  }
  const double now = engine_.time().unscaledTime;
  if (!seenAt_) seenAt_ = now;
  return now - *seenAt_ >= kReadingSeconds - 1e-9;
}

bool PlayerBot::WaitAway(const BotStep& step) {
  FirstPersonController* controller = nullptr;
  FirstPersonCamera* camera = nullptr;
  Platform::GameObject* watched = engine_.Find(step.name);
  if (!watched || !FindPlayer(controller, camera)) {
    awayDistance_.reset();
    return false;
  }
  const glm::vec3 between = watched->transform().position() - controller->transform().position();
  const float distance = glm::length(glm::vec2(between.x, between.z));
  // Compares with the distance of the previous frame, so one measurement is not enough, and a
  // distance that stays the same does not count. With `beyond` at 7, 7.2 then 7.3 is done, while
  // 7.3 then 7.2 is not.
  const bool leaving = awayDistance_ && distance > *awayDistance_;
  awayDistance_ = distance;
  return leaving && distance > step.beyond;
}

bool PlayerBot::Press(const BotStep& step) {
  // The interact button, say, shows only while something is in focus: wait for it.
  Platform::TouchButton* button = Platform::TouchControls::Button(engine_, step.name);
  if (!button || !engine_.System<Platform::UiInput>().IsUncovered(*button)) return false;
  return fingers_.TapButton(step.name);
}

bool PlayerBot::Hold(const BotStep& step, double elapsed) {
  if (!holding_) {
    Platform::TouchButton* button = Platform::TouchControls::Button(engine_, step.name);
    holding_ = button && engine_.System<Platform::UiInput>().IsUncovered(*button) &&
               fingers_.PressButton(step.name);
    // Moving stepStart_ restarts the timeout along with the hold, so the hold has to fit within
    // the timeout on its own. `elapsed` was measured from the old start and is not compared on
    // this frame.
    if (holding_) stepStart_ = engine_.time().unscaledTime;  // the hold starts now
    return false;
  }
  if (elapsed < step.seconds - 1e-9) return false;
  fingers_.ReleaseButton(step.name);
  return true;
}

bool PlayerBot::HoldOn(const BotStep& step, double elapsed) {
  if (!holding_) {
    // The finger lands where the object shows on screen, once it is in view.
    const Platform::GameObject* object = engine_.Find(step.name);
    const Platform::Camera* camera = Platform::Camera::FindMain(engine_);
    if (!object || !camera) return false;
    const glm::vec3 screen = camera->WorldToScreenPoint(object->transform().position());
    // A point behind the camera can also project into the screen rectangle, so the depth is
    // checked as well as the edges.
    const bool onScreen = screen.z > camera->nearClipPlane && screen.x >= 0 && screen.y >= 0 &&
                          screen.x < static_cast<float>(camera->pixelWidth()) &&
                          screen.y < static_cast<float>(camera->pixelHeight());
    if (!onScreen) return false;
    // The finger goes by the object's name, which ReleaseButton uses below to lift it. It is not
    // moved afterwards, even if the object or the view moves.
    holding_ = fingers_.PressAt(step.name, {screen.x, screen.y});
    if (holding_) stepStart_ = engine_.time().unscaledTime;  // the hold starts now
    return false;
  }
  if (elapsed < step.seconds - 1e-9) return false;
  fingers_.ReleaseButton(step.name);
  return true;
}

// Prefers the tagged player and falls back on a controller the engine finds in the scene. On false
// `controller` may still be set, so callers use the pair only on true.
bool PlayerBot::FindPlayer(FirstPersonController*& controller, FirstPersonCamera*& camera) const {
  controller = nullptr;
  camera = nullptr;
  if (Platform::GameObject* player = engine_.FindWithTag(kPlayerTag)) {
    controller = player->GetComponent<FirstPersonController>();
  }
  if (!controller) controller = engine_.FindObjectOfType<FirstPersonController>();
  if (!controller) return false;
  camera = controller->gameObject().GetComponent<FirstPersonCamera>();
  return camera != nullptr;
}

// Looks the object up afresh at each call, so a walk or a drive follows one that moves. On false
// `point` is left untouched and the callers wait for a later frame.
bool PlayerBot::Resolve(const Place& place, glm::vec3& point) const {
  if (place.object.empty()) {
    point = place.point;
    return true;
  }
  Platform::GameObject* object = engine_.Find(place.object);
  if (!object) return false;
  point = object->transform().position();
  return true;
}

// Turns the view by at most one swipe per frame and returns true only when the raw and the
// smoothed angles are both within kAimTolerance, so the caller gets a view that has settled. The
// pitch goal is kept a degree inside kPitchLimit.
bool PlayerBot::Aim(FirstPersonCamera& camera, float yaw, float pitch) {
  pitch = std::clamp(pitch, -FirstPersonCamera::kPitchLimit + 1.0f,
                     FirstPersonCamera::kPitchLimit - 1.0f);
  // The swipe queued last frame reaches the camera only in this frame's update.
  const glm::vec2 inFlight = lookInFlight_;
  lookInFlight_ = glm::vec2(0.0f);
  // Counting the queued swipe avoids turning twice for the same error: with 10 degrees to go and 4
  // in flight, only 6 are asked for.
  const float yawLeft = Wrap180(yaw - camera.xRotation - inFlight.x);
  const float pitchLeft = pitch - camera.yRotation - inFlight.y;
  const bool there = std::abs(yawLeft) < kAimTolerance && std::abs(pitchLeft) < kAimTolerance &&
                     std::abs(Wrap180(yaw - camera.xRotationSmooth)) < kAimTolerance &&
                     std::abs(pitch - camera.yRotationSmooth) < kAimTolerance;
  if (there || camera.lockRotation) return there;
  Platform::TouchPad* pad = Platform::TouchControls::Pad(engine_, kTouchpad);
  const auto frame = static_cast<float>(engine_.time().deltaTime);
  if (!pad || frame <= 0.0f) return false;
  // The look turns by pad pixels x pad sensitivity x camera sensitivity x dpi x frame time.
  const float degreesPerPixel = pad->sensitivity * camera.Sensitivity * camera.dpiValue * frame;
  if (degreesPerPixel <= 0.0f) return false;
  // The look pad's y runs up, and looking up lowers the pitch.
  glm::vec2 pixels(yawLeft / degreesPerPixel, -pitchLeft / degreesPerPixel);
  pixels = glm::clamp(pixels, glm::vec2(-kMaxSwipePixels), glm::vec2(kMaxSwipePixels));
  // padOffset_ is how far the finger has slid since it landed. At 190 pixels to the right, 20 more
  // would pass 200, so it lifts instead and this frame makes no turn. A single swipe has to stay
  // shorter than kPadSlide, or it would never be sent.
  if (glm::length(padOffset_ + pixels) > kPadSlide) {
    fingers_.ReleasePad(kTouchpad);  // lift and land again in the middle next frame
    padOffset_ = glm::vec2(0.0f);
    return false;
  }
  if (glm::length(pixels) < 1e-3f) return false;
  padOffset_ += pixels;
  fingers_.MovePad(kTouchpad, pixels);
  // Turned back into degrees from the clamped pixels, with y flipped again, so the next call can
  // subtract it from the camera's angles.
  lookInFlight_ = glm::vec2(pixels.x, -pixels.y) * degreesPerPixel;
  return false;
}

bool PlayerBot::Walk(const BotStep& step) {
  FirstPersonController* controller = nullptr;
  FirstPersonCamera* camera = nullptr;
  if (!FindPlayer(controller, camera)) return false;
  Platform::Transform& body = controller->gameObject().transform();
  if (arrived_) return std::abs(controller->_currentSpeed) < kRestSpeed;

  glm::vec3 target;
  if (!Resolve(step.path[waypoint_], target)) return false;
  const glm::vec3 position = body.position();
  const glm::vec2 offset(target.x - position.x, target.z - position.z);
  const bool last = waypoint_ + 1 == step.path.size();
  // Waypoints on the way are passed at 0.6 m or more, the last one at `within`: with 0.5 that is
  // 0.6 and then 0.5. As long as `within` is not negative, a zero offset returns here, so
  // normalize below has a length to divide by.
  if (glm::length(offset) <= (last ? step.within : std::max(step.within, kPassDistance))) {
    if (!last) {
      ++waypoint_;
      return false;
    }
    fingers_.ReleaseStick(kJoystick);
    if (step.sprint) fingers_.ReleaseButton(kSprint);
    arrived_ = true;
    return false;
  }
  // Yaw is 0 along +z and grows towards +x, so x comes first in atan2; an offset of (1, 0) gives
  // 90 degrees.
  const float yaw = Degrees(std::atan2(offset.x, offset.y));
  Aim(*camera, yaw, 0.0f);

  // Push the stick towards the waypoint in the body's own frame, so it walks there even
  // while still turning.
  const glm::vec2 direction = glm::normalize(offset);
  const glm::vec3 right = body.right();
  const glm::vec3 forward = body.forward();
  // The dot products with the right and forward axes give the sideways and ahead parts. A level
  // body facing the waypoint gets (0, 1), one facing directly away (0, -1).
  glm::vec2 stick(direction.x * right.x + direction.y * right.z,
                  direction.x * forward.x + direction.y * forward.z);
  if (glm::length(stick) < 1e-4f) return false;
  fingers_.SetStick(kJoystick, glm::normalize(stick));
  if (step.sprint) {
    if (std::abs(Wrap180(yaw - camera->xRotationSmooth)) < kSprintAim) {
      fingers_.PressButton(kSprint);
    } else {
      fingers_.ReleaseButton(kSprint);
    }
  }
  return false;
}

bool PlayerBot::LookAt(const BotStep& step) {
  FirstPersonController* controller = nullptr;
  FirstPersonCamera* camera = nullptr;
  if (!FindPlayer(controller, camera)) return false;
  glm::vec3 target;
  if (!Resolve(step.target, target)) return false;
  Platform::Camera* view = camera->MainCamera();
  glm::vec3 eye = controller->gameObject().transform().position();
  if (view) {
    eye = view->transform().position();
  } else if (Platform::Transform* head = camera->CameraTarget.Get()) {
    eye = head->position();
  }
  // A point given as [x, z] has no height, so it is taken at eye level, which makes the pitch 0
  // before the correction below.
  if (step.target.object.empty() && !step.target.hasHeight) target.y = eye.y;
  const glm::vec3 to = target - eye;
  float yaw = Degrees(std::atan2(to.x, to.z));
  float pitch = -Degrees(std::atan2(to.y, std::hypot(to.x, to.z)));
  // The interaction ray passes through `interactionPoint` of the view, not always its
  // centre: aim so that point, not the centre, lies on the target.
  if (view) {
    // With a 60 degree field of view and a point at (0.5, 0.75), off.y is 0.25, the slope is 2 x
    // 0.25 x 0.577 = 0.289 and the view turns down by about 16 degrees; at (0.5, 0.5) nothing
    // changes.
    const glm::vec2 off(controller->interactionPoint.x - 0.5f,
                        controller->interactionPoint.y - 0.5f);
    const float tanHalfHeight = std::tan(glm::radians(view->fieldOfView) * 0.5f);
    const float tanHalfWidth = tanHalfHeight * view->aspect();
    yaw -= Degrees(std::atan(2.0f * off.x * tanHalfWidth));
    pitch += Degrees(std::atan(2.0f * off.y * tanHalfHeight));
  }
  return Aim(*camera, yaw, pitch);
}

}  // namespace Bot

namespace Bot {

// Tries the button every frame until the game reports the wanted state. The tap's own result is
// ignored, as the state decides; a step whose state already holds ends without a tap.
bool PlayerBot::Switch(const BotStep& step, bool driving) {
  const SwitchPlayer* switcher = SwitchPlayer::instance.Get();
  if (switcher && switcher->IsDriving() == driving) return true;
  Tap(step);  // not shown yet (no car in focus), or shown: tapped
  return false;
}

void PlayerBot::HoldPedals(std::initializer_list<const char*> held) {
  // Each call sets all five pedals, so one held earlier and not named now is released. Names are
  // compared as text, since equal strings may have different addresses.
  for (const char* pedal : kPedals) {
    const bool hold = std::find_if(held.begin(), held.end(), [&](const char* name) {
                        return std::string_view(name) == pedal;
                      }) != held.end();
    if (hold) {
      fingers_.PressButton(pedal);
    } else {
      fingers_.ReleaseButton(pedal);
    }
  }
}

bool PlayerBot::Drive(const BotStep& step) {
  const SwitchPlayer* switcher = SwitchPlayer::instance.Get();
  const CarPlayer* driven = switcher ? switcher->DrivenCar() : nullptr;
  // car_ still refers to the car after the thief has left it. With no car so far the step waits;
  // with one remembered but no longer driven it is done.
  if (driven) car_ = driven->rcc_CarControllerV3;
  Platform::Vehicle* car = car_.Get();
  if (!car) return false;
  const glm::vec3 position = car->gameObject().transform().position();
  auto distanceTo = [&](const glm::vec3& point) {
    return glm::length(glm::vec2(point.x - position.x, point.z - position.z));
  };
  if (!driven) return true;  // the game got the thief out (a zone at the end)

  glm::vec3 target;
  if (!Resolve(step.path[waypoint_], target)) return false;
  const bool last = waypoint_ + 1 == step.path.size();
  if (!last && distanceTo(target) <= std::max(step.within, kDrivePassDistance)) {
    ++waypoint_;
    return false;
  }
  const float speed = car->speedKmh();
  // arrived_ stays set, so a car that rolls out of range while braking keeps the handbrake on
  // instead of driving back.
  if (arrived_ || (last && distanceTo(target) <= step.within)) {
    arrived_ = true;
    HoldPedals({"Handbrake"});
    return std::abs(speed) < kParkedSpeed;
  }
  const glm::vec3 forward = car->gameObject().transform().forward();
  const float heading = Degrees(std::atan2(forward.x, forward.z));
  const float bearing = Degrees(std::atan2(target.x - position.x, target.z - position.z));
  // Wrapping picks the short way round: heading 170 and bearing -170 differ by -340, which becomes
  // 20, a turn to the right.
  const float offNose = Wrap180(bearing - heading);
  float wanted = std::abs(offNose) > kCorneringAngle ? kCorneringSpeed : kCruiseSpeed;
  // Slows down for the stop: at most 31 km/h at 10 m and 16 at 4 m. Beyond 13.6 m this limit is
  // above the cruise speed and changes nothing.
  if (last) wanted = std::min(wanted, 6.0f + 2.5f * distanceTo(target));
  const char* steer = offNose > kSteerDeadBand    ? "Right"
                      : offNose < -kSteerDeadBand ? "Left"
                                                  : nullptr;
  // Brake only slows a car rolling forward (held at rest it reverses).
  const char* pedal = speed < wanted - 2.0f                   ? "Throttle"
                      : speed > wanted + 4.0f && speed > 2.0f ? "Brake"
                                                              : nullptr;
  // With 40 km/h wanted, the throttle is held below 38 and the brake above 44; in between neither
  // is, and the car coasts instead of switching between them.
  if (steer && pedal) {
    HoldPedals({steer, pedal});
  } else if (steer) {
    HoldPedals({steer});
  } else if (pedal) {
    HoldPedals({pedal});
  } else {
    HoldPedals({});
  }
  return false;
}

}  // namespace Bot
