// A fade overlay as the scene loader uses it: it swallows taps while it fades in real time,
// and lets them through once its completion switches the blocking off.

#include "../ui/ui_fixture.h"
#include "platform/tween/tweens.h"
#include "platform/ui/canvas_group.h"

namespace Platform::Testing {
namespace {

class FadeOverlayTest : public UiTest {};

TEST_F(FadeOverlayTest, TapsAreSwallowedUntilTheRealTimeFadeOutEnds) {
  GameObject& menu = MakeCanvas("Menu");
  int plays = 0;
  MakeButton(menu, "Play", {{540, 310}, {740, 410}}, &plays);
  GameObject& fader = MakeCanvas("Fader", 1000);
  CanvasGroup& group = fader.AddComponent<CanvasGroup>();
  Image& black = MakeImage(fader, "Overlay", {{0, 0}, {1280, 720}});
  black.color = {0, 0, 0, 1};

  engine().time().timeScale = 0.01;  // the game is paused
  bool done = false;
  Tweens::Fade(group, 0.0f, 1.0f).SetUpdate(true).OnComplete([&] {
    group.interactable = false;
    group.blocksRaycasts = false;
    done = true;
  });
  Simulate(0.5);
  EXPECT_GT(group.alpha, 0.0f);
  EXPECT_LT(black.DrawColor().w, 1.0f);
  EXPECT_TRUE(ui().TapButton("Play"));
  Step();
  EXPECT_EQ(plays, 0);

  Simulate(0.6);
  EXPECT_TRUE(done);
  EXPECT_EQ(black.DrawColor().w, 0.0f);
  EXPECT_TRUE(ui().TapButton("Play"));
  Step();
  EXPECT_EQ(plays, 1);
}

}  // namespace
}  // namespace Platform::Testing
