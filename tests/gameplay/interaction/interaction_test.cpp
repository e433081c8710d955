// The interaction ray of the first-person controller and the Interactable base: focus once per
// gain, loss of focus, prompt and icon, one interaction per press, and presses that act only
// on what the ray hits now.

#include <string>

#include "../player/player_fixture.h"
#include "gameplay/mission/gm_helper.h"
#include "gameplay/mission/sound_manager_helper.h"
#include "platform/physics/physics_types.h"

namespace PlayerTesting {
namespace {

// Counts the three event lists of one interactable.
struct Counts {
  int focus = 0;
  int loose = 0;
  int interact = 0;
};

class InteractionTest : public PlayerScene {
 protected:
  // An interactable straight ahead of the eye, `distance` metres from it.
  InteractableObject& Ahead(const std::string& name, float distance, Counts& counts) {
    InteractableObject& object = AddInteractable(name, {0.0f, kHeadHeight, distance});
    object.OnFocus.AddListener([&counts] { ++counts.focus; });
    object.OnLooseFocus.AddListener([&counts] { ++counts.loose; });
    object.OnInteract.AddListener([&counts] { ++counts.interact; });
    return object;
  }
  // Turns the view and lets the prefab's smoothing bring it there.
  void Turn(float yawDegrees) {
    look->_lookInput = {yawDegrees, 0.0f};
    Step();
    look->_lookInput = {0.0f, 0.0f};
    Simulate(0.5);
  }
  bool ButtonShown() const { return button->activeSelf(); }
  glm::vec2 CrosshairSize() const { return crosshair->rectTransform()->sizeDelta; }
};

TEST_F(InteractionTest, CreationPutsTheObjectOnLayerNineWithAHundredPixelIcon) {
  Platform::GameObject& a = engine().CreateObject("A");
  InteractableObject& first = a.AddComponent<InteractableObject>();
  EXPECT_EQ(a.layer, 9);
  EXPECT_EQ(first.IconSize, glm::vec2(100.0f, 100.0f));
  first.IconSize = {30.0f, 30.0f};  // a scene value
  Step();
  EXPECT_EQ(first.IconSize, glm::vec2(100.0f, 100.0f));  // forced again on the first frame
  InteractableObject& second = engine().CreateObject("B").AddComponent<InteractableObject>();
  EXPECT_NE(first.InstanceId(), second.InstanceId());
  EXPECT_EQ(first.InstanceId(), first.instanceId);
}

TEST_F(InteractionTest, LookingAtAnObjectFocusesItOnceAndLookingAwayDropsIt) {
  MakePlayer();
  EXPECT_FALSE(ButtonShown());  // hidden on creation
  Counts counts;
  InteractableObject& box = Ahead("Box", 1.2f, counts);
  Step(20);
  EXPECT_EQ(counts.focus, 1);
  EXPECT_EQ(controller->currentInteractable.Get(), &box);
  EXPECT_TRUE(ButtonShown());

  Turn(90.0f);
  Step();
  EXPECT_EQ(counts.loose, 1);
  EXPECT_TRUE(controller->currentInteractable.IsNone());
  EXPECT_FALSE(ButtonShown());
  EXPECT_EQ(prompt->text, "");
  EXPECT_EQ(crosshair->sprite, "Sprites/Crosshair");
  EXPECT_EQ(CrosshairSize(), glm::vec2(24.0f, 24.0f));

  Turn(-90.0f);
  Step();
  EXPECT_EQ(counts.focus, 2);  // once per gain
}

// Where the ray goes: the controller's own default (the left edge of the view) or the centre
// the player prefab sets.
struct RayCase {
  const char* name;
  bool prefabCentre;
};

class InteractionPointTest : public InteractionTest,
                             public ::testing::WithParamInterface<RayCase> {};

TEST_P(InteractionPointTest, TheRayGoesThroughTheInteractionPoint) {
  const bool centre = GetParam().prefabCentre;
  MakePlayer({0.0f, 0.05f, 0.0f}, [this, centre](FirstPersonController& c) {
    if (!centre) c.interactionPoint = ownInteractionPoint;
  });
  Step();
  // One object where the crosshair is, one along the ray through the left edge of the view.
  const Platform::Ray edge = camera->ViewportPointToRay({0.0f, 0.5f});
  Counts middle, side;
  InteractableObject& ahead = Ahead("Ahead", 1.5f, middle);
  Platform::GameObject& left =
      AddBox("Left", edge.origin + edge.direction * 1.2f, {0.3f, 0.3f, 0.3f});
  InteractableObject& leftObject = left.AddComponent<InteractableObject>();
  leftObject.OnFocus.AddListener([&side] { ++side.focus; });
  Step(3);
  EXPECT_EQ(controller->currentInteractable.Get(),
            centre ? static_cast<Interactable*>(&ahead) : &leftObject);
  EXPECT_EQ(middle.focus, centre ? 1 : 0);
  EXPECT_EQ(side.focus, centre ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Points, InteractionPointTest,
                         ::testing::Values(RayCase{"PrefabCentre", true},
                                           RayCase{"DefaultLeftEdge", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InteractionTest, AnObjectBeyondTheRayOrOnAnotherLayerIsNotFocused) {
  MakePlayer();
  Counts far;
  Ahead("Far", controller->interactionDistance + 1.0f, far);
  Step(5);
  EXPECT_EQ(far.focus, 0);
  AddBox("Crate", {0.0f, kHeadHeight, 1.0f}, {0.5f, 0.5f, 0.5f}, 0);
  Step(5);
  EXPECT_TRUE(controller->currentInteractable.IsNone());
}

TEST_F(InteractionTest, SweepingFromOneObjectStraightOntoAnotherSwitchesWithoutALoss) {
  MakePlayer();
  Counts a, b;
  Ahead("A", 1.5f, a);
  Step(3);
  ASSERT_EQ(a.focus, 1);
  InteractableObject& second = Ahead("B", 0.8f, b);  // now in front of A
  Step(3);
  EXPECT_EQ(b.focus, 1);
  EXPECT_EQ(a.loose, 0);  // the gain of B replaces A's focus
  EXPECT_EQ(controller->currentInteractable.Get(), &second);
}

TEST_F(InteractionTest, ALayerNineObjectWithoutInteractableDropsTheOldFocus) {
  MakePlayer();
  Counts a;
  InteractableObject& first = Ahead("A", 1.5f, a);
  first.InteractableDelegateEvent = [] { return std::string("Open the door"); };
  Step(3);
  ASSERT_EQ(prompt->text, "Open the door");
  ASSERT_TRUE(ButtonShown());

  AddBox("Glass", {0.0f, kHeadHeight, 0.8f}, {1.0f, 1.0f, 0.1f}, 9);
  Step(3);
  EXPECT_EQ(a.loose, 1);
  EXPECT_TRUE(controller->currentInteractable.IsNone());
  EXPECT_EQ(prompt->text, "");
  EXPECT_FALSE(ButtonShown());

  // A press now reaches nothing: A is not under the ray.
  PressInteract();
  EXPECT_EQ(a.interact, 0);
}

TEST_F(InteractionTest, TheLevelManagerKeepsTheLastFocusAndAWeaponInHandHoldsIt) {
  MakePlayer();
  Game_Manager& manager = engine().CreateObject("LevelManager").AddComponent<Game_Manager>();
  Counts a, b;
  InteractableObject& first = Ahead("A", 1.5f, a);
  Step(3);
  EXPECT_EQ(manager.CurrentGameManagerinteractable.Get(), &first);

  // With a weapon in hand, a new object under the ray does not take the focus.
  manager.ISholdWeapon = true;
  InteractableObject& second = Ahead("B", 1.0f, b);  // now in front of A
  Step(3);
  EXPECT_EQ(b.focus, 0);
  EXPECT_EQ(a.loose, 0);
  EXPECT_EQ(controller->currentInteractable.Get(), &first);

  manager.ISholdWeapon = false;  // the weapon put away, B takes the focus
  Step(3);
  EXPECT_EQ(b.focus, 1);
  EXPECT_EQ(controller->currentInteractable.Get(), &second);
  EXPECT_EQ(manager.CurrentGameManagerinteractable.Get(), &second);
}

TEST_F(InteractionTest, ThePromptComesFromTheProviderAndFollowsItsState) {
  MakePlayer();
  Counts a, b;
  std::string state = "Open";
  InteractableObject& door = Ahead("Door", 1.5f, a);
  door.InteractableDelegateEvent = [&state] { return state + " the door"; };
  Step(2);
  EXPECT_EQ(prompt->text, "Open the door");
  EXPECT_EQ(door.promptMessage, "Open the door");

  state = "Close";
  controller->SetTheMessageText();
  EXPECT_EQ(prompt->text, "Close the door");

  // A plain object swept onto straight from the door shows no stale prompt.
  Ahead("Vase", 0.8f, b);
  Step(2);
  EXPECT_EQ(b.focus, 1);
  EXPECT_EQ(prompt->text, "");
}

TEST_F(InteractionTest, TheFocusedObjectsIconReplacesTheCrosshair) {
  MakePlayer();
  Counts a, b;
  InteractableObject& key = Ahead("Key", 1.5f, a);
  key.promptIcon = "Sprites/Hand";
  Step(2);
  EXPECT_EQ(crosshair->sprite, "Sprites/Hand");
  EXPECT_EQ(CrosshairSize(), glm::vec2(100.0f, 100.0f));
  Ahead("Plain", 0.8f, b);  // no icon: the default crosshair
  Step(2);
  EXPECT_EQ(crosshair->sprite, "Sprites/Crosshair");
  EXPECT_EQ(CrosshairSize(), glm::vec2(24.0f, 24.0f));
}

TEST_F(InteractionTest, OnePressIsOneInteraction) {
  MakePlayer();
  Counts a;
  Ahead("Switch", 1.5f, a);
  Step(2);
  PressInteract();
  EXPECT_EQ(a.interact, 1);
  Step(10);
  EXPECT_EQ(a.interact, 1);
  PressInteract();
  EXPECT_EQ(a.interact, 2);
}

TEST_F(InteractionTest, APressIsUsedOnceEvenWhenTheInputStopsWritingAfterIt) {
  MakePlayer();
  Counts a;
  Ahead("Switch", 1.5f, a);
  Step(2);
  // The press arrives once and nothing writes the inputs again (an input component that the
  // interaction itself switched off).
  controller->GetInputs({0.0f, 0.0f}, false, false, false, true);
  Step(10);
  EXPECT_EQ(a.interact, 1);
}

TEST_F(InteractionTest, APressConfirmsOnlyThroughTheInteractionLayer) {
  MakePlayer();
  Counts a;
  Ahead("Switch", 1.5f, a);
  controller->interactionLayer = Platform::LayerBit(5);
  Step(2);
  ASSERT_EQ(a.focus, 1);
  PressInteract();
  EXPECT_EQ(a.interact, 0);
}

TEST_F(InteractionTest, APressActsOnlyOnTheObjectTheRayHitsNow) {
  MakePlayer();
  Counts a;
  Ahead("Safe", 1.5f, a);
  // A pane the look ray passes ("Ignore Raycast") but the press ray, which also takes layer 2,
  // hits first: the safe behind it keeps the focus, yet the press is not the safe's.
  controller->interactionLayer =
      Platform::LayerBit(9) | Platform::LayerBit(Platform::kIgnoreRaycastLayer);
  Platform::GameObject& pane =
      AddBox("Pane", {0.0f, kHeadHeight, 0.8f}, {1.0f, 1.0f, 0.1f}, Platform::kIgnoreRaycastLayer);
  Step(2);
  ASSERT_EQ(a.focus, 1);
  PressInteract();
  EXPECT_EQ(a.interact, 0);

  engine().Destroy(pane);
  Step();
  PressInteract();
  EXPECT_EQ(a.interact, 1);
}

TEST_F(InteractionTest, ResetInteractionRunsTheLossOnceAndClearsTheScreen) {
  MakePlayer();
  Counts a;
  InteractableObject& box = Ahead("Box", 1.5f, a);
  box.InteractableDelegateEvent = [] { return std::string("Take"); };
  box.promptIcon = "Sprites/Hand";
  Step(2);
  controller->ResetInteraction();
  EXPECT_EQ(a.loose, 1);
  EXPECT_FALSE(ButtonShown());
  EXPECT_EQ(prompt->text, "");
  EXPECT_EQ(crosshair->sprite, "Sprites/Crosshair");
  controller->ResetInteraction();  // nothing focused: no second loss
  EXPECT_EQ(a.loose, 1);
}

TEST_F(InteractionTest, ADestroyedFocusReadsAsNoneAndIsDroppedQuietly) {
  MakePlayer();
  Counts a;
  InteractableObject& box = Ahead("Box", 1.5f, a);
  Step(2);
  engine().Destroy(box.gameObject());
  Step(2);
  EXPECT_TRUE(controller->currentInteractable.IsNone());
  EXPECT_FALSE(ButtonShown());
}

TEST_F(InteractionTest, WithInteractionOffNothingIsFocused) {
  MakePlayer({0.0f, 0.05f, 0.0f}, [](FirstPersonController& c) { c.UseInteraction = false; });
  Counts a;
  Ahead("Box", 1.5f, a);
  Step(5);
  EXPECT_EQ(a.focus, 0);
}

}  // namespace
}  // namespace PlayerTesting

namespace PlayerTesting {
namespace {

TEST_F(InteractionTest, AnInteractionPlaysTheLevelsPickSoundOnlyWhenItActs) {
  MirelGames::Briskwork::Testing::WriteLevelWav(assetsFolder(), "Test/pick", 0.5, 0.3f);
  MakePlayer();
  SoundManagerHelper* sounds = nullptr;
  {
    Platform::Engine::LoadBatch batch(engine());
    GameObject& object = engine().CreateObject("LevelHelper");
    object.AddComponent<Platform::AudioSource>().playOnAwake = false;
    sounds = &object.AddComponent<SoundManagerHelper>();
    sounds->Clips = {"Test/pick"};
    object.AddComponent<GmHelper>().soundManagerHelper = sounds;
  }
  Counts a;
  Ahead("Switch", 1.5f, a);
  Step(2);
  ASSERT_TRUE(sounds->source);
  EXPECT_FALSE(sounds->source->isPlaying());
  PressInteract();
  EXPECT_EQ(a.interact, 1);
  ASSERT_TRUE(sounds->source->isPlaying());
  EXPECT_EQ(sounds->source->clip()->name(), "Test/pick");

  // Looking away and pressing reaches nothing: no sound either.
  sounds->StopSfxSound();
  Turn(120.0f);
  PressInteract();
  EXPECT_EQ(a.interact, 1);
  EXPECT_FALSE(sounds->source->isPlaying());
}

}  // namespace
}  // namespace PlayerTesting
