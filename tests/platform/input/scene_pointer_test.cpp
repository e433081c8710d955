// Pressing things in the world with the mouse, as a person at a desktop does: SDL mouse events
// go into a real window (SDL's offscreen driver), through the renderer's event pump and the UI,
// to the mayor's laptop in level 8 on the real scene files.

#include <SDL.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "bot/bot_plan.h"
#include "bot/player_bot.h"
#include "framework/game_controller/game_manager.h"
#include "game_fixture.h"
#include "gameplay/detectors/laptop_hacking.h"
#include "platform/assets/scene_manager.h"
#include "platform/core/game_object.h"
#include "platform/input/desktop_touch_input.h"
#include "platform/input/scene_pointer.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_input.h"
#include "support/headless_gl.h"

namespace Thief::Testing {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 180;

class ScenePointerTest : public GameFixture {
 protected:
  void SetUp() override {
    Platform::Testing::UseNoDisplayEnvironment();
    Platform::WindowSettings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    settings.vsync = false;
    settings.videoDriver = "offscreen";
    auto window = Platform::Window::Open(settings);
    ASSERT_TRUE(window.ok()) << window.error();
    ASSERT_TRUE(engine().System<Platform::Renderer>().Open(std::move(window).value()).ok());
    Boot("MainMenu");
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    ASSERT_TRUE(WaitForScene("MainMenu"));
    // Level 8 as the level selection leaves it; the bot looks at the laptop's green button and
    // lets go of the controls.
    auto& game = MirelGames::Briskwork::Controllers::GameManager::Instance();
    game.SessionStartScene = MirelGames::Briskwork::Generic::Scenes::LevelSelection;
    game.CurrentLevel = 8;
    Platform::SceneManager::LoadScene("GamePlay");
    ASSERT_TRUE(WaitForScene("GamePlay"));
    // Past the briefing, the thief is put in the study (walking there is the playthroughs' job).
    ASSERT_TRUE(Tap("StartButton", 90.0));
    Platform::GameObject* player = engine().FindWithTag(Bot::PlayerBot::kPlayerTag);
    ASSERT_TRUE(player);
    player->transform().SetPosition({-4.5f, 0.05f, 8.0f});  // in the study's doorway zone
    auto plan = Bot::ParseBotPlan(R"({"steps": [{"lookAt": "GreenButton"}]})", "look.json");
    ASSERT_TRUE(plan.ok()) << plan.error();
    {
      Bot::PlayerBot bot(engine(), std::move(plan).value());
      for (int frame = 0; frame < 60 * 90 && bot.status() == Bot::PlayerBot::Status::Running;
           ++frame) {
        engine().Frame();
      }
      ASSERT_EQ(bot.status(), Bot::PlayerBot::Status::Succeeded) << bot.failure();
    }
    engine().RunFrames(3);
    button_ = engine().Find("GreenButton");
    ASSERT_TRUE(button_);
    laptop_ = button_->GetComponent<LaptopHacking>();
  }

  static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
  static void MouseTo(int x, int y, int dx = 0, int dy = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    event.motion.xrel = dx;
    event.motion.yrel = dy;
    Push(event);
  }
  static void Button(bool down, int x, int y) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
    Push(event);
  }
  void Key(SDL_Keycode key) {
    for (const bool down : {true, false}) {
      SDL_Event event{};
      event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
      event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
      event.key.keysym.sym = key;
      Push(event);
      engine().Frame();
    }
  }
  // Where the green button shows, in window points (from the top left).
  glm::ivec2 ButtonOnScreen() {
    const Platform::Camera* camera = Platform::Camera::FindMain(engine());
    const glm::vec3 screen = camera->WorldToScreenPoint(button_->transform().position());
    return {static_cast<int>(screen.x), kHeight - static_cast<int>(screen.y)};
  }
  bool Locked() { return engine().System<Platform::DesktopTouchInput>().cursorLocked(); }
  Platform::GameObject* Held() {
    return engine().System<Platform::ScenePointer>().Pressed(Platform::UiInput::kMousePointer);
  }
  std::string HackText() { return engine().Find("HackText")->GetComponent<Platform::Text>()->text; }

  Platform::GameObject* button_ = nullptr;
  LaptopHacking* laptop_ = nullptr;
};

TEST_F(ScenePointerTest, APressHoldsTheObjectUntilTheButtonGoesUpEvenOffIt) {
  ASSERT_FALSE(Locked());
  const glm::ivec2 at = ButtonOnScreen();
  MouseTo(at.x, at.y);
  Button(true, at.x, at.y);
  Simulate(0.5);
  EXPECT_EQ(Held(), button_);
  EXPECT_TRUE(laptop_->mouseDown);
  EXPECT_GT(laptop_->val, 0.0f);
  EXPECT_TRUE(HackText().empty()) << "a press clears the hint";
  // The mouse wanders off the laptop (turning the view, once the press locked it) and lets go.
  MouseTo(10, 10, -120, -60);
  engine().RunFrames(3);
  EXPECT_TRUE(laptop_->mouseDown) << "still held while the button is down";
  Button(false, 10, 10);
  engine().RunFrames(2);
  EXPECT_EQ(Held(), nullptr);
  EXPECT_FALSE(laptop_->mouseDown);
  EXPECT_FALSE(laptop_->missionDone);
  EXPECT_EQ(HackText(), "Please Press And Hold The Green Button To Hack The Laptop.");
  const float kept = laptop_->val;
  Simulate(0.5);
  EXPECT_EQ(laptop_->val, kept) << "progress waits for the next press";
}

TEST_F(ScenePointerTest, ThePanelInFrontTakesThePressAndTheLockedMouseIsTheCrosshair) {
  const glm::ivec2 at = ButtonOnScreen();
  // With the pause screen up, its backdrop covers the laptop: the UI wins.
  Key(SDLK_ESCAPE);
  ASSERT_TRUE(engine().Find("PauseScreen"));
  MouseTo(at.x, at.y);
  Button(true, at.x, at.y);
  engine().RunFrames(3);
  EXPECT_EQ(Held(), nullptr);
  EXPECT_FALSE(laptop_->mouseDown);
  Button(false, at.x, at.y);
  engine().RunFrames(2);
  Key(SDLK_ESCAPE);
  ASSERT_FALSE(engine().Find("PauseScreen"));

  // A click on the wall beside the laptop locks the view for looking and presses the wall,
  // which does nothing; the next click, wherever the hidden cursor is, presses what the
  // crosshair is on: the green button, straight ahead.
  MouseTo(200, 60);
  Button(true, 200, 60);
  engine().RunFrames(2);
  Button(false, 200, 60);
  engine().RunFrames(2);
  ASSERT_TRUE(Locked());
  EXPECT_FALSE(laptop_->mouseDown);
  Button(true, 200, 60);
  engine().RunFrames(3);
  EXPECT_EQ(Held(), button_);
  EXPECT_TRUE(laptop_->mouseDown);
  Button(false, 200, 60);
  engine().RunFrames(2);
  EXPECT_FALSE(laptop_->mouseDown);
}

}  // namespace
}  // namespace Thief::Testing
