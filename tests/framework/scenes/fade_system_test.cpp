// The fade loader: the first fade in game time, later fades in real time, taps swallowed while
// the overlay is up, held-back loads released once it is black, and immediate loads without
// fade transitions.

#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/time.h"
#include "scene_flow_fixture.h"

namespace MirelGames::Briskwork::Testing::SceneFlow {
namespace {

using Controllers::FadeSystem;
using ::testing::ElementsAre;

class FadeSystemTest : public SceneFlowTest {
 protected:
  FadeSystemTest() {
    WriteScene("A", Json::array({Canvas("UI", Json::array({ButtonObject("Play", 590, 330)}))}));
    WriteScene("B", Json::array({Canvas("UI", Json::array({ButtonObject("Go", 590, 330)}))}));
  }

  // Scene A with the fader made and its first fade over.
  void StartInA() {
    Load("A");
    game();
    ASSERT_NE(fader(), nullptr);
    Simulate(1.0);
  }
  Platform::CanvasGroup& overlay() { return *fader()->fadeCanvasGroup; }
  bool Blocking() { return overlay().blocksRaycasts; }
};

TEST_F(FadeSystemTest, FirstFadeRunsInGameTimeAndEndsUnblocked) {
  Load("A");
  game();
  ASSERT_NE(fader(), nullptr);
  ASSERT_TRUE(fader()->fadeCanvasGroup);
  // The overlay lives in the fader's object, kept across scene loads.
  EXPECT_EQ(fader()->gameObject().name, "FadeSystem");
  EXPECT_TRUE(fader()->gameObject().scene()->isPersistent());
  EXPECT_TRUE(overlay().gameObject().transform().IsChildOf(fader()->transform()));
  EXPECT_FLOAT_EQ(overlay().alpha, 1.0f);
  EXPECT_TRUE(overlay().blocksRaycasts);
  EXPECT_FLOAT_EQ(fader()->fadeSpeed, settings().FadeSpeed);

  // Game time: at time scale 0.01 a second of real time barely moves it.
  Platform::Time::SetTimeScale(0.01);
  Simulate(1.0);
  EXPECT_GT(overlay().alpha, 0.9f);
  EXPECT_TRUE(overlay().blocksRaycasts);

  Platform::Time::SetTimeScale(1.0);
  Simulate(settings().FadeSpeed + 0.1);
  EXPECT_FLOAT_EQ(overlay().alpha, 0.0f);
  EXPECT_FALSE(overlay().blocksRaycasts);
  EXPECT_FALSE(overlay().interactable);
}

TEST_F(FadeSystemTest, OverlaySwallowsTapsWhileFadingInRealTimeAndLetsThemThroughAfter) {
  StartInA();
  int playTaps = 0;
  Get<Platform::Button>("Play").onClick.AddListener([&] { ++playTaps; });
  Tap("Play");
  EXPECT_EQ(playTaps, 1);

  // A paused game still changes scenes in FadeSpeed seconds: the fade runs in real time.
  Platform::Time::SetTimeScale(0.01);
  const double asked = engine().time().unscaledTime;
  fader()->LoadScene("B");
  EXPECT_TRUE(Blocking());
  Tap("Play");
  EXPECT_EQ(playTaps, 1);
  Step(2);
  EXPECT_GT(overlay().alpha, 0.0f);
  EXPECT_LT(overlay().alpha, 1.0f);
  EXPECT_EQ(ActiveScene(), "A");

  const double loaded = RunUntil([&] { return ActiveScene() == "B"; });
  ASSERT_EQ(ActiveScene(), "B");
  EXPECT_NEAR(loaded - asked, settings().FadeSpeed, 2 * kStep);
  EXPECT_FLOAT_EQ(overlay().alpha, 1.0f);

  int goTaps = 0;
  Get<Platform::Button>("Go").onClick.AddListener([&] { ++goTaps; });
  Tap("Go");
  EXPECT_EQ(goTaps, 0);  // still black over the new scene

  RunUntil([&] { return !Blocking(); });
  EXPECT_FLOAT_EQ(overlay().alpha, 0.0f);
  Tap("Go");
  EXPECT_EQ(goTaps, 1);
  EXPECT_EQ(fader()->_sceneName, "");

  // The fader left the scene-loaded notification: a load it did not ask for shows no overlay.
  EXPECT_EQ(Platform::SceneManager::Current().sceneLoaded.Count(), 0u);
  Load("A");
  Step(5);
  EXPECT_FLOAT_EQ(overlay().alpha, 0.0f);
  EXPECT_FALSE(Blocking());
}

TEST_F(FadeSystemTest, HeldBackLoadIsReleasedOnceTheOverlayIsBlack) {
  StartInA();
  std::shared_ptr<Platform::AsyncOperation> load = Platform::SceneManager::LoadSceneAsync("B");
  load->allowSceneActivation = false;
  Step(5);
  EXPECT_FLOAT_EQ(load->progress(), 0.9f);

  fader()->LoadSceneAsync(load);
  EXPECT_EQ(fader()->op, load);
  EXPECT_TRUE(Blocking());
  while (!load->allowSceneActivation && engine().time().unscaledTime < 10.0) {
    EXPECT_EQ(ActiveScene(), "A");
    EXPECT_LT(overlay().alpha, 1.0f);
    Step();
  }
  // Released in the frame the overlay turned black; the scene changes at that frame's end.
  EXPECT_FLOAT_EQ(overlay().alpha, 1.0f);
  EXPECT_EQ(ActiveScene(), "B");
  EXPECT_TRUE(load->isDone());
  EXPECT_EQ(fader()->op, nullptr);
  RunUntil([&] { return !Blocking(); });
  EXPECT_FLOAT_EQ(overlay().alpha, 0.0f);
}

TEST_F(FadeSystemTest, WithoutFadeTransitionsScenesChangeAtOnceAndTheOverlayStaysHidden) {
  settings().FadeTransition = false;
  StartInA();
  fader()->LoadScene("B");
  EXPECT_EQ(ActiveScene(), "B");  // outside a frame: at once
  EXPECT_FLOAT_EQ(overlay().alpha, 0.0f);
  EXPECT_FALSE(Blocking());

  std::shared_ptr<Platform::AsyncOperation> load = Platform::SceneManager::LoadSceneAsync("A");
  load->allowSceneActivation = false;
  fader()->LoadSceneAsync(load);
  EXPECT_TRUE(load->allowSceneActivation);
  for (int frame = 0; frame < 5; ++frame) {
    Step();
    EXPECT_FLOAT_EQ(overlay().alpha, 0.0f);
    EXPECT_FALSE(Blocking());
  }
  EXPECT_EQ(ActiveScene(), "A");
}

TEST_F(FadeSystemTest, MissingTemplateIsReportedAndScenesChangeWithoutAFade) {
  std::filesystem::remove(assets() / "Resources" / "Prefabs" / "Fader.json");
  Load("A");
  game();
  ASSERT_NE(fader(), nullptr);
  EXPECT_FALSE(fader()->fadeCanvasGroup);
  EXPECT_EQ(Count("[Error] Briskwork: The fade template \"Prefabs/Fader\" is missing: scenes "
                  "change without a fade."),
            1)
      << ::testing::PrintToString(Lines());
  fader()->LoadScene("B");
  EXPECT_EQ(ActiveScene(), "B");
}

}  // namespace
}  // namespace MirelGames::Briskwork::Testing::SceneFlow
