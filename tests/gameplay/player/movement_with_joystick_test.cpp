// The gamepad movement map built from its embedded text: its map, actions and bindings, the
// lookups, and the receiver registry.

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gameplay/player/movement_with_joystick.h"
#include "platform/core/engine.h"

namespace {

using Platform::InputAction;
using Platform::InputActionContext;
using Platform::InputActionPhase;

// Writes what it hears as "Movement" or "Newaction".
class Receiver : public IJoyStickMovementActions {
 public:
  void OnMovement(const InputActionContext&) override { heard.push_back("Movement"); }
  void OnNewaction(const InputActionContext&) override { heard.push_back("Newaction"); }
  // One list for both actions, so it shows the order of the calls as well as their number.
  std::vector<std::string> heard;
};

class MovementWithJoystickTest : public ::testing::Test {
 protected:
  // Raises every notification of both actions once.
  void RaiseAll() {
    for (InputAction* action :
         {wrapper.m_JoyStickMovement_Movement, wrapper.m_JoyStickMovement_Newaction}) {
      // The same context, with the phase Performed, goes to all three notifications. That is
      // enough here because Receiver ignores the context and the test counts calls only.
      InputActionContext context{*action, InputActionPhase::Performed};
      action->started.Invoke(context);
      action->performed.Invoke(context);
      action->canceled.Invoke(context);
    }
  }

  // Declared before the wrapper so that it is constructed first and destroyed last: the wrapper
  // has a current engine for its whole life.
  Platform::Engine engine;  // Enable() works on the current engine
  MovementWithJoystick wrapper;
};

// Checks the names and ids that lookups depend on. The second action's name contains a space, "New
// action", while its accessor and callback are spelled without one.
TEST_F(MovementWithJoystickTest, BuildsTheMapWithItsActionsAndBindings) {
  ASSERT_NE(wrapper.asset(), nullptr);
  EXPECT_EQ(wrapper.asset()->name(), "Movement WithJoystick");
  ASSERT_EQ(wrapper.asset()->actionMaps().size(), 1u);
  auto map = wrapper.JoyStickMovement();
  EXPECT_EQ(map.Get().name(), "JoyStickMovement");
  EXPECT_EQ(map.Get().id(), "65090a40-c2bd-4ad2-b6fa-b5b7639a0ccd");
  EXPECT_EQ(map.Movement().name(), "Movement");
  EXPECT_EQ(map.Movement().id(), "a7c0f9ec-7686-4ece-ba64-152bcc9a514b");
  EXPECT_EQ(map.Movement().type(), Platform::InputActionType::Value);
  EXPECT_EQ(map.Newaction().name(), "New action");
  EXPECT_EQ(map.Newaction().id(), "7a900cf4-31c9-4b7c-8135-68dfa848484f");
  EXPECT_EQ(map.Newaction().type(), Platform::InputActionType::Button);

  // The bindings of both actions in one list, in action order: two for Movement, then one for the
  // other action. A binding refers to its action by name.
  const std::vector<Platform::InputBinding> bindings = wrapper.bindings();
  ASSERT_EQ(bindings.size(), 3u);
  EXPECT_EQ(bindings[0].path, "<Gamepad>/leftStick");
  EXPECT_EQ(bindings[1].path, "<Gamepad>/rightStick");
  EXPECT_EQ(bindings[0].action, "Movement");
  EXPECT_EQ(bindings[2].path, "");
  EXPECT_EQ(bindings[2].action, "New action");
  EXPECT_TRUE(wrapper.controlSchemes().empty());
  EXPECT_EQ(wrapper.actions().size(), 2u);
}

TEST_F(MovementWithJoystickTest, FindsActionsAndBindings) {
  InputAction* movement = wrapper.m_JoyStickMovement_Movement;
  // The same action is found by its plain name, by map and action name joined with a slash, and by
  // its id.
  EXPECT_EQ(wrapper.FindAction("Movement"), movement);
  EXPECT_EQ(wrapper.FindAction("JoyStickMovement/Movement"), movement);
  EXPECT_EQ(wrapper.FindAction("a7c0f9ec-7686-4ece-ba64-152bcc9a514b"), movement);
  EXPECT_EQ(wrapper.FindAction("Fire"), nullptr);
  // An unknown name gives null by default and throws when the second argument is true. The cast
  // discards the result on purpose.
  EXPECT_THROW(static_cast<void>(wrapper.FindAction("Fire", true)), std::runtime_error);
  EXPECT_TRUE(wrapper.Contains(*movement));

  // The mask sets a path and nothing else, so the path decides the match. Indices count from 0,
  // which makes the right stick, Movement's second binding, 1. When nothing matches the index is
  // -1.
  Platform::InputBinding mask;
  mask.path = "<Gamepad>/rightStick";
  const auto [index, action] = wrapper.FindBinding(mask);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(action, movement);
  mask.path = "<Gamepad>/buttonSouth";
  EXPECT_EQ(wrapper.FindBinding(mask).first, -1);
}

TEST_F(MovementWithJoystickTest, EnablesAndDisablesTheMap) {
  // This handle is taken once, before the map is enabled, and still sees the change made through
  // the wrapper, so it refers to the map's state and does not hold a copy of it.
  auto map = wrapper.JoyStickMovement();
  EXPECT_FALSE(map.enabled());
  map.Enable();
  EXPECT_TRUE(map.enabled());
  wrapper.Disable();
  EXPECT_FALSE(map.enabled());
}

TEST_F(MovementWithJoystickTest, ReceiversHearBothActionsOncePerNotification) {
  // Receivers are registered by pointer and the wrapper outlives these locals, so both are
  // unregistered before the test ends.
  Receiver a, b;
  auto map = wrapper.JoyStickMovement();
  map.AddCallbacks(&a);
  map.AddCallbacks(&a);       // already registered: ignored
  map.AddCallbacks(nullptr);  // ignored
  EXPECT_EQ(wrapper.m_JoyStickMovementActionsCallbackInterfaces.size(), 1u);
  RaiseAll();
  // Three notifications for each of two actions make six entries. A second registration of the
  // same receiver would have doubled them to twelve.
  EXPECT_EQ(a.heard, (std::vector<std::string>{"Movement", "Movement", "Movement", "Newaction",
                                               "Newaction", "Newaction"}));

  a.heard.clear();
  // SetCallbacks replaces the whole set of receivers, whereas AddCallbacks adds to it.
  map.SetCallbacks(&b);  // a goes, b comes
  RaiseAll();
  EXPECT_TRUE(a.heard.empty());
  EXPECT_EQ(b.heard.size(), 6u);
  EXPECT_EQ(wrapper.m_JoyStickMovementActionsCallbackInterfaces,
            (std::vector<IJoyStickMovementActions*>{&b}));

  b.heard.clear();
  map.RemoveCallbacks(&b);
  // The receiver was already dropped by SetCallbacks, so this removal finds nothing to undo.
  map.RemoveCallbacks(&a);  // not registered: nothing happens
  RaiseAll();
  EXPECT_TRUE(b.heard.empty());
  EXPECT_TRUE(wrapper.m_JoyStickMovementActionsCallbackInterfaces.empty());
}

// Disposes while a receiver is still registered. Afterwards the asset and map pointers are null,
// and the lookups answer with empty or null results instead of touching the destroyed asset.
TEST_F(MovementWithJoystickTest, DisposeDestroysTheAssetAndItsSubscriptions) {
  Receiver a;
  wrapper.JoyStickMovement().AddCallbacks(&a);
  wrapper.Dispose();
  EXPECT_EQ(wrapper.asset(), nullptr);
  EXPECT_EQ(wrapper.m_JoyStickMovement, nullptr);
  EXPECT_TRUE(wrapper.actions().empty());
  EXPECT_EQ(wrapper.FindAction("Movement"), nullptr);
  wrapper.Dispose();  // twice is harmless
}

}  // namespace
