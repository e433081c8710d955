// What the screens rely on beyond the scene: the purchase button toggle, the native alert, the
// share sheet's later answer, the review prompt, and copying a template object.

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/scenes/object_copy.h"
#include "framework/store/brisk_in_app_controller.h"
#include "scene_flow_fixture.h"

namespace MirelGames::Briskwork::Testing::SceneFlow {
namespace {

using Controllers::Brisk_InAppController;
using Shared::Platforms;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// `state` is what the caller asks for; `active` and `alpha` are what the button should end up
// with. They are separate because hiding through the group leaves the object active, while a
// platform without purchases switches the object off.
struct ToggleCase {
  const char* name;
  bool controller;
  Platforms platform;
  bool state;
  bool active;
  float alpha;  // -1: no group added
};

class ToggleButtonCanvasTest : public SceneFlowTest,
                               public ::testing::WithParamInterface<ToggleCase> {};

// Covers three outcomes: without a controller the button is left untouched, with one on a store
// that has purchases a group shows or hides it, and on the other platforms the object is
// deactivated.
TEST_P(ToggleButtonCanvasTest, ShowsOrHidesAPurchaseButtonWherePurchasesExist) {
  const ToggleCase& c = GetParam();
  settings().Platform = c.platform;
  // The controller and the platform must both be set before the toggle, because its result depends
  // on them.
  if (c.controller) engine().CreateObject("InApp").AddComponent<Brisk_InAppController>();
  Platform::GameObject& button = engine().CreateObject("Buy");
  // The object starts without a CanvasGroup, so a group found later was added by the toggle
  // itself.
  button.AddComponent<Platform::Button>();
  Brisk_InAppController::ToggleButtonCanvas(&button, c.state);
  Brisk_InAppController::ToggleButtonCanvas(nullptr, c.state);  // no button: nothing to do

  EXPECT_EQ(button.activeSelf(), c.active);
  auto* group = button.GetComponent<Platform::CanvasGroup>();
  // There is no group to read in these cases, so the test ends before the checks that dereference
  // it.
  if (c.alpha < 0.0f) {
    EXPECT_EQ(group, nullptr);
    return;
  }
  ASSERT_NE(group, nullptr);
  EXPECT_FLOAT_EQ(group->alpha, c.alpha);
  // Alpha alone would leave an invisible button that still takes taps, so both input flags have to
  // follow the state as well.
  EXPECT_EQ(group->interactable, c.state);
  EXPECT_EQ(group->blocksRaycasts, c.state);
}

// GoogleHidden and NoController ask for the same state, and only the controller differs: alpha 0
// with one, no group at all without it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToggleButtonCanvasTest,
    ::testing::Values(ToggleCase{"NoController", false, Platforms::Google, false, true, -1.0f},
                      ToggleCase{"GoogleHidden", true, Platforms::Google, false, true, 0.0f},
                      ToggleCase{"GoogleShown", true, Platforms::Google, true, true, 1.0f},
                      ToggleCase{"AppleShown", true, Platforms::Apple, true, true, 1.0f},
                      // No in-app purchases there: off whatever the state.
                      ToggleCase{"AmazonOff", true, Platforms::Amazon, true, false, -1.0f},
                      ToggleCase{"UdpOff", true, Platforms::UDP, true, false, -1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneFlowTest, AlertsAreRecordedAndLoggedInOrder) {
  Platform::NativeDialog::ShowAlert("Purchase Failed", "You need 5 coins to buy this item.", "Ok");
  Platform::NativeDialog::ShowAlert("Player Unlocked", "You have unlocked Rogue.", "Ok");
  EXPECT_THAT(
      Alerts(),
      ElementsAre(
          Platform::AlertDialog{"Purchase Failed", "You need 5 coins to buy this item.", "Ok"},
          Platform::AlertDialog{"Player Unlocked", "You have unlocked Rogue.", "Ok"}));
  // The log line holds the title and the message but not the button label. ElementsAre compares
  // the whole log, so any further line would fail the test.
  EXPECT_THAT(Lines(),
              ElementsAre("[Info] Alert: Purchase Failed: You need 5 coins to buy this item.",
                          "[Info] Alert: Player Unlocked: You have unlocked Rogue."));
}

TEST_F(SceneFlowTest, ShareSheetAnswersInTheNextFrameOnce) {
  std::vector<Platform::ShareResult> answers;
  Platform::ShareSheet::Share("text", "https://a.example/x",
                              [&](Platform::ShareResult result) { answers.push_back(result); });
  // The callback must not run inside Share itself; a caller can finish its own work before the
  // answer arrives.
  EXPECT_THAT(answers, IsEmpty());
  // Scripted between the two calls on purpose: the first sheet is already open and keeps Unknown,
  // and only the second gets Shared.
  Platform::ShareSheet::SetScriptedResult(Platform::ShareResult::Shared);
  Platform::ShareSheet::Share("more", "https://a.example/y",
                              [&](Platform::ShareResult result) { answers.push_back(result); });
  Step();
  // Each sheet answers with the result scripted when it was opened.
  EXPECT_THAT(answers, ElementsAre(Platform::ShareResult::Unknown, Platform::ShareResult::Shared));
  // Three more frames show that an answered sheet is dropped and does not call back again.
  Step(3);
  EXPECT_EQ(answers.size(), 2u);
  EXPECT_THAT(Platform::ShareSheet::SharedContents(),
              ElementsAre(Platform::SharedContent{"text", "https://a.example/x"},
                          Platform::SharedContent{"more", "https://a.example/y"}));
}

TEST_F(SceneFlowTest, ReviewPromptCountsRequests) {
  Platform::ReviewPrompt::RequestReview();
  Platform::ReviewPrompt::RequestReview();
  // The count is exact because the fixture clears earlier requests before each test.
  EXPECT_EQ(Platform::ReviewPrompt::RequestCount(), 2);
  EXPECT_EQ(Count("[Info] Requesting in-app review"), 2);
}

TEST_F(SceneFlowTest, CopiedObjectKeepsFieldsChildrenAndPointsInsideReferencesAtTheCopy) {
  // The button's target graphic refers to Mark, a child inside the template, which is the kind of
  // reference a copy has to redirect.
  WriteScene(
      "A",
      Json::array({Canvas(
          "UI", Json::array(
                    {Object("Target"),
                     Object("Template",
                            Json::array({RectAt(5, 6, 70, 80),
                                         {{"$type", "Image"}, {"color", {1, 0, 0, 0.5}}},
                                         {{"$type", "Button"}, {"targetGraphic", RefTo("Mark")}}}),
                            Json::array({Object("Mark", Json::array({RectAt(0, 0, 10, 10),
                                                                     {{"$type", "Text"},
                                                                      {"text", "hi"}}}))}))}))}));
  Load("A");
  Platform::GameObject& original = *FindObject("Template");
  // Switched off before copying, so the check below can tell that the copy takes over the inactive
  // state.
  original.SetActive(false);
  Platform::GameObject& copy =
      Controllers::CopyObject(original, &FindObject("Target")->transform());

  // The suffix keeps the names distinct, so a search for "Template" still finds the original.
  EXPECT_EQ(copy.name, "Template(Clone)");
  EXPECT_EQ(copy.transform().parent(), &FindObject("Target")->transform());
  EXPECT_FALSE(copy.activeSelf());
  auto* rect = copy.GetComponent<Platform::RectTransform>();
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(rect->sizeDelta, glm::vec2(70, 80));
  EXPECT_EQ(copy.GetComponent<Platform::Image>()->color, glm::vec4(1, 0, 0, 0.5f));
  ASSERT_EQ(copy.transform().childCount(), 1);
  Platform::GameObject& mark = copy.transform().GetChild(0)->gameObject();
  EXPECT_EQ(mark.GetComponent<Platform::Text>()->text, "hi");
  // The button tints the copied mark, not the template's.
  EXPECT_EQ(copy.GetComponent<Platform::Button>()->targetGraphic.Get(),
            mark.GetComponent<Platform::Text>());
  // The copy now hangs under Target, whose parents are active, so its own flag is enough to make
  // it active in the hierarchy. The original must stay off, which shows that the two share no
  // state.
  copy.SetActive(true);
  EXPECT_TRUE(copy.activeInHierarchy());
  EXPECT_FALSE(original.activeSelf());
}

}  // namespace
}  // namespace MirelGames::Briskwork::Testing::SceneFlow
