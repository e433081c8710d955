// The game played with the keyboard and mouse as a person at a desktop does: SDL key and mouse
// events go into a real window (SDL's offscreen driver, so no screen is needed), through the
// renderer's event pump, into the game on the real scene files.

#include <SDL.h>

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "bot/bot_plan.h"
#include "bot/player_bot.h"
#include "game_fixture.h"
#include "gameplay/player/first_person_camera.h"
#include "gameplay/player/first_person_controller.h"
#include "gameplay/player/first_person_player_input.h"
#include "gameplay/player/flashlight.h"
#include "platform/assets/scene_manager.h"
#include "platform/core/game_object.h"
#include "platform/input/desktop_touch_input.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "support/headless_gl.h"

namespace Thief::Testing {
namespace {

// A small window draws fast in software; the UI scales to it as to any screen.
constexpr int kWidth = 320;
constexpr int kHeight = 180;

class DesktopPlayTest : public GameFixture {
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
    window_ = window.value().get();
    // As the game makes them: the renderer, the UI input, the desktop mapping.
    ASSERT_TRUE(engine().System<Platform::Renderer>().Open(std::move(window).value()).ok());
    Boot("MainMenu");
    engine().System<Platform::DesktopTouchInput>();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }

  static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
  static void Key(SDL_Keycode key, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    Push(event);
  }
  // A key pressed and let go over two frames.
  void Tap(SDL_Keycode key) {
    Key(key, true);
    engine().Frame();
    Key(key, false);
    engine().Frame();
  }
  void Hold(SDL_Keycode key, double seconds) {
    Key(key, true);
    Simulate(seconds);
    Key(key, false);
    engine().Frame();
  }
  // Window points from the top left, as SDL reports them.
  static void MouseTo(int x, int y, int dx, int dy) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    event.motion.xrel = dx;
    event.motion.yrel = dy;
    Push(event);
  }
  void Click(int x, int y) {
    MouseTo(x, y, 0, 0);
    for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event event{};
      event.type = type;
      event.button.button = SDL_BUTTON_LEFT;
      event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      event.button.clicks = 1;
      event.button.x = x;
      event.button.y = y;
      Push(event);
      engine().Frame();
    }
  }
  bool Shown(const char* object) { return engine().Find(object) != nullptr; }
  bool Locked() { return engine().System<Platform::DesktopTouchInput>().cursorLocked(); }

  // Level 1 with its briefing closed by Return.
  void EnterLevelOne() {
    ASSERT_TRUE(WaitForScene("MainMenu"));
    Platform::SceneManager::LoadScene("GamePlay");
    ASSERT_TRUE(WaitForScene("GamePlay"));
    for (int frame = 0; frame < 600 && Shown("LevelBrief"); ++frame) Tap(SDLK_RETURN);
    ASSERT_FALSE(Shown("LevelBrief"));
    Simulate(0.5);
    Platform::GameObject* player = engine().FindWithTag(Bot::PlayerBot::kPlayerTag);
    ASSERT_TRUE(player);
    controller = player->GetComponent<FirstPersonController>();
    look = player->GetComponent<FirstPersonCamera>();
    ASSERT_TRUE(controller && look);
  }
  glm::vec3 Position() const { return controller->gameObject().transform().position(); }

  Platform::Window* window_ = nullptr;
  FirstPersonController* controller = nullptr;
  FirstPersonCamera* look = nullptr;
};

TEST_F(DesktopPlayTest, ReturnAndEscapeWorkTheMenus) {
  ASSERT_TRUE(WaitForScene("MainMenu"));
  // Escape on the main menu asks before leaving; Escape again says no.
  Tap(SDLK_ESCAPE);
  EXPECT_TRUE(Shown("ExitScreen"));
  Tap(SDLK_ESCAPE);
  EXPECT_FALSE(Shown("ExitScreen"));
  struct Case {
    SDL_Keycode key;
    const char* from;
    const char* to;
  };
  const Case cases[] = {
      {SDLK_RETURN, "MainMenu", "LevelSelection"},
      {SDLK_ESCAPE, "LevelSelection", "MainMenu"},
      {SDLK_RETURN, "MainMenu", "LevelSelection"},
      {SDLK_RETURN, "LevelSelection", "PlayerSelection"},
      {SDLK_ESCAPE, "PlayerSelection", "LevelSelection"},
      {SDLK_RETURN, "LevelSelection", "PlayerSelection"},
      {SDLK_RETURN, "PlayerSelection", "GamePlay"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
    ASSERT_EQ(ActiveScene(), c.from);
    Simulate(0.5);
    Tap(c.key);
    ASSERT_TRUE(WaitForScene(c.to));
  }
}

TEST_F(DesktopPlayTest, KeysMoveTheViewTurnsWithTheLockedMouseAndEscapeFreesIt) {
  ASSERT_NO_FATAL_FAILURE(EnterLevelOne());
  const glm::vec3 forward = controller->gameObject().transform().forward();
  const glm::vec3 right = controller->gameObject().transform().right();
  struct Case {
    SDL_Keycode key;
    float forward;  // how far along the body's axes one second of the key goes, at least
    float right;
  };
  const Case cases[] = {
      {SDLK_w, 1.0f, 0.0f}, {SDLK_s, -1.0f, 0.0f}, {SDLK_d, 0.0f, 1.0f}, {SDLK_a, 0.0f, -1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(SDL_GetKeyName(c.key));
    const glm::vec3 before = Position();
    Hold(c.key, 1.0);
    Simulate(0.5);
    const glm::vec3 moved = Position() - before;
    const float along = glm::dot(moved, forward);
    const float across = glm::dot(moved, right);
    if (c.forward != 0.0f) {
      EXPECT_GT(along * c.forward, 1.0f);
      EXPECT_LT(std::abs(across), 0.2f);
    } else {
      EXPECT_GT(across * c.right, 1.0f);
      EXPECT_LT(std::abs(along), 0.2f);
    }
  }

  // Unlocked, the mouse does not look around.
  const float yaw = look->xRotation;
  MouseTo(kWidth / 2 + 10, kHeight / 2, 10, 0);
  Simulate(0.2);
  EXPECT_FLOAT_EQ(look->xRotation, yaw);
  EXPECT_FALSE(Locked());

  // A click on the view locks it; then moving right turns right, moving up looks up.
  Click(kWidth / 2, kHeight / 2);
  ASSERT_TRUE(Locked());
  EXPECT_TRUE(window_->cursorLocked());
  EXPECT_FALSE(Shown("PauseScreen"));
  MouseTo(kWidth / 2, kHeight / 2, 40, -20);
  Simulate(0.5);
  EXPECT_GT(look->xRotation, yaw + 1.0f);
  EXPECT_LT(look->yRotation, -0.5f);

  // Escape frees the cursor and does nothing else; the next one pauses, the next resumes.
  Tap(SDLK_ESCAPE);
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(window_->cursorLocked());
  EXPECT_FALSE(Shown("PauseScreen"));
  const float turned = look->xRotation;
  MouseTo(kWidth / 2, kHeight / 2, 40, 0);
  Simulate(0.2);
  EXPECT_FLOAT_EQ(look->xRotation, turned);
  Tap(SDLK_ESCAPE);
  EXPECT_TRUE(Shown("PauseScreen"));
  // The pause panel covers the view: a click there neither locks the cursor nor looks.
  Click(kWidth / 2, kHeight / 2);
  EXPECT_FALSE(Locked());
  Tap(SDLK_ESCAPE);
  EXPECT_FALSE(Shown("PauseScreen"));
}

TEST_F(DesktopPlayTest, ShiftSprintsSpaceJumpsCCrouchesAndFSwitchesTheTorch) {
  ASSERT_NO_FATAL_FAILURE(EnterLevelOne());
  FirstPersonPlayerInput* input = controller->gameObject().GetComponent<FirstPersonPlayerInput>();
  ASSERT_TRUE(input);

  Key(SDLK_LSHIFT, true);
  Simulate(1.0);
  EXPECT_TRUE(controller->_sprint);
  EXPECT_NEAR(controller->_currentSpeed, controller->SprintSpeed, 0.1f);
  Key(SDLK_LSHIFT, false);
  Simulate(1.0);
  EXPECT_FALSE(controller->_sprint);
  EXPECT_NEAR(controller->_currentSpeed, 0.0f, 0.1f);

  const float ground = Position().y;
  Key(SDLK_SPACE, true);
  float highest = ground;
  for (int frame = 0; frame < 20; ++frame) {
    engine().Frame();
    highest = std::max(highest, Position().y);
  }
  Key(SDLK_SPACE, false);
  EXPECT_GT(highest, ground + 0.5f);
  Simulate(2.0);
  EXPECT_NEAR(Position().y, ground, 0.05f);

  Tap(SDLK_c);
  Simulate(0.5);
  EXPECT_TRUE(controller->isCrouched);
  Tap(SDLK_c);
  Simulate(0.5);
  EXPECT_FALSE(controller->isCrouched);

  // F switches the torch on and off; a held key switches it once.
  Flashlight* torch = controller->gameObject().GetComponent<Flashlight>();
  ASSERT_TRUE(torch);
  EXPECT_FALSE(torch->IsOn());
  Tap(SDLK_f);
  EXPECT_TRUE(torch->IsOn());
  Hold(SDLK_f, 1.0);
  EXPECT_FALSE(torch->IsOn());
}

TEST_F(DesktopPlayTest, ETriesTheBackDoorInFrontOfThePlayer) {
  ASSERT_NO_FATAL_FAILURE(EnterLevelOne());
  // The bot walks to the door and looks at it; the key does the rest.
  auto plan = Bot::ParseBotPlan(R"({"name": "to the door", "steps": [
      {"walk": [[0, -8], [0, -4.1]], "within": 0.3},
      {"lookAt": "BackDoor"}]})",
                                "door.json");
  ASSERT_TRUE(plan.ok()) << plan.error();
  {
    Bot::PlayerBot bot(engine(), std::move(plan).value());
    for (int frame = 0; frame < 1200 && bot.status() == Bot::PlayerBot::Status::Running; ++frame) {
      engine().Frame();
    }
    ASSERT_EQ(bot.status(), Bot::PlayerBot::Status::Succeeded) << bot.failure();
  }
  engine().RunFrames(2);
  ASSERT_TRUE(controller->currentInteractable) << "the door is not in focus";
  ASSERT_TRUE(Shown("BackDoor"));
  // Down and up within one frame, as a quick tap or a scripted key often is.
  Key(SDLK_e, true);
  Key(SDLK_e, false);
  engine().Frame();
  // The door is locked: tried, it shows its dial lock a second later.
  EXPECT_FALSE(Shown("DialLockPanel"));
  Simulate(1.1);
  EXPECT_TRUE(Shown("DialLockPanel"));
}

}  // namespace
}  // namespace Thief::Testing
