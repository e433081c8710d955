// The one-purpose components of the mission scene: the house hidden with its torch, the object
// turned towards a target, the coin text and the event singleton.

#include "../../framework/framework_fixture.h"
#include "gameplay/mission/cash_updateor.h"
#include "gameplay/mission/event_manger.h"
#include "gameplay/mission/house_disable.h"
#include "gameplay/mission/look_target.h"
#include "platform/core/game_object.h"
#include "platform/ui/text.h"

namespace MirelGames::Briskwork::Testing {
namespace {

using Platform::GameObject;

using LevelSceneComponentsTest = FrameworkTest;

TEST_F(LevelSceneComponentsTest, TheHouseHidesEachTimeItIsSwitchedOnAndTheTorchToggles) {
  GameObject& house = engine().CreateObject("House");
  GameObject& torch = engine().CreateObject("Torch");
  torch.SetActive(false);
  GameObject& holder = engine().CreateObject("Interior");
  // Hidden before the component is added, so that it is not enabled before its fields are
  // assigned.
  holder.SetActive(false);
  auto& disable = holder.AddComponent<HouseDisable>();
  disable.house = &house;
  disable.TorchLightObject = &torch;
  EXPECT_TRUE(house.activeSelf());  // not enabled yet
  holder.SetActive(true);
  EXPECT_FALSE(house.activeSelf());
  // The house is shown again by hand and the holder switched off and on, which proves that the
  // hiding happens on each enable and not just the first time.
  house.SetActive(true);
  holder.SetActive(false);
  holder.SetActive(true);
  EXPECT_FALSE(house.activeSelf());

  // The torch starts hidden, so the first toggle shows it. The flag and the object have to agree
  // after each call.
  for (bool shown : {true, false, true}) {
    disable.ToggleTorchLight();
    EXPECT_EQ(torch.activeSelf(), shown);
    EXPECT_EQ(disable.istorchlightactive, shown);
  }
  disable.TorchLightObject = nullptr;  // no torch: only the flag flips
  disable.ToggleTorchLight();
  // The loop left the flag true, so one more toggle gives false even though there is no object to
  // switch.
  EXPECT_FALSE(disable.istorchlightactive);
}

TEST_F(LevelSceneComponentsTest, AnObjectKeepsFacingItsTargetAndTakesANewOne) {
  GameObject& head = engine().CreateObject("Head");
  auto& look = head.AddComponent<LookTarget>();
  Step();
  // An object without rotation faces along positive z, which is the direction expected as long as
  // no target is set.
  EXPECT_EQ(head.transform().forward(), glm::vec3(0, 0, 1));  // no target: unchanged

  GameObject& a = engine().CreateObject("A");
  a.transform().localPosition = {5, 0, 0};
  look.target = &a.transform();
  Step();
  // The target is straight along positive x from the head at the origin, so the x part of the
  // forward direction must be 1.
  EXPECT_NEAR(head.transform().forward().x, 1.0f, 1e-4f);
  a.transform().localPosition = {0, 0, -5};  // it follows the target as it moves
  Step();
  EXPECT_NEAR(head.transform().forward().z, -1.0f, 1e-4f);

  GameObject& b = engine().CreateObject("B");
  b.transform().localPosition = {-3, 0, 0};
  // The new target lies on the opposite side of the first one's axis, so the head must turn to
  // negative x, and A no longer has any effect.
  look.Changeand_SetTarget(&b.transform());
  Step();
  EXPECT_NEAR(head.transform().forward().x, -1.0f, 1e-4f);
  engine().Destroy(b);
  // Two steps ensure that at least one update runs after the target is gone. The head keeps its
  // last direction and does not turn back to the default.
  Step(2);  // a destroyed target reads as none
  EXPECT_NEAR(head.transform().forward().x, -1.0f, 1e-4f);
}

TEST_F(LevelSceneComponentsTest, TheCashTextShowsTheSavedCoinsOnStartAndWhenAsked) {
  game().InitializeGame();
  // The balance is set before the first frame, since the component writes the text when it starts.
  save().Coins = 1250;
  Platform::Text& text = engine().CreateObject("Cash").AddComponent<Platform::Text>();
  auto& cash = engine().CreateObject("CashUpdateor").AddComponent<CashUpdateor>();
  cash.cashText = &text;
  Step();
  EXPECT_EQ(text.text, "1250");
  save().Coins = 7;
  // The text does not follow the saved coins by itself: code that changes them has to call
  // UpdateText.
  EXPECT_EQ(text.text, "1250");
  cash.UpdateText();
  EXPECT_EQ(text.text, "7");
}

// Here the newest component takes over the instance, the reverse of GmHelper, where the first one
// keeps it.
TEST_F(LevelSceneComponentsTest, TheEventSingletonIsTheLastMadeUntilItGoes) {
  auto& first = engine().CreateObject("Events").AddComponent<Event_Manger>();
  auto& second = engine().CreateObject("Events2").AddComponent<Event_Manger>();
  EXPECT_EQ(Event_Manger::Instance.Get(), &second);
  engine().Destroy(first.gameObject());
  Step();
  // Destroying an older component must not clear the reference, because it no longer points to
  // that one.
  EXPECT_EQ(Event_Manger::Instance.Get(), &second);
  engine().Destroy(second.gameObject());
  Step();
  EXPECT_FALSE(Event_Manger::Instance);
}

}  // namespace
}  // namespace MirelGames::Briskwork::Testing
