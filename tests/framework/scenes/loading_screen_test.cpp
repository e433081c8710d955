// The loading screen: the bar follows the held-back load frame by frame and never goes back,
// and the load is released DelayTime seconds after the bar is full.

#include <algorithm>
#include <memory>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/scenes/brisk_loading_screen.h"
#include "platform/core/time.h"
#include "scene_flow_fixture.h"

namespace MirelGames::Briskwork::Testing::SceneFlow {
namespace {

using Controllers::Brisk_LoadingScreen;
using ::testing::ElementsAre;

class LoadingScreenTest : public SceneFlowTest {
 protected:
  LoadingScreenTest() {
    WriteScene("GamePlay", Json::array({Object("Level")}));
    // Normally the scene that leads here sets this. The loading screen reads it to know what to
    // load, so it must be set before the screen starts.
    game().NextSceneToLoad = Generic::Scenes::GamePlay;
  }

  void WriteLoadingScreen(std::string_view type, bool withFill) {
    Json loader{{"$type", "Brisk_LoadingScreen"},
                {"DelayTime", 1.0},
                {"LoadingType", std::string(type)},
                {"LoadingBar", RefTo("Bar")},
                {"LoadingIcon", RefTo("Icon")}};
    // Without this entry the screen has no image to fill, although the "Fill" object is still in
    // the scene.
    if (withFill) loader["LoadingBarFill"] = RefTo("Fill");
    WriteScene(
        "LoadingScreen",
        Json::array(
            {Object("Loader", Json::array({loader})),
             Canvas("UI", Json::array({Object("Bar", Json::array({RectAt(0, 0, 400, 20)}),
                                              Json::array({Object(
                                                  "Fill", Json::array({RectAt(0, 0, 400, 20),
                                                                       {{"$type", "Image"}}}))})),
                                       Object("Icon", Json::array({RectAt(0, 0, 40, 40),
                                                                   {{"$type", "Image"}}}))}))}));
  }
  Brisk_LoadingScreen& screen() { return Get<Brisk_LoadingScreen>("Loader"); }
  float Fill() { return Get<Platform::Image>("Fill").fillAmount(); }
};

// One frame of the bar, as the screen computes it from the frame time and the load's progress.
struct BarStep {
  // The smoothed progress, which may be below 0. `fill` is what the player sees and stays between
  // 0 and 1.
  float progress;
  float fill;
};
BarStep NextBar(BarStep bar, float loadProgress, float frameTime) {
  // Moves by the frame time's share of the remaining distance: from 0 towards 0.9 in a frame of
  // 0.5 s gives 0.45. The clamp makes a frame longer than a second land on the target instead of
  // passing it.
  bar.progress += (loadProgress - bar.progress) * std::clamp(frameTime, 0.0f, 1.0f);
  // The previous frame's fill picks the branch. A held-back load stops at 0.9, so following it
  // could never fill the bar; from 0.8 on the bar runs to 1 by itself. At 0.8 a frame of 0.02 s
  // adds 0.2 * 0.1 and gives 0.82.
  if (bar.fill < 0.8f) {
    bar.fill = std::clamp(bar.progress, 0.0f, 1.0f);
  } else if (bar.fill != 1.0f) {
    bar.fill += (1.0f - bar.fill) * std::clamp(5.0f * frameTime, 0.0f, 1.0f);
  }
  return bar;
}

class LoadingBarTest : public LoadingScreenTest, public ::testing::WithParamInterface<double> {};

TEST_P(LoadingBarTest, BarFollowsTheLoadByFrameTimeNeverGoesBackAndReleasesTheHeldBackLoad) {
  FakeMediationCore core;
  WriteLoadingScreen("Bar", true);
  Load("LoadingScreen");
  Platform::Time::SetTimeScale(GetParam());
  Step();  // Start: the load begins, held back
  ASSERT_TRUE(screen().Async);
  EXPECT_FALSE(screen().Async->allowSceneActivation);
  EXPECT_TRUE(IsActive("Bar"));
  EXPECT_FALSE(IsActive("Icon"));
  EXPECT_THAT(core.calls, ElementsAre("ShowMRECBanner 0", "ShowBanner 0"));

  // Starts from the screen's own state after its first frame, so the model needs no knowledge of
  // the initial value.
  BarStep expected{screen().progress, Fill()};
  bool sawNegativeProgress = false;
  // The limit is in real time, so a load that never completes ends in the failed assertion below
  // and not in an endless loop.
  while (!screen().LevelLoadComplete && engine().time().unscaledTime < 60.0) {
    const float loadProgress = screen().Async->progress();  // what this frame's step reads
    Step();
    // Read after the step, so it is the scaled time of the frame just run. At time scale 0.5 the
    // bar moves half as fast.
    expected = NextBar(expected, loadProgress, Platform::Time::deltaTime());
    ASSERT_NEAR(screen().progress, expected.progress, 1e-5f);
    ASSERT_NEAR(Fill(), expected.fill, 1e-5f);
    ASSERT_GE(Fill(), 0.0f);
    sawNegativeProgress = sawNegativeProgress || screen().progress < 0.0f;
    ASSERT_EQ(ActiveScene(), "LoadingScreen");
  }
  ASSERT_TRUE(screen().LevelLoadComplete);
  EXPECT_TRUE(sawNegativeProgress);  // shown as an empty bar
  EXPECT_GE(Fill(), 0.98f);
  EXPECT_FLOAT_EQ(screen().Async->progress(), 0.9f);  // held back

  // DelayTime seconds of game time, then the fader releases it.
  const double full = engine().time().time;
  // Kept here because the screen is destroyed with its scene, while the load is still checked
  // after that.
  std::shared_ptr<Platform::AsyncOperation> load = screen().Async;
  RunUntil([&] { return load->allowSceneActivation; }, 600.0);
  // Measured in game time: at time scale 0.5 the one second of DelayTime takes two real ones.
  EXPECT_GE(engine().time().time - full, 1.0 - 1e-6);
  RunUntil([&] { return ActiveScene() == "GamePlay"; }, 600.0);
  EXPECT_EQ(ActiveScene(), "GamePlay");
  EXPECT_TRUE(load->isDone());
  // The banner is hidden once, on the way out, and not while the bar is running.
  EXPECT_THAT(core.calls, ElementsAre("ShowMRECBanner 0", "ShowBanner 0", "HideBanner"));
}

INSTANTIATE_TEST_SUITE_P(TimeScales, LoadingBarTest, ::testing::Values(1.0, 0.5));

TEST_F(LoadingScreenTest, IconTypeShowsTheIconAndStillLoadsWithoutABarImage) {
  WriteLoadingScreen("Icon", false);
  Load("LoadingScreen");
  Step();
  EXPECT_FALSE(IsActive("Bar"));
  EXPECT_TRUE(IsActive("Icon"));
  // No fill image is set, so the wait for the load must come to its end without one.
  RunUntil([&] { return ActiveScene() == "GamePlay"; });
  EXPECT_EQ(ActiveScene(), "GamePlay");
}

}  // namespace
}  // namespace MirelGames::Briskwork::Testing::SceneFlow
