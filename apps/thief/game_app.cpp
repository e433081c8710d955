#include "game_app.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "app/game_boot.h"
#include "platform/assets/scene_manager.h"
#include "platform/core/frame_pacer.h"
#include "platform/render/headless_display.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/services/local_notifications.h"

namespace Thief {

namespace {
// Headless runs with no stop condition given play ten seconds.
constexpr long kDefaultHeadlessFrames = 600;
// Headless autoplay runs until the bot is done, but never past an hour of simulated time.
constexpr long kAutoplayFrameLimit = 60L * 60L * 60L;
// A screen is captured once it has been shown this long (fades are over by then).
constexpr double kScreenSettleSeconds = 1.5;
// The services script of a game played in a window, below the assets folder.
constexpr const char* kInWindowServices = "Services/InWindow.json";
}  // namespace

GameApp::GameApp(GameOptions options) : options_(std::move(options)), consoleScope_(console_) {
  if (!options_.headless) {
    // Probe for a display before the engine picks its clock.
    auto window = Platform::Window::Open();
    windowed_ = window.ok();
    if (windowed_) {
      window_ = std::move(window).value();
    } else {
      Platform::LogWarning(window.error() + " Playing headless.");
    }
  }
  Platform::EngineSettings settings;
  settings.assetsFolder = options_.assetsDir;
  settings.dataFolder = options_.dataDir;
  if (windowed_) {
    settings.clock = std::make_unique<Platform::SteadyClock>();
  } else {
    settings.clock = std::make_unique<Platform::SimulatedClock>(1.0 / 60.0);
  }
  engine_ = std::make_unique<Platform::Engine>(std::move(settings));
}

GameApp::~GameApp() = default;

void GameApp::OpenDisplay() {
  const bool screenshots = !options_.screenshotDir.empty();
  if (!windowed_ && !screenshots) return;
  // The renderer comes before the UI input so clicks reach the UI in the same frame.
  Platform::Renderer& renderer = engine_->System<Platform::Renderer>();
  std::unique_ptr<Platform::Display> display = std::move(window_);
  if (!display) {
    auto headless = Platform::HeadlessDisplay::Open(1280, 720);
    if (!headless.ok()) {
      Platform::LogError("No display for screenshots: " + headless.error());
      return;
    }
    display = std::move(headless).value();
  }
  if (auto opened = renderer.Open(std::move(display)); !opened.ok()) {
    Platform::LogError(opened.error());
  }
}

bool GameApp::Boot() {
  BootSettings boot;
  boot.scene = options_.scene;
  boot.level = options_.level;
  boot.mode = options_.mode;
  boot.server = options_.server;
  // In a window a person answers the consent form and closes the ads; headless runs and the
  // bot, whose plans do not answer them, keep the services' scripted defaults unless a script
  // is given.
  boot.servicesProfile = options_.servicesProfile;
  if (boot.servicesProfile.empty() && windowed_ && !options_.autoplay) {
    boot.servicesProfile = options_.assetsDir / kInWindowServices;
  }
  if (const Platform::Status booted = BootGame(*engine_, boot); !booted.ok()) {
    Platform::LogError(booted.error());
    return false;
  }
  if (options_.autoplay) autoplay_ = std::make_unique<Bot::Autoplay>(*engine_);
  if (options_.monkey) monkey_ = std::make_unique<Bot::Monkey>(*engine_, *options_.monkey);
  return true;
}

bool GameApp::ShouldStop() const {
  if (engine_->quitRequested()) return true;
  const Platform::TimeState& time = engine_->time();
  if (options_.frames) return time.frameCount >= *options_.frames;
  if (options_.seconds) return time.unscaledTime >= *options_.seconds - 1e-9;
  if (autoplay_ && !windowed_) {
    return autoplay_->status() != Bot::Autoplay::Status::Running ||
           time.frameCount >= kAutoplayFrameLimit;
  }
  return !windowed_ && time.frameCount >= kDefaultHeadlessFrames;
}

void GameApp::AfterFrame() {
  if (options_.screenshotDir.empty()) return;
  const std::string scene = Platform::SceneManager::GetActiveScene().name();
  const double now = engine_->time().unscaledTime;
  if (scene != shownScene_) {
    shownScene_ = scene;
    sceneShownAt_ = now;
    sceneCaptured_ = false;
  }
  if (!sceneCaptured_ && now - sceneShownAt_ >= kScreenSettleSeconds) {
    sceneCaptured_ = true;
    WriteScreenshot(scene);
  }
}

void GameApp::WriteScreenshot(const std::string& name) {
  auto* renderer = engine_->FindSystem<Platform::Renderer>();
  if (!renderer || !renderer->IsOpen()) return;
  char prefix[16];
  std::snprintf(prefix, sizeof prefix, "%02d-", ++screenshotCount_);
  const std::filesystem::path file = options_.screenshotDir / (prefix + name + ".png");
  if (auto written = renderer->Screenshot(file); written.ok()) {
    Platform::LogInfo("Screenshot written: " + file.string());
  } else {
    Platform::LogError(written.error());
  }
}

int GameApp::Run() {
  OpenDisplay();
  if (!Boot()) return 2;
  Platform::FramePacer pacer;
  while (!ShouldStop()) {
    engine_->Frame();
    AfterFrame();
    // In a window the target frame rate (the display's, or the tuning panel's) paces the
    // frames; headless frames run on simulated time and never wait.
    if (!windowed_) continue;
    const double wait = pacer.WaitAfter(engine_->clock().Now(), engine_->time().targetFrameRate);
    if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
  }
  if (!options_.screenshotDir.empty()) WriteScreenshot("last-frame");
  if (!windowed_) {  // what the phone would still hold once the game has gone
    for (const std::string& line :
         engine_->System<Platform::LocalNotifications>().ScheduledLines()) {
      Platform::LogInfo(line);
    }
  }
  if (autoplay_ && autoplay_->status() == Bot::Autoplay::Status::Failed) return 1;
  return 0;
}

}  // namespace Thief
