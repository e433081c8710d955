// The level helper's operations as the scene's event lists call them: the flash fade, the code
// panel, temporary objects, toggles, layers, positions and the volume sliders.

#include <filesystem>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "../../framework/framework_fixture.h"
#include "framework/audio/brisk_sfx_controller.h"
#include "gameplay/doors/door_controller.h"
#include "gameplay/interaction/interactable_object.h"
#include "gameplay/locks/lock_dial_sequence.h"
#include "gameplay/mission/gm_helper.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/reflect/type_builder.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

// Stands in for the player's weapon: counts its selections. Kept to this file, apart from the
// game's own WeaponBehavior in the same test program.
namespace {
// The helper's code cannot refer to this type, since the unnamed namespace keeps it local to this
// file. The weapon test therefore shows that a weapon is found and called without its C++ type.
class WeaponBehavior : public Platform::Component {
  COMPONENT(WeaponBehavior, Platform::Component)

 public:
  // Counts calls since the component was made and is never reset, so a second selection reads 2.
  int selected = 0;
  void SelectWeaponOnClick() { ++selected; }
};

// Registers the method under its name, which is how code that does not know the type can call it.
// The string has to stay the same as the name the caller asks for.
void WeaponBehavior::Reflect(Platform::TypeBuilder<WeaponBehavior>& type) {
  type.Operation("SelectWeaponOnClick", &WeaponBehavior::SelectWeaponOnClick);
}
}  // namespace

namespace MirelGames::Briskwork::Testing {
namespace {

using Platform::GameObject;

// The helper is made on request, not in the constructor, because some tests depend on when it
// appears: the slider test needs the sound controller running first, and the instance test cares
// about which helper came first.
class GmHelperTest : public FrameworkTest {
 protected:
  GmHelper& MakeHelper() {
    helper = &engine().CreateObject("GmHelper").AddComponent<GmHelper>();
    return *helper;
  }
  // Children are appended in the order of the calls, and several operations find them by index, so
  // the order in which a test adds them is part of its set-up.
  GameObject& Child(GameObject& parent, const std::string& name) {
    GameObject& child = engine().CreateObject(name);
    child.transform().SetParent(&parent.transform());
    return child;
  }
  GmHelper* helper = nullptr;
};

// The first helper wins: making a second does not replace it, and destroying the second does not
// clear it.
TEST_F(GmHelperTest, TheFirstHelperStaysTheInstanceUntilItIsDestroyed) {
  GmHelper& first = MakeHelper();
  GmHelper& second = engine().CreateObject("Second").AddComponent<GmHelper>();
  EXPECT_EQ(GmHelper::Ins.Get(), &first);
  engine().Destroy(second.gameObject());
  // Destruction is completed on a frame, so each Destroy is followed by a step before the
  // reference is read.
  Step();
  EXPECT_EQ(GmHelper::Ins.Get(), &first);
  engine().Destroy(first.gameObject());
  Step();
  EXPECT_FALSE(GmHelper::Ins);
}

// The checks follow one timeline: dark at 0.15 s, still dark at 0.95 s, clearing at 1.05 s, and
// clear and hidden at 1.25 s.
TEST_F(GmHelperTest, TheFadeDarkensQuicklyHoldsASecondThenClearsAndHidesThePanel) {
  GmHelper& gm = MakeHelper();
  GameObject& panel = engine().CreateObject("Fade");
  Platform::Image& image = panel.AddComponent<Platform::Image>();
  // Fully transparent at the start, so the alpha of 0.87 seen later must have been set by the
  // fade.
  image.color = {0.0f, 0.0f, 0.0f, 0.0f};
  panel.SetActive(false);
  gm.fadePanel = &panel;
  Step();

  gm.FadeUiPanel();
  // The panel is shown by the call itself, before any time passes. A hidden panel would not
  // display the fade.
  EXPECT_TRUE(panel.activeSelf());
  Simulate(0.15);
  EXPECT_FLOAT_EQ(image.color.w, 0.87f);
  Simulate(0.8);  // about 0.95 s in: still dark
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_FLOAT_EQ(image.color.w, 0.87f);
  Simulate(0.1);  // the clearing has begun but not ended
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_LT(image.color.w, 0.87f);
  Simulate(0.2);
  EXPECT_FLOAT_EQ(image.color.w, 0.0f);
  // The panel is switched off as well as made transparent, so nothing invisible stays active over
  // the screen.
  EXPECT_FALSE(panel.activeSelf());
}

TEST_F(GmHelperTest, AFadeWithoutAPanelOrImageIsLoggedAndShowsNothing) {
  GmHelper& gm = MakeHelper();
  gm.FadeUiPanel();
  GameObject& bare = engine().CreateObject("Bare");
  // Hidden beforehand, so the check after 1.5 s, longer than a whole fade, shows that a panel
  // without an image is never switched on.
  bare.SetActive(false);
  gm.fadePanel = &bare;
  gm.FadeUiPanel();
  Simulate(1.5);
  EXPECT_FALSE(bare.activeSelf());
  EXPECT_EQ(Count("[Warning] GmHelper: no fadePanel to fade."), 1);
  EXPECT_EQ(Count("[Warning] GmHelper: the fadePanel 'Bare' has no image."), 1);

  // The panel goes (with its scene) while the screen is dark: the fade ends quietly.
  GameObject& doomed = engine().CreateObject("Doomed");
  doomed.AddComponent<Platform::Image>();
  gm.fadePanel = &doomed;
  gm.FadeUiPanel();
  // Half a second falls within the dark hold, so the panel disappears between the darkening and
  // the clearing.
  Simulate(0.5);
  engine().Destroy(doomed);
  // This runs past the moment the clearing would have begun, so the fade has to notice that its
  // panel is gone.
  Simulate(1.0);
  EXPECT_FALSE(gm.fadePanel);
  // The count is still the one from the first call of this test: an interrupted fade does not log
  // the missing panel again.
  EXPECT_EQ(Count("[Warning] GmHelper: no fadePanel to fade."), 1);
}

TEST_F(GmHelperTest, TemporaryObjectsHideShowOrGoForGood) {
  GmHelper& gm = MakeHelper();
  // Destroying an empty list does nothing.
  gm.DeactiveTempObjects(true);
  EXPECT_TRUE(gm.objectSpawned.empty());

  GameObject& a = engine().CreateObject("A");
  GameObject& b = engine().CreateObject("B");
  gm.objectSpawned = {&a, &b};
  gm.DeactiveTempObjects(false);
  EXPECT_FALSE(a.activeSelf());
  EXPECT_FALSE(b.activeSelf());
  // Hiding keeps the entries, which is what lets the next call show the same objects again.
  EXPECT_EQ(gm.objectSpawned.size(), 2u);
  gm.ActivateTempObjects(true);  // the argument changes nothing
  EXPECT_TRUE(a.activeSelf());
  EXPECT_TRUE(b.activeSelf());

  // A Ref can still be asked after its object is destroyed, which the plain C++ reference cannot.
  const Platform::Ref<GameObject> first = &a;
  gm.DeactiveTempObjects(true);
  Step();
  // With true the objects are destroyed and the list is emptied as well, so no dead entries remain
  // for a later call.
  EXPECT_TRUE(first.IsNone());
  EXPECT_TRUE(gm.objectSpawned.empty());
  gm.ActivateTempObjects(false);  // nothing is left to show
  EXPECT_TRUE(gm.objectSpawned.empty());
}

// The toggles decide by whether an object is visible in the scene, not by its own switch. The two
// differ only when a parent is hidden, which is the case built here.
TEST_F(GmHelperTest, TheTogglesFollowWhatIsShownInTheScene) {
  GmHelper& gm = MakeHelper();
  GameObject& parent = engine().CreateObject("Parent");
  GameObject& panel = Child(parent, "Panel");
  gm.ActivateObjects(&panel);
  EXPECT_FALSE(panel.activeSelf());
  gm.ShowObjectivePanel(&panel);
  EXPECT_TRUE(panel.activeSelf());
  // Under a hidden parent the panel is not shown in the scene: the toggle shows it.
  parent.SetActive(false);
  // The panel's own switch is still on, but the hidden parent makes it invisible. A toggle based
  // on activeSelf would turn it off and fail the next check.
  gm.ShowObjectivePanel(&panel);
  EXPECT_TRUE(panel.activeSelf());
  gm.ActivateObjects(nullptr);  // nothing to toggle

  GameObject& torch = engine().CreateObject("TorchButton");
  GameObject& on = Child(torch, "On");
  GameObject& off = Child(torch, "Off");
  // The two children start in opposite states, and each call swaps them, so two calls bring back
  // the starting picture.
  off.SetActive(false);
  gm.ActiveAndDeactiveTorchBtn(&torch);
  EXPECT_FALSE(on.activeSelf());
  EXPECT_TRUE(off.activeSelf());
  gm.ActiveAndDeactiveTorchBtn(&torch);
  EXPECT_TRUE(on.activeSelf());
  EXPECT_FALSE(off.activeSelf());

  GameObject& single = engine().CreateObject("Single");
  GameObject& only = Child(single, "Only");
  // With one child there is nothing to swap with, so the child keeps its state and a warning names
  // the object.
  gm.ActiveAndDeactiveTorchBtn(&single);
  EXPECT_TRUE(only.activeSelf());
  EXPECT_EQ(Count("[Warning] GmHelper: 'Single' needs two children to swap."), 1);
}

TEST_F(GmHelperTest, LayersAreChosenByName) {
  GmHelper& gm = MakeHelper();
  GameObject& car = engine().CreateObject("PlayerCar");
  gm.playerCar = &car;
  struct Case {
    bool interaction;
    int layer;
  };
  // True is repeated at the end to show that the car can return to layer 9 after having been set
  // back to 0.
  for (const Case& c : {Case{true, 9}, Case{false, 0}, Case{true, 9}}) {
    gm.ChangePlayerCarLayer(c.interaction);
    EXPECT_EQ(car.layer, c.layer);
  }
  GameObject& sports = engine().CreateObject("SportsCar");
  gm.AssignSportsCarInteracableLayer(&sports);
  EXPECT_EQ(sports.layer, 9);
  gm.AssignLayer(&sports, "Default");
  EXPECT_EQ(sports.layer, 0);
  gm.AssignLayer(&sports, "interaction");  // names are exact
  // An unknown name leaves the layer as it was, and the warning quotes the name that was not
  // found.
  EXPECT_EQ(sports.layer, 0);
  EXPECT_EQ(Count("[Warning] GmHelper: there is no layer named 'interaction'."), 1);
}

// The marker sits under a turned and shifted holder, so copying its local values would give a
// wrong place: only world position and rotation pass the test.
TEST_F(GmHelperTest, ThePlayerCarTakesThePlaceAndTurnOfAMarker) {
  GmHelper& gm = MakeHelper();
  GameObject& car = engine().CreateObject("PlayerCar");
  GameObject& holder = engine().CreateObject("Holder");
  GameObject& marker = Child(holder, "Marker");
  holder.transform().localPosition = {10.0f, 0.0f, 0.0f};
  holder.transform().localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  // The holder's quarter turn about the y axis carries the offset (0, 1, 2) to (2, 1, 0). Adding
  // the holder's position (10, 0, 0) gives (12, 1, 0), the values checked below.
  marker.transform().localPosition = {0.0f, 1.0f, 2.0f};
  gm.playerCar = &car;
  gm.SetPlayerCarPosition(&marker.transform());
  const glm::vec3 position = car.transform().position();
  EXPECT_NEAR(position.x, 12.0f, 1e-4f);
  EXPECT_NEAR(position.y, 1.0f, 1e-4f);
  EXPECT_NEAR(position.z, 0.0f, 1e-4f);
  // The dot product of two unit quaternions is 1 when they are equal, so one number compares the
  // whole rotation.
  EXPECT_NEAR(glm::dot(car.transform().rotation(), marker.transform().rotation()), 1.0f, 1e-5f);

  gm.SetPlayerCarPosition(nullptr);  // no marker: the car stays
  EXPECT_NEAR(car.transform().position().x, 12.0f, 1e-4f);
}

TEST_F(GmHelperTest, TheCodePanelShowsTheCodeInGreenAndPopsIn) {
  GmHelper& gm = MakeHelper();
  GameObject& panel = engine().CreateObject("CodePanel");
  GameObject& frame = Child(panel, "Frame");
  // Title and Icon only fill indices 0 and 1, because the code text is looked up as child 2 of the
  // panel's first child.
  Child(frame, "Title");
  Child(frame, "Icon");
  Platform::Text& text = Child(frame, "Code").AddComponent<Platform::Text>();
  panel.SetActive(false);
  gm.codePanelLvl1 = &panel;

  gm.FadeCodePanelLvl("4721");
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_EQ(text.text, "4721");
  EXPECT_EQ(text.color, glm::vec4(0.0f, 1.0f, 0.0f, 1.0f));
  // The scale is zero right after the call, so the panel is active but not yet visible at full
  // size for a frame.
  EXPECT_EQ(panel.transform().localScale, glm::vec3(0.0f));
  // At 0.25 s the scale is strictly between 0 and 1, which rules out a jump, and by 0.6 s in total
  // it has reached full size.
  Simulate(0.25);
  EXPECT_GT(panel.transform().localScale.x, 0.0f);
  EXPECT_LT(panel.transform().localScale.x, 1.0f);
  Simulate(0.35);
  EXPECT_FLOAT_EQ(panel.transform().localScale.x, 1.0f);
}

TEST_F(GmHelperTest, ACodePanelWithoutItsTextSaysSoAndStillShows) {
  GmHelper& gm = MakeHelper();
  GameObject& panel = engine().CreateObject("CodePanel");
  // The frame exists but has no children, so the lookup fails at its second stage, child 2. The
  // panel is shown all the same.
  Child(panel, "Frame");
  panel.SetActive(false);
  gm.codePanelLvl1 = &panel;
  gm.FadeCodePanelLvl("11");
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_EQ(Count("[Warning] GmHelper: the code panel 'CodePanel' has no text at child 2 of "
                  "child 0."),
            1);
  // Without a panel there is nothing to show, so this case has a warning of its own.
  gm.codePanelLvl1 = nullptr;
  gm.FadeCodePanelLvl("11");
  EXPECT_EQ(Count("[Warning] GmHelper: no codePanelLvl1 to show the code on."), 1);
}

TEST_F(GmHelperTest, TheCarsInteractableAndObjectOperationsActOnTheirTarget) {
  GmHelper& gm = MakeHelper();
  GameObject& car = engine().CreateObject("PlayerCar");
  InteractableObject& interactable = car.AddComponent<InteractableObject>();
  gm.playerCar = &car;
  gm.EnableDisableCarInteractable(false);
  // Only the component is switched off. The car object stays active.
  EXPECT_FALSE(interactable.enabled());
  gm.EnableDisableCarInteractable(true);
  EXPECT_TRUE(interactable.enabled());

  // The shipped drawer controller: "genericAnim" opens it.
  std::filesystem::create_directories(engine().assetsFolder() / "Resources/Animators");
  // copy_file does not create missing folders, which is why they are made first. It also throws if
  // the target already exists, so the copy can be made only once per assets folder.
  std::filesystem::copy_file(
      std::filesystem::path(THIEF_ASSETS_DIR) / "Resources/Animators/Drawer.json",
      engine().assetsFolder() / "Resources/Animators/Drawer.json");
  GameObject* boxPtr = nullptr;
  Platform::Animator* animatorPtr = nullptr;
  {
    // As with the other animators, the controller path is assigned while the batch is open, so the
    // controller is known when the batch closes.
    Platform::Engine::LoadBatch batch(engine());
    boxPtr = &engine().CreateObject("Box");
    animatorPtr = &boxPtr->AddComponent<Platform::Animator>();
    animatorPtr->controllerPath = "Animators/Drawer";
  }
  Platform::Animator& animator = *animatorPtr;
  GameObject& box = *boxPtr;
  // Checked before the call, so that the true value afterwards cannot be the parameter's default.
  EXPECT_FALSE(animator.GetBool("genericAnim"));
  gm.PlayObjectGenericAnim(&box);
  EXPECT_TRUE(animator.GetBool("genericAnim"));
  // The car has an interactable but no animator, so the call only logs.
  gm.PlayObjectGenericAnim(&car);  // no animator there
  EXPECT_EQ(Count("[Warning] GmHelper: no animator to play the generic animation on."), 1);

  // Taken before the destruction, because the box reference must not be used afterwards.
  const Platform::Ref<GameObject> doomed = &box;
  gm.DestroyGameONebvjct(&box);
  Step();
  EXPECT_TRUE(doomed.IsNone());
}

TEST_F(GmHelperTest, TheLevelsSlidersSetTheMixerOnTheFirstFrame) {
  // The order matters: the game is initialised and the sound controller gets a frame before the
  // helper exists, so the mixer is ready when the helper's first frame passes the slider values
  // on.
  game().InitializeGame();
  Controllers::Brisk_SFXController& sound =
      engine().CreateObject("Sound").AddComponent<Controllers::Brisk_SFXController>();
  Step();
  GmHelper& gm = MakeHelper();
  Platform::Slider& music = engine().CreateObject("Music").AddComponent<Platform::Slider>();
  Platform::Slider& sfx = engine().CreateObject("Sfx").AddComponent<Platform::Slider>();
  // Set without notifying, so no slider event can reach the mixer and the values found there must
  // come from the helper's first frame. The two values differ to catch swapped sliders.
  music.SetValueWithoutNotify(0.25f);
  sfx.SetValueWithoutNotify(0.75f);
  gm.musicSlider = &music;
  gm.sfxSlider = &sfx;
  Step();
  // Starts outside the range of the slider values used here, so a value that was never written
  // would be noticed.
  float value = -1.0f;
  ASSERT_TRUE(sound.SoundMixer().GetFloat("MusicVolume", value));
  EXPECT_FLOAT_EQ(value, 0.25f);
  ASSERT_TRUE(sound.SoundMixer().GetFloat("SFXVolume", value));
  EXPECT_FLOAT_EQ(value, 0.75f);

  // A button wired without its slider changes nothing.
  gm.SetMusicVolume(nullptr);
  gm.SetSfxolume(nullptr);
  // The null calls must leave the slider values in the mixer and not replace them with zero or a
  // default.
  ASSERT_TRUE(sound.SoundMixer().GetFloat("MusicVolume", value));
  EXPECT_FLOAT_EQ(value, 0.25f);
  ASSERT_TRUE(sound.SoundMixer().GetFloat("SFXVolume", value));
  EXPECT_FLOAT_EQ(value, 0.75f);
}

TEST_F(GmHelperTest, DoorStatesAreSetDirectlyWithoutAnimationOrSound) {
  GmHelper& gm = MakeHelper();
  DoorController* door = nullptr;
  Platform::AudioSource* sound = nullptr;
  {
    Platform::Engine::LoadBatch batch(engine());
    GameObject& object = engine().CreateObject("Door");
    object.AddComponent<InteractableObject>();
    sound = &object.AddComponent<Platform::AudioSource>();
    // Otherwise the source could start playing by itself, and the check for silence would fail for
    // a reason unrelated to the door.
    sound->playOnAwake = false;
    door = &object.AddComponent<DoorController>();
    // No case expects Opened, so the first operation has to change the state to pass.
    door->doorState = DoorController::DoorState::Opened;
  }
  Step();
  using State = DoorController::DoorState;
  struct Case {
    // A pointer to a member function lets one loop run operations that share this signature.
    void (GmHelper::*operation)(Platform::Ref<DoorController>);
    State state;
  };
  // The same door is used throughout, so each case starts from the state the previous one left.
  // LockDoor comes twice so that both ways of unlocking start from a locked door.
  const Case cases[] = {{&GmHelper::LockDoor, State::Locked},
                        {&GmHelper::UnlockDoor, State::Unlocked},
                        {&GmHelper::LockDoor, State::Locked},
                        {&GmHelper::UnlockAndCloseDoor, State::Closed}};
  for (const Case& c : cases) {
    (gm.*c.operation)(door);
    EXPECT_EQ(door->doorState, c.state);
    // The state is checked before this step, which shows that it is set directly. The step then
    // gives a wrongly started sound the chance to play.
    Step();
    EXPECT_FALSE(sound->isPlaying());
  }
  gm.LockDoor(nullptr);  // no door: nothing to do
}

TEST_F(GmHelperTest, TheDialLocksPanelComesBackOnlyWhileTheLockIsUnsolved) {
  GmHelper& gm = MakeHelper();
  GameObject& panel = engine().CreateObject("LockPanel");
  GameObject& frame = Child(panel, "Frame");
  GameObject& dial = Child(frame, "Dial");
  panel.SetActive(false);
  // The dial sits two levels below the panel, and the operation climbs that distance from the lock
  // to find what to show.
  LockDialSequence& lock = dial.AddComponent<LockDialSequence>();

  // With access already granted the panel has to stay hidden. Clearing the flag below is the only
  // change before it appears.
  lock.isAccessGuarenteed = true;
  gm.ActiveLockPad(&lock);
  EXPECT_FALSE(panel.activeSelf());
  lock.isAccessGuarenteed = false;
  gm.ActiveLockPad(&lock);
  EXPECT_TRUE(panel.activeSelf());

  // This dial has no parents, so the climb to the panel fails and the warning names the dial.
  LockDialSequence& loose = engine().CreateObject("LooseDial").AddComponent<LockDialSequence>();
  gm.ActiveLockPad(&loose);
  EXPECT_EQ(Count("[Warning] GmHelper: the dial lock 'LooseDial' has no panel two levels above "
                  "it."),
            1);
}

TEST_F(GmHelperTest, ThePlayersWeaponIsSelectedWhereverItIsAmongItsChildren) {
  GmHelper& gm = MakeHelper();
  // Neither a missing player nor, further down, a player without a weapon may make the call fail.
  gm.ActiveFpsWeapon();  // no player yet
  GameObject& player = engine().CreateObject("Player");
  gm.fpsController = &player;
  gm.ActiveFpsWeapon();  // a player without a weapon
  GameObject& hands = Child(player, "Hands");
  // The weapon is placed two levels down and switched off, so a search limited to direct children
  // or to active objects would miss it.
  GameObject& rod = Child(hands, "IronRod");
  rod.SetActive(false);  // carried but not shown
  WeaponBehavior& weapon = rod.AddComponent<WeaponBehavior>();
  gm.ActiveFpsWeapon();
  EXPECT_EQ(weapon.selected, 1);
  gm.ActiveFpsWeapon();
  EXPECT_EQ(weapon.selected, 2);
}

// The count drops from 2 to 1 within the call: no time is simulated, in contrast to the manager's
// pick-ups with their half-second delay.
TEST_F(GmHelperTest, ObjectiveCompleteLowersTheOpenObjectives) {
  GmHelper& gm = MakeHelper();
  game().Objectives = 2;
  gm.ObjectiveComplete();
  EXPECT_EQ(game().Objectives, 1);
}

}  // namespace
}  // namespace MirelGames::Briskwork::Testing
