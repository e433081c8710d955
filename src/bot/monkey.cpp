/*
 * Plays the game at random from one seed. Once per frame OnInput notices a scene change, draws a
 * new services script when the old one's time is up, ends or continues the running finger moves
 * and, after a random pause, starts one new action. UI elements are tapped through UiInput, while
 * sticks, pads and touch buttons go through the TouchDriver and are tracked by name with an end
 * time. The draws share one generator, so adding, dropping or reordering one changes what a seed
 * does afterwards.
 */
#include "bot/monkey.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "bot/monkey_services.h"
#include "platform/assets/scene_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/input/touch_button.h"
#include "platform/input/touch_joystick.h"
#include "platform/input/touch_pad.h"
#include "platform/services/service_profile.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/ui_input.h"

namespace Bot {

namespace {

// Seconds of real time between two actions, at most; a person taps about this fast.
constexpr double kMaxPause = 0.6;
constexpr double kMinPause = 0.05;
// Seconds of real time a services script holds before the next is drawn.
constexpr double kMinServicesTime = 15.0;
constexpr double kMaxServicesTime = 60.0;
// Look pad swipes: pixels per frame at most, per axis.
constexpr float kMaxSwipe = 25.0f;

template <class... Numbers>
std::string Format(const char* format, Numbers... numbers) {
  // A longer result is cut at 127 characters, so callers join scene and object names outside
  // Format, as std::string.
  char text[128];
  std::snprintf(text, sizeof text, format, numbers...);
  return text;
}

// Active controls of type T a finger can reach, in scene order.
template <class T>
std::vector<T*> Reachable(Platform::Engine& engine) {
  std::vector<T*> found;
  Platform::UiInput& ui = engine.System<Platform::UiInput>();
  // The order of this list matters, as Pick turns a drawn number into an index: a seed repeats its
  // choice only if the controls come in the same order.
  for (T* control : engine.FindObjectsOfType<T>()) {
    if (control->isActiveAndEnabled() && ui.IsUncovered(*control)) found.push_back(control);
  }
  return found;
}

bool IsTouchControl(const Platform::Selectable& selectable) {
  return dynamic_cast<const Platform::TouchButton*>(&selectable) ||
         dynamic_cast<const Platform::TouchJoystick*>(&selectable) ||
         dynamic_cast<const Platform::TouchPad*>(&selectable);
}

// Raycast may return a graphic nested inside the button, such as its label, so the name is looked
// for on the object itself and then on each ancestor up to the root.
bool UnderNeverTap(const Platform::Transform& transform) {
  for (const Platform::Transform* t = &transform; t; t = t->parent()) {
    if (t->gameObject().name == Monkey::kNeverTap) return true;
  }
  return false;
}

}  // namespace

void Monkey::LevelEcho::Write(Platform::LogLevel level, std::string_view text) {
  if (level == Platform::LogLevel::Info) return;
  std::fputs(level == Platform::LogLevel::Error ? "error: " : "warning: ", stderr);
  // A string_view need not end in a null character, so the text is written by its length.
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fputc('\n', stderr);
  std::fflush(stderr);
}

Monkey::Monkey(Platform::Engine& engine, std::uint64_t seed)
    : engine_(engine), random_(seed), fingers_(engine), echoScope_(echo_) {
  engine_.System<Platform::UiInput>();  // before the monkey, so touches keep their frame order
  engine_.AddSystem(*this);
  Platform::LogInfo("Monkey: seed " + std::to_string(seed));
}

Monkey::~Monkey() {
  fingers_.ReleaseAll();
  engine_.RemoveSystem(*this);
  std::string visited;
  for (const std::string& scene : scenes_) visited += (visited.empty() ? "" : ", ") + scene;
  const Platform::TimeState& time = engine_.time();
  Platform::LogInfo(Format("Monkey: done after %.1f s, ", time.unscaledTime) +
                    std::to_string(time.frameCount) + " frames, " + std::to_string(taps_) +
                    " taps, " + std::to_string(moves_) + " moves, " + std::to_string(profiles_) +
                    " services scripts; scenes visited: " + visited);
}

// The order matters. WatchScene first drops moves whose controls are gone, so EndMoves does not
// act on their names. EndMoves runs before Act, so a swipe begun now moves its pad for the first
// time on the next frame. Both due times start at 0, so the first frame draws a services script
// and then acts.
void Monkey::OnInput() {
  const double now = engine_.time().unscaledTime;
  WatchScene();
  if (now >= nextServices_) DrawServices(now);
  EndMoves(now);
  if (now >= nextAct_) {
    Act(now);
    nextAct_ = now + random_.Uniform(kMinPause, kMaxPause);
  }
}

void Monkey::WatchScene() {
  const std::string name = Platform::SceneManager::GetActiveScene().name();
  if (name == scene_) return;
  // The controls under the fingers went with the old scene.
  fingers_.ReleaseAll();
  // A negative end time marks a move as idle, which keeps EndMoves from releasing or moving
  // controls of the old scene.
  stickEnd_ = swipeEnd_ = holdEnd_ = -1.0;
  stick_.clear();
  pad_.clear();
  held_.clear();
  scene_ = name;
  scenes_.insert(name);
  Platform::LogInfo("Monkey: in " + name + Format(" at %.1f s", engine_.time().unscaledTime));
}

void Monkey::DrawServices(double now) {
  nlohmann::json profile = RandomServiceProfile(random_);
  Platform::LogInfo("Monkey: services " + profile.dump());
  engine_.System<Platform::ServiceProfile>().Set(std::move(profile));
  ++profiles_;
  nextServices_ = now + random_.Uniform(kMinServicesTime, kMaxServicesTime);
}

// Below(10) gives 0 to 9, so in play the shares are 20% element taps, 10% point taps, 30% stick,
// 20% swipes and 20% touch buttons; elsewhere 80% element taps and 20% point taps. A roll of 5 in
// play, for example, pushes the stick.
void Monkey::Act(double now) {
  // In play most actions are the thumbs' (stick, look pad, touch buttons); elsewhere taps.
  const bool playing = !engine_.FindObjectsOfType<Platform::TouchJoystick>().empty();
  const std::size_t roll = random_.Below(10);
  bool done = false;
  if (playing) {
    if (roll < 2) {
      done = TapElement();
    } else if (roll < 3) {
      done = TapPoint();
    } else if (roll < 6) {
      done = PushStick(now);
    } else if (roll < 8) {
      done = Swipe(now);
    } else {
      done = TouchButton(now);
    }
  } else {
    done = roll < 8 ? TapElement() : TapPoint();
  }
  // An action with nothing to act on, such as a swipe without a reachable pad, falls back on an
  // element tap, so the turn can still be used.
  if (!done) TapElement();
}

bool Monkey::TapElement() {
  Platform::UiInput& ui = engine_.System<Platform::UiInput>();
  std::vector<Platform::Selectable*> targets;
  for (Platform::Selectable* selectable : engine_.FindObjectsOfType<Platform::Selectable>()) {
    if (IsTouchControl(*selectable) || !selectable->IsInteractable()) continue;
    if (selectable->gameObject().name == kNeverTap || !ui.IsUncovered(*selectable)) continue;
    targets.push_back(selectable);
  }
  // Pick needs a non-empty list, since it takes the drawn number modulo the size.
  if (targets.empty()) return false;
  Platform::Selectable& target = *random_.Pick(targets);
  if (!ui.TapCentreOf(target)) return false;
  ++taps_;
  Platform::LogInfo("Monkey: tap " + target.gameObject().name);
  if (dynamic_cast<Platform::InputField*>(&target)) {
    // A person types something once the field has the keyboard.
    static const std::vector<std::string> kWords{"ok", "Great game!", "", "?!&%20<b>", "1234"};
    const std::string& word = random_.Pick(kWords);
    ui.TextInput(word);
    ui.KeyDown(Platform::UiKey::Return);
    Platform::LogInfo("Monkey: type '" + word + "'");
  }
  return true;
}

bool Monkey::TapPoint() {
  const Platform::DisplayState& display = engine_.display();
  // Below needs a count above zero, so the display must have a size by now. The point lies between
  // 0 and width - 1, and 0 and height - 1.
  const glm::vec2 point(
      static_cast<float>(random_.Below(static_cast<std::size_t>(display.width))),
      static_cast<float>(random_.Below(static_cast<std::size_t>(display.height))));
  Platform::UiInput& ui = engine_.System<Platform::UiInput>();
  if (const Platform::Graphic* hit = ui.Raycast(point); hit && UnderNeverTap(hit->transform())) {
    return false;
  }
  ui.Tap(point);
  ++taps_;
  Platform::LogInfo(Format("Monkey: tap at (%.0f, %.0f)", point.x, point.y));
  return true;
}

bool Monkey::PushStick(double now) {
  const std::vector<Platform::TouchJoystick*> sticks = Reachable<Platform::TouchJoystick>(engine_);
  if (sticks.empty()) return false;
  const std::string name = random_.Pick(sticks)->gameObject().name;
  const double angle = random_.Uniform(0.0, 2.0 * glm::pi<double>());
  const double strength = random_.Uniform(0.2, 1.0);
  // The angle gives the direction and the strength the length, from 0.2 up to 1, so the value
  // stays within the unit circle. An angle of pi/2 with strength 0.5 gives (0, 0.5).
  const glm::vec2 value(static_cast<float>(std::cos(angle) * strength),
                        static_cast<float>(std::sin(angle) * strength));
  // A different stick is let go first, while the same one just gets a new value and a new end
  // time.
  if (!stick_.empty() && stick_ != name) fingers_.ReleaseStick(stick_);
  if (!fingers_.SetStick(name, value)) return false;
  stick_ = name;
  const double seconds = random_.Uniform(0.2, 3.0);
  stickEnd_ = now + seconds;
  ++moves_;
  Platform::LogInfo("Monkey: stick " + name +
                    Format(" (%.2f, %.2f) for %.1f s", value.x, value.y, seconds));
  return true;
}

bool Monkey::Swipe(double now) {
  const std::vector<Platform::TouchPad*> pads = Reachable<Platform::TouchPad>(engine_);
  if (pads.empty()) return false;
  const std::string name = random_.Pick(pads)->gameObject().name;
  if (!pad_.empty()) fingers_.ReleasePad(pad_);  // a new swipe lands anew
  pad_ = name;
  // Nothing moves yet: EndMoves sends this offset once per frame until swipeEnd_, so the distance
  // depends on the number of frames. 10 pixels over 30 frames make 300.
  swipe_ = glm::vec2(static_cast<float>(random_.Uniform(-kMaxSwipe, kMaxSwipe)),
                     static_cast<float>(random_.Uniform(-kMaxSwipe, kMaxSwipe)));
  const double seconds = random_.Uniform(0.1, 1.0);
  swipeEnd_ = now + seconds;
  ++moves_;
  Platform::LogInfo("Monkey: swipe " + name +
                    Format(" (%.1f, %.1f) px per frame for %.1f s", swipe_.x, swipe_.y, seconds));
  return true;
}

bool Monkey::TouchButton(double now) {
  const std::vector<Platform::TouchButton*> buttons = Reachable<Platform::TouchButton>(engine_);
  if (buttons.empty()) return false;
  const std::string name = random_.Pick(buttons)->gameObject().name;
  // Chance is evaluated first, so it takes its draw even when the button is the held one, which
  // gets a tap either way.
  if (random_.Chance(0.5) || name == held_) {
    if (name == held_) held_.clear();  // the tap lifts the finger that holds it
    if (!fingers_.TapButton(name)) return false;
    ++moves_;
    Platform::LogInfo("Monkey: press " + name);
    return true;
  }
  if (!held_.empty()) fingers_.ReleaseButton(held_);
  if (!fingers_.PressButton(name)) return false;
  ++moves_;
  held_ = name;
  const double seconds = random_.Uniform(0.2, 2.0);
  holdEnd_ = now + seconds;
  Platform::LogInfo("Monkey: hold " + name + Format(" for %.1f s", seconds));
  return true;
}

void Monkey::EndMoves(double now) {
  if (stickEnd_ >= 0.0 && now >= stickEnd_) {
    fingers_.ReleaseStick(stick_);
    stickEnd_ = -1.0;
  }
  if (holdEnd_ >= 0.0 && now >= holdEnd_) {
    fingers_.ReleaseButton(held_);
    held_.clear();
    holdEnd_ = -1.0;
  }
  if (swipeEnd_ >= 0.0) {
    // MovePad is called only while time is left, and a false result ends the swipe early, so a pad
    // that cannot be moved is let go rather than retried.
    if (now >= swipeEnd_ || !fingers_.MovePad(pad_, swipe_)) {
      fingers_.ReleasePad(pad_);
      swipeEnd_ = -1.0;
    }
  }
}

}  // namespace Bot
