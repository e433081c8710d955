/*
 * Checks how native alerts and confirms are drawn, stacked, answered and recorded. A NativeDialog
 * call opens an entry on the engine's DialogStack, which draws it on an overlay and runs the
 * callback of the button that is pressed, be it by a tap, by Press or by the scripted user. With
 * the user set to "wait", only the test answers. The list of shown alerts does not belong to an
 * engine, so the fixture clears it before and after each test.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/services/dialog_stack.h"
#include "platform/services/native_dialog.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_input.h"
#include "simulated_services_fixture.h"

namespace Platform::Testing {
namespace {

class NativeDialogTest : public SimulatedServicesTest {
 protected:
  NativeDialogTest() { NativeDialog::ClearShownAlerts(); }
  ~NativeDialogTest() override {
    // The engine has to stop while answers still exists, since open dialogs may hold callbacks
    // that write to it. The members of this class are already gone when the base destructor runs.
    StopEngine();
    NativeDialog::ClearShownAlerts();
  }

  DialogStack& dialogs() { return engine().System<DialogStack>(); }
  // Turns the label into the name of the button object and returns false when no such button can
  // be tapped.
  bool Tap(std::string_view label) {
    return engine().System<UiInput>().TapButton(DialogStack::ButtonName(label));
  }
  void ShowPurchaseConfirm() {
    NativeDialog::ShowConfirm(
        "Confirm your purchase", "Do you want to buy Gems for 100 Coins?", "Purchase", "Cancel",
        [this] { answers.push_back("confirmed"); }, [this] { answers.push_back("cancelled"); });
  }

  // Filled by the dialog callbacks in the order they run, so it shows both which answer ran and
  // how often.
  std::vector<std::string> answers;
};

TEST_F(NativeDialogTest, AConfirmIsDrawnOverEverythingAndATapRunsOnlyThatAnswer) {
  SetScript({{"dialogs", {{"user", "wait"}}}});
  ShowPurchaseConfirm();
  Simulate(5.0);
  ASSERT_EQ(dialogs().OpenDialogs().size(), 1u) << "with \"wait\" it stays until someone answers";
  GameObject* root = engine().Find(DialogStack::kRootName);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->scene(), &engine().PersistentScene());
  EXPECT_EQ(root->GetComponent<Canvas>()->sortingOrder, DialogStack::kSortingOrder);
  // The literal name fixes what ButtonName makes of a label: "Cancel" becomes "DialogCancel".
  EXPECT_NE(UiInput::FindButtonByName(engine(), "DialogCancel"), nullptr);

  ASSERT_TRUE(Tap("Purchase"));
  Step(2);
  EXPECT_EQ(answers, std::vector<std::string>{"confirmed"});
  EXPECT_TRUE(dialogs().OpenDialogs().empty());
  EXPECT_EQ(engine().Find(DialogStack::kRootName), nullptr) << "the overlay goes with it";
  EXPECT_FALSE(Tap("Cancel")) << "an answered dialog cannot be answered again";
  EXPECT_EQ(answers.size(), 1u);

  const std::vector<ServiceCall> recorded = calls().CallsTo("dialogs");
  // One entry for opening the dialog and one for the answer; the refused second tap adds none.
  ASSERT_EQ(recorded.size(), 2u);
  EXPECT_EQ(recorded[0].name, "ShowConfirm");
  EXPECT_EQ(recorded[0].Arg("confirm"), "Purchase");
  // In the ShowConfirm entry "button" is the cancel label, while in the Answer entry it is the
  // label that was pressed.
  EXPECT_EQ(recorded[0].Arg("button"), "Cancel");
  EXPECT_EQ(recorded[1].name, "Answer");
  EXPECT_EQ(recorded[1].Arg("button"), "Purchase");
}

TEST_F(NativeDialogTest, TheBackdropTakesTapsMeantForTheGameBeneath) {
  SetScript({{"dialogs", {{"user", "wait"}}}});
  int gameTaps = 0;
  GameObject& canvas = engine().CreateObject("GameCanvas");
  canvas.AddComponent<Canvas>();
  // Placed at sorting order 0, beneath the dialog, to play the part of the game's own screen.
  ServiceOverlay beneath(engine(), "GameUi", 0, "GameBackdrop", glm::vec4{1.0f});
  beneath.AddButton(*beneath.root(), "PlayButton", {{0.0f, 0.0f}, {400.0f, 200.0f}},
                    glm::vec4{1.0f}, [&gameTaps] { ++gameTaps; });
  NativeDialog::ShowAlert("Purchase Failed", "Error Details: Unable to buy product at this time",
                          "Ok", [this] { answers.push_back("ok"); });
  Step(2);
  // The result is left unchecked on purpose of the count below: what matters is whether the game's
  // callback ran.
  engine().System<UiInput>().TapButton("PlayButton");
  Step(2);
  EXPECT_EQ(gameTaps, 0);
  ASSERT_TRUE(Tap("Ok"));
  Step(2);
  // The same tap now gets through, which shows that the dialog had stopped the earlier one and not
  // a button that never worked.
  engine().System<UiInput>().TapButton("PlayButton");
  Step(2);
  EXPECT_EQ(gameTaps, 1);
  EXPECT_EQ(answers, std::vector<std::string>{"ok"});
}

TEST_F(NativeDialogTest, OnlyTheTopmostDialogIsAnsweredAndAnAnswerMayOpenTheNext) {
  SetScript({{"dialogs", {{"user", "wait"}}}});
  NativeDialog::ShowAlert("First", "under", "Ok", [this] { answers.push_back("first"); });
  NativeDialog::ShowConfirm("Second", "on top", "Yes", "No",
                            [this] {
                              answers.push_back("yes");
                              // Opened from within the answer to the second dialog, so the stack
                              // has to cope with a new entry while it is handling a press.
                              NativeDialog::ShowAlert("Third", "after yes", "Ok",
                                                      [this] { answers.push_back("third"); });
                            },
                            {});
  EXPECT_FALSE(dialogs().Press("Purchase")) << "no such button on the topmost";
  EXPECT_TRUE(dialogs().Press("Yes"));
  // The second dialog has gone and the third has come, which leaves the first and the third.
  ASSERT_EQ(dialogs().OpenDialogs().size(), 2u);
  EXPECT_EQ(dialogs().OpenDialogs().back().title, "Third");
  // Both remaining dialogs have an "Ok" button. The first press reaches the third dialog, on top,
  // and the next one the first.
  EXPECT_TRUE(dialogs().Press("Ok"));
  EXPECT_TRUE(dialogs().Press("Ok"));
  EXPECT_EQ(answers, (std::vector<std::string>{"yes", "third", "first"}));
  // In the order they were opened, answered or not. The last field is the confirm label and is
  // empty for an alert.
  const std::vector<AlertDialog> expected = {{"First", "under", "Ok", ""},
                                             {"Second", "on top", "No", "Yes"},
                                             {"Third", "after yes", "Ok", ""}};
  EXPECT_EQ(NativeDialog::ShownAlerts(), expected);
}

// One row for the scripted user: its script, the time by which it answers and the answers expected
// then.
struct ScriptCase {
  const char* name;
  nlohmann::json script;
  double answeredBy;  // seconds
  std::vector<std::string> answers;
};

class ScriptedUserTest : public NativeDialogTest,
                         public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(ScriptedUserTest, TheScriptedUserAnswersOnceAfterItsDelay) {
  SetScript({{"dialogs", GetParam().script}});
  ShowPurchaseConfirm();
  // Stops 0.2 s short of the delay, and the next step ends 0.2 s past it: for a delay of 1 s the
  // checks fall at 0.8 s and 1.2 s.
  Simulate(GetParam().answeredBy - 0.2);
  EXPECT_TRUE(answers.empty()) << "not before its delay";
  Simulate(0.4);
  EXPECT_EQ(answers, GetParam().answers);
  Simulate(3.0);
  EXPECT_EQ(answers, GetParam().answers) << "answered once";
  EXPECT_TRUE(dialogs().OpenDialogs().empty());
}

// An empty script confirms after one second, and the unknown answer keeps that delay because it
// sets none of its own.
INSTANTIATE_TEST_SUITE_P(
    Scripts, ScriptedUserTest,
    ::testing::Values(
        ScriptCase{
            "by default it confirms after a second", nlohmann::json::object(), 1.0, {"confirmed"}},
        ScriptCase{"cancel after two seconds",
                   {{"answer", "cancel"}, {"answerDelay", 2.0}},
                   2.0,
                   {"cancelled"}},
        ScriptCase{
            "an unknown answer falls back to confirm", {{"answer", "maybe"}}, 1.0, {"confirmed"}}),
    [](const ::testing::TestParamInfo<ScriptCase>& info) { return ParamName(info.param.name); });

TEST_F(NativeDialogTest, WithoutAnEngineADialogIsOnlyRecorded) {
  // With no engine there is no stack to draw on, so the call must manage with the list of shown
  // alerts alone.
  StopEngine();
  NativeDialog::ShowAlert("Share Successfull", "Thank you for sharing our game.", "Ok");
  ASSERT_EQ(NativeDialog::ShownAlerts().size(), 1u);
  EXPECT_EQ(NativeDialog::ShownAlerts()[0].title, "Share Successfull");
}

}  // namespace
}  // namespace Platform::Testing
