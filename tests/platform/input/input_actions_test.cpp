/*
 * Tests the input actions that sit between the controls and the game code. One group loads the
 * shipped player map and drives its touch controls with simulated fingers; another loads a small
 * inline map that binds keys and mouse directly; the last feeds in faulty JSON and compares the
 * error text. In the first two, an asset is loaded and enabled, input is set, and a step makes the
 * actions read their bindings. Values are then read from the action itself, while a recorder
 * counts the notifications sent on the way.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "input_fixture.h"
#include "platform/input/desktop_touch_input.h"
#include "platform/input/input_actions.h"
#include "platform/input/touch_driver.h"

namespace Platform::Testing {
namespace {

constexpr float kTolerance = 1e-4f;

void ExpectNear(glm::vec2 actual, glm::vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, kTolerance);
  EXPECT_NEAR(actual.y, expected.y, kTolerance);
}

// Reads the real asset file, so a change to the shipped bindings shows up in these tests. A file
// that cannot be opened gives empty text rather than an error at this point.
std::string ShippedPlayerControls() {
  std::ifstream file(std::string(THIEF_ASSETS_DIR) + "/Resources/Input/PlayerControls.json");
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Counts an action's notifications and keeps the last value each one read.
struct Recorder {
  // The three callbacks capture `this`, so a recorder must stay where it was built: a copy or move
  // would leave them writing to the old object.
  explicit Recorder(InputAction& action)
      : started(action.started.Subscribe([this](const InputActionContext& c) {
          ++starts;
          last = c.ReadValue<glm::vec2>();
        })),
        performed(action.performed.Subscribe([this](const InputActionContext& c) {
          ++performs;
          last = c.ReadValue<glm::vec2>();
        })),
        canceled(action.canceled.Subscribe([this](const InputActionContext& c) {
          ++cancels;
          last = c.ReadValue<glm::vec2>();
        })) {}
  // The counters and `last` are declared before the subscriptions, so they are initialised before
  // a callback could write to them.
  int starts = 0, performs = 0, cancels = 0;
  // No test here produces -9, so a value that was never delivered cannot pass for a reading of
  // zero.
  glm::vec2 last{-9.0f};
  Subscription started, performed, canceled;
};

class ActionsTest : public TouchTest {
 protected:
  ActionsTest() {
    Result<InputActionAsset> loaded = InputActionAsset::FromJson(ShippedPlayerControls());
    // A fatal assertion cannot be used in a constructor. A failed load is recorded here and leaves
    // `asset` null, which is why each test of this fixture begins by asserting it.
    if (!loaded.ok()) ADD_FAILURE() << loaded.error();
    if (loaded.ok()) asset = std::make_unique<InputActionAsset>(std::move(loaded).value());
    // Without a dead zone a half pull reads as exactly 0.5.
    stick->deadZone = 0.0f;
  }
  // Takes "Map/Action" or the bare action name. Throwing on an unknown name makes the test fail
  // with that name instead of crashing on a null pointer. `asset` must already be loaded.
  InputAction& Action(const char* path) {
    InputAction* action = asset->FindAction(path);
    if (!action) throw std::runtime_error(std::string("no action ") + path);
    return *action;
  }

  std::unique_ptr<InputActionAsset> asset;
  TouchDriver fingers{engine()};
};

TEST_F(ActionsTest, ShippedMapHasThePlayersActions) {
  ASSERT_TRUE(asset);
  const InputActionMap* player = asset->FindActionMap("Player");
  ASSERT_NE(player, nullptr);
  const struct {
    const char* name;
    InputActionType type;
    const char* path;
  } expected[] = {{"Move", InputActionType::Value, "<Touch>/Joystick"},
                  {"Look", InputActionType::Value, "<Touch>/Touchpad"},
                  {"Sprint", InputActionType::Button, "<Touch>/Sprint"},
                  {"Jump", InputActionType::Button, "<Touch>/Jump"},
                  {"Crouch", InputActionType::Button, "<Touch>/Crouch"},
                  {"Interact", InputActionType::Button, "<Touch>/Interact"}};
  // With the count fixed, an action added to the file fails the test as well as one removed or
  // renamed.
  ASSERT_EQ(player->actions().size(), std::size(expected));
  for (const auto& e : expected) {
    SCOPED_TRACE(e.name);
    const InputAction* action = player->FindAction(e.name);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->type(), e.type);
    // Fatal, because the next line reads the first binding and would run past the end of an empty
    // list.
    ASSERT_EQ(action->bindings().size(), 1u);
    EXPECT_EQ(action->bindings()[0].path, e.path);
  }
}

TEST_F(ActionsTest, MoveAndLookReadTheStickAndPad) {
  ASSERT_TRUE(asset);
  asset->Enable();
  InputAction& move = Action("Player/Move");
  InputAction& look = Action("Look");
  Recorder moves(move);
  fingers.SetStick("Joystick", {0.0f, 1.0f});
  fingers.MovePad("Touchpad", {8.0f, 2.0f});
  Step();
  ExpectNear(move.ReadValue<glm::vec2>(), {0.0f, 1.0f});
  ExpectNear(look.ReadValue<glm::vec2>(), {8.0f, 2.0f});
  // Leaving zero sends started and performed in the same step, one of each.
  EXPECT_EQ(moves.starts, 1);
  EXPECT_EQ(moves.performs, 1);

  fingers.SetStick("Joystick", {0.5f, 0.0f});
  Step();
  ExpectNear(move.ReadValue<glm::vec2>(), {0.5f, 0.0f});
  // The same action can be read as a single number: (0.5, 0) gives 0.5.
  EXPECT_NEAR(move.ReadValue<float>(), 0.5f, kTolerance);
  // The pad was moved once, before the previous step. Its motion lasts one frame, whereas the
  // stick holds its position until it is moved or released.
  ExpectNear(look.ReadValue<glm::vec2>(), {0.0f, 0.0f});
  EXPECT_EQ(moves.starts, 1);
  EXPECT_EQ(moves.performs, 2);  // performed again on the change
  ExpectNear(moves.last, {0.5f, 0.0f});

  Step();  // no change: no notification
  EXPECT_EQ(moves.performs, 2);

  fingers.ReleaseStick("Joystick");
  Step();
  ExpectNear(move.ReadValue<glm::vec2>(), {0.0f, 0.0f});
  EXPECT_EQ(moves.cancels, 1);
  // The canceled callback already reads zero, not the last value held, so a listener can store
  // what it reads and come to rest.
  ExpectNear(moves.last, {0.0f, 0.0f});
}

TEST_F(ActionsTest, JumpIsPressedOnceAndPerformedAndCanceled) {
  ASSERT_TRUE(asset);
  asset->Enable();
  InputAction& jump = Action("Player/Jump");
  Recorder jumps(jump);
  fingers.PressButton("Jump");
  Step();
  // Unlike `IsPressed`, this is true only for the step in which the button went down; the next
  // step shows the two apart.
  EXPECT_TRUE(jump.WasPressedThisFrame());
  EXPECT_TRUE(jump.IsPressed());
  EXPECT_EQ(jumps.starts, 1);
  EXPECT_EQ(jumps.performs, 1);
  EXPECT_EQ(jumps.cancels, 0);
  EXPECT_NEAR(jump.ReadValue<float>(), 1.0f, kTolerance);

  Step();
  EXPECT_FALSE(jump.WasPressedThisFrame());
  EXPECT_TRUE(jump.IsPressed());
  // Holding a button does not perform it again, so one press means one jump.
  EXPECT_EQ(jumps.performs, 1);

  fingers.ReleaseButton("Jump");
  Step();
  EXPECT_FALSE(jump.IsPressed());
  EXPECT_TRUE(jump.WasReleasedThisFrame());
  EXPECT_EQ(jumps.cancels, 1);
}

TEST_F(ActionsTest, DesktopKeysReachTheActionsThroughTheControls) {
  ASSERT_TRUE(asset);
  InputState keys;
  // The shipped map binds only touch controls, so the keys get there by a detour: the desktop
  // mapping turns W into a stick push and Space into the Jump button, and the actions read those.
  engine().System<DesktopTouchInput>().UseInputState(&keys);
  asset->Enable();
  keys.PressKey(KeyCode::W);
  keys.PressKey(KeyCode::Space);
  // One step is enough, so the mapping must write to the controls before the actions read them
  // within a frame.
  Step();
  ExpectNear(Action("Move").ReadValue<glm::vec2>(), {0.0f, 1.0f});
  EXPECT_TRUE(Action("Jump").WasPressedThisFrame());
}

TEST_F(ActionsTest, DisabledActionsReadNothingAndCancelWhatWasHeld) {
  ASSERT_TRUE(asset);
  asset->Enable();
  InputAction& sprint = Action("Sprint");
  Recorder sprints(sprint);
  fingers.PressButton("Sprint");
  Step();
  ASSERT_TRUE(sprint.IsPressed());
  asset->FindActionMap("Player")->Disable();
  EXPECT_FALSE(sprint.enabled());
  // The cancel arrives inside `Disable`, before any step, so a listener is not left believing that
  // the button is still held.
  EXPECT_EQ(sprints.cancels, 1);
  Step();
  EXPECT_FALSE(sprint.IsPressed());
  EXPECT_EQ(sprint.phase(), InputActionPhase::Disabled);

  // Enabled again, the held button starts afresh.
  sprint.Enable();
  Step();
  EXPECT_TRUE(sprint.IsPressed());
  // The finger was never lifted, yet the held button counts as a new start: one before the disable
  // and one after it.
  EXPECT_EQ(sprints.starts, 2);
}

// ---- Maps written inline ----

constexpr const char* kKeyboardMap = R"({"name": "Keys", "maps": [{"name": "Walk",
  "actions": [{"name": "Move", "type": "Value"}, {"name": "Turn", "type": "Value"},
              {"name": "Fire", "type": "Button"}, {"name": "Mouse", "type": "PassThrough"}],
  "bindings": [
    {"name": "WASD", "path": "2DVector", "isComposite": true, "action": "Move"},
    {"name": "up", "path": "<Keyboard>/w", "isPartOfComposite": true, "action": "Move"},
    {"name": "down", "path": "<Keyboard>/s", "isPartOfComposite": true, "action": "Move"},
    {"name": "left", "path": "<Keyboard>/a", "isPartOfComposite": true, "action": "Move"},
    {"name": "right", "path": "<Keyboard>/d", "isPartOfComposite": true, "action": "Move"},
    {"path": "<Touch>/Joystick", "action": "Move"},
    {"name": "QE", "path": "1DAxis", "isComposite": true, "action": "Turn"},
    {"name": "negative", "path": "<Keyboard>/q", "isPartOfComposite": true, "action": "Turn"},
    {"name": "positive", "path": "<Keyboard>/e", "isPartOfComposite": true, "action": "Turn"},
    {"path": "<Mouse>/leftButton", "action": "Fire"},
    {"path": "<Keyboard>/leftShift", "action": "Fire"},
    {"path": "<Gamepad>/buttonSouth", "action": "Fire"},
    {"path": "<Mouse>/delta", "action": "Mouse"}]}]})";

// For maps that bind keys and mouse directly. `keys` stands in for the devices and is read by the
// actions without passing through the touch controls.
class InlineMapTest : public TouchTest {
 protected:
  InlineMapTest() {
    // The input state is set through the desktop system even though that system is then switched
    // off, because the keyboard and mouse bindings read the same state.
    engine().System<DesktopTouchInput>().UseInputState(&keys);
    // Only the composite's keys should move: the desktop mapping leaves the stick alone here.
    engine().System<DesktopTouchInput>().enabled = false;
  }
  InputState keys;
};

TEST_F(InlineMapTest, CompositesKeysMouseAndTheLargestBindingWin) {
  Result<InputActionAsset> loaded = InputActionAsset::FromJson(kKeyboardMap, "keys.json");
  ASSERT_TRUE(loaded.ok()) << loaded.error();
  InputActionAsset& asset = loaded.value();
  asset.Enable();
  InputAction& move = *asset.FindAction("Walk/Move");
  InputAction& turn = *asset.FindAction("Turn");
  InputAction& fire = *asset.FindAction("Fire");
  InputAction& mouse = *asset.FindAction("Mouse");
  Recorder mouses(mouse);

  keys.PressKey(KeyCode::W);
  keys.PressKey(KeyCode::A);
  keys.PressKey(KeyCode::Q);
  keys.MoveMouse({10, 10}, {3, 4});
  Step();
  const float d = std::sqrt(0.5f);
  // W gives (0, 1) and A gives (-1, 0). Their sum (-1, 1) is scaled to length 1, hence about
  // (-0.707, 0.707).
  ExpectNear(move.ReadValue<glm::vec2>(), {-d, d});
  // Q is the negative part of the 1DAxis composite, so alone it gives -1.
  EXPECT_NEAR(turn.ReadValue<float>(), -1.0f, kTolerance);
  ExpectNear(mouse.ReadValue<glm::vec2>(), {3.0f, 4.0f});
  EXPECT_EQ(mouses.performs, 1);
  EXPECT_FALSE(fire.IsPressed());

  // A half pull of the stick is smaller than the keys' full one: the keys still win.
  stick->deadZone = 0.0f;
  ui().PointerDown(kStickCentre + glm::vec2(50, 0), 1);
  // Clears the mouse motion but leaves W, A and Q held, so Move should stay as it was while Mouse
  // falls back to zero.
  keys.BeginFrame();
  keys.PressMouseButton(MouseButton::Left);
  Step();
  ExpectNear(move.ReadValue<glm::vec2>(), {-d, d});
  // Fire has three bindings, and the mouse button alone is enough to press it.
  EXPECT_TRUE(fire.WasPressedThisFrame());
  ExpectNear(mouse.ReadValue<glm::vec2>(), {0.0f, 0.0f});
  EXPECT_EQ(mouses.performs, 2);  // a pass-through reports going back to zero

  // Keys up: the stick's half pull is what is left.
  keys.BeginFrame();
  // Lets go of the mouse button along with the keys, which is why Fire is released in this step
  // too.
  keys.ReleaseAll();
  Step();
  // The finger is still 50 units to the right of the centre. With the keys at zero, its 0.5 is now
  // the largest value bound to Move.
  ExpectNear(move.ReadValue<glm::vec2>(), {0.5f, 0.0f});
  EXPECT_TRUE(fire.WasReleasedThisFrame());
  EXPECT_NEAR(turn.ReadValue<float>(), 0.0f, kTolerance);
}

// One faulty asset and the exact error it must give. `what` becomes part of the test's name, so it
// may hold only letters, digits and underscores and must be unique.
struct BadAsset {
  const char* what;
  const char* json;
  const char* error;
};

// Loading JSON needs no engine, so this does not build on the touch fixture.
class BadAssetTest : public ::testing::TestWithParam<BadAsset> {};

TEST_P(BadAssetTest, FailsWithAClearError) {
  const BadAsset& c = GetParam();
  Result<InputActionAsset> loaded = InputActionAsset::FromJson(c.json, "bad.json");
  ASSERT_FALSE(loaded.ok());
  // The whole message is compared, so any change of wording has to be made in the table as well.
  // The leading "bad.json" is the name passed to `FromJson`.
  EXPECT_EQ(loaded.error(), c.error);
}

// Each entry carries a single fault, so the expected message can only come from that one. Faults
// in a control path or a composite are reported with map and action, as in 'P/Jump'; an unknown
// action or type is reported against the map. Several entries leave out "type" and still get the
// error about their binding, so a missing type is not what gets reported.
INSTANTIATE_TEST_SUITE_P(
    Errors, BadAssetTest,
    ::testing::Values(
        BadAsset{"unknown_key",
                 R"({"maps": [{"name": "P", "actions": [{"name": "Jump", "type": "Button"}],
                    "bindings": [{"path": "<Keyboard>/notakey", "action": "Jump"}]}]})",
                 "bad.json: action 'P/Jump': unknown control path '<Keyboard>/notakey': no such "
                 "key"},
        BadAsset{"unknown_device",
                 R"({"maps": [{"name": "P", "actions": [{"name": "Jump"}],
                    "bindings": [{"path": "<Joypad>/a", "action": "Jump"}]}]})",
                 "bad.json: action 'P/Jump': unknown control path '<Joypad>/a': no such device "
                 "(Touch, Keyboard, Mouse or Gamepad)"},
        BadAsset{"no_device",
                 R"({"maps": [{"name": "P", "actions": [{"name": "Jump"}],
                    "bindings": [{"path": "Jump", "action": "Jump"}]}]})",
                 "bad.json: action 'P/Jump': unknown control path 'Jump': expected "
                 "<Device>/control"},
        BadAsset{"unknown_mouse_control",
                 R"({"maps": [{"name": "P", "actions": [{"name": "Look"}],
                    "bindings": [{"path": "<Mouse>/wiggle", "action": "Look"}]}]})",
                 "bad.json: action 'P/Look': unknown control path '<Mouse>/wiggle': no such "
                 "mouse control"},
        BadAsset{"unknown_action",
                 R"({"maps": [{"name": "P", "actions": [{"name": "Jump"}],
                    "bindings": [{"path": "<Touch>/Jump", "action": "Jmp"}]}]})",
                 "bad.json: map 'P': binding '<Touch>/Jump' names unknown action 'Jmp'"},
        BadAsset{"unknown_type",
                 R"({"maps": [{"name": "P", "actions": [{"name": "Jump", "type": "Toggle"}]}]})",
                 "bad.json: map 'P': action 'Jump' has unknown type 'Toggle' (Button, Value or "
                 "PassThrough)"},
        BadAsset{"part_without_composite",
                 R"({"maps": [{"name": "P", "actions": [{"name": "Move"}],
                    "bindings": [{"name": "up", "path": "<Keyboard>/w", "action": "Move",
                                  "isPartOfComposite": true}]}]})",
                 "bad.json: action 'P/Move': composite part 'up' has no composite before it"},
        BadAsset{"unknown_composite",
                 R"({"maps": [{"name": "P", "actions": [{"name": "Move"}],
                    "bindings": [{"path": "3DVector", "action": "Move", "isComposite": true}]}]})",
                 "bad.json: action 'P/Move': unknown composite '3DVector' (2DVector or 1DAxis)"},
        BadAsset{"maps_not_a_list", R"({"maps": {"name": "P"}})",
                 "bad.json: \"maps\" must be a list"},
        BadAsset{"not_an_object", R"([1, 2])",
                 "bad.json: the input actions must be a JSON object"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(InputActionAssetErrors, BadJsonSaysWhere) {
  Result<InputActionAsset> loaded =
      InputActionAsset::FromJson("{\"maps\": [\n  {\"name\": \"P\",]\n}", "broken.json");
  ASSERT_FALSE(loaded.ok());
  EXPECT_EQ(loaded.error().rfind("broken.json:2:", 0), 0u) << loaded.error();
}

}  // namespace
}  // namespace Platform::Testing
