#pragma once
// A small physics scene for the first-person player: a fresh engine on a simulated clock
// (frames and fixed steps both 1/64 s), a floor, a main camera, and the shipped player prefab
// with its own values (speeds, sensitivity, smoothing, head height). Sounds are WAV clips
// written into the test's own assets folder, each holding one level, so the last frame's mix
// shows which clip sounded and how loud; the prefab's clip lists are pointed at them.

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../../framework/audio/sound_test_support.h"
#include "framework/save_system/save_data.h"
#include "gameplay/gameplay_types.h"
#include "gameplay/interaction/interactable_object.h"
#include "gameplay/mission/game_manager_level.h"
#include "gameplay/player/first_person_camera.h"
#include "gameplay/player/first_person_controller.h"
#include "gameplay/player/first_person_player_input.h"
#include "platform/assets/prefab.h"
#include "platform/assets/resources.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics_world.h"
#include "platform/platform_types.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace PlayerTesting {

using Platform::GameObject;

// The level of each test clip in the mix.
struct ClipLevel {
  const char* path;
  float level;
};
inline constexpr ClipLevel kClips[] = {
    {"Test/Grass", 0.10f},       {"Test/Metal", 0.20f},     {"Test/Wood", 0.30f},
    {"Test/Default", 0.40f},     {"Test/Jump", 0.05f},      {"Test/Land", 0.06f},
    {"Test/CrouchStart", 0.07f}, {"Test/CrouchEnd", 0.08f},
};

class PlayerScene : public ::testing::Test {
 protected:
  static constexpr double kStep = 1.0 / 64.0;
  static constexpr float kHeadHeight = 1.6f;
  static constexpr float kHeight = 1.8f;
  // Shorter than a frame: a clip sounds only in the mix of the frame it starts in.
  static constexpr double kClipSeconds = 0.01;

  PlayerScene() : sinkScope_(log_) {
    MirelGames::Briskwork::Testing::UseDummyAudioDriver();
    Platform::AudioListener::SetPause(false);
    MirelGames::Briskwork::Controllers::SaveData::Instance.reset();
    Game_Manager::instance.Reset();
    std::random_device device;
    root_ =
        std::filesystem::temp_directory_path() /
        ("gameplay_player_tests." + std::to_string(::getpid()) + "." + std::to_string(device()));
    std::filesystem::create_directories(root_ / "assets/Resources/Prefabs");
    std::filesystem::copy_file(
        std::filesystem::path(THIEF_ASSETS_DIR) / "Resources/Prefabs/FirstPersonPlayer.json",
        root_ / "assets/Resources/Prefabs/FirstPersonPlayer.json");
    Platform::RegisterPlatformTypes();
    RegisterGameplayTypes();
    for (const ClipLevel& clip : kClips) {
      MirelGames::Briskwork::Testing::WriteLevelWav(root_ / "assets", clip.path, kClipSeconds,
                                                    clip.level);
    }
    Platform::EngineSettings settings;
    settings.clock = std::make_unique<Platform::SimulatedClock>(kStep);
    settings.assetsFolder = root_ / "assets";
    settings.dataFolder = root_ / "data";
    engine_ = std::make_unique<Platform::Engine>(std::move(settings));
    engine().time().fixedDeltaTime = kStep;
    engine().SetActiveScene(engine().CreateScene("Player"));
    AddBox("Floor", {0, -0.5f, 0}, {60, 1, 60});
  }
  ~PlayerScene() override {
    engine_.reset();
    MirelGames::Briskwork::Controllers::SaveData::Instance.reset();
    Game_Manager::instance.Reset();
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  Platform::Engine& engine() { return *engine_; }
  std::filesystem::path assetsFolder() const { return root_ / "assets"; }
  Platform::AudioSystem& audio() { return engine().System<Platform::AudioSystem>(); }
  void Step(int frames = 1) { engine().RunFrames(frames); }
  void Simulate(double seconds) { engine().Simulate(seconds); }

  GameObject& AddBox(const std::string& name, glm::vec3 position, glm::vec3 size, int layer = 0,
                     const std::string& tag = "Untagged") {
    Platform::Engine::LoadBatch batch(engine());
    GameObject& object = engine().CreateObject(name);
    object.layer = layer;
    object.tag = tag;
    object.transform().localPosition = position;
    object.AddComponent<Platform::BoxCollider>().size = size;
    return object;
  }
  // A box the ray can focus: an InteractableObject (which moves it to layer 9).
  InteractableObject& AddInteractable(const std::string& name, glm::vec3 position,
                                      glm::vec3 size = {0.5f, 0.5f, 0.5f}) {
    Platform::Engine::LoadBatch batch(engine());
    GameObject& object = AddBox(name, position, size);
    return object.AddComponent<InteractableObject>();
  }

  // The player with its feet at `feet`, facing +z, with the HUD pieces the controller drives.
  // `configure` runs on the controller before anything wakes (as scene values do).
  template <class Configure>
  FirstPersonController& MakePlayer(glm::vec3 feet, Configure configure) {
    Platform::Engine::LoadBatch batch(engine());
    GameObject& cameraObject = engine().CreateObject("Main Camera");
    cameraObject.tag = "MainCamera";
    camera = &cameraObject.AddComponent<Platform::Camera>();

    button = &engine().CreateObject("InteractButton");
    GameObject& crosshairObject = engine().CreateObject("Crosshair");
    crosshairObject.AddComponent<Platform::RectTransform>().sizeDelta = {24.0f, 24.0f};
    crosshair = &crosshairObject.AddComponent<Platform::Image>();
    crosshair->sprite = "Sprites/Crosshair";
    GameObject& promptObject = engine().CreateObject("PromptText");
    promptObject.AddComponent<Platform::RectTransform>();
    prompt = &promptObject.AddComponent<Platform::Text>();

    const auto prefab = Platform::Resources::LoadPrefab("Prefabs/FirstPersonPlayer");
    EXPECT_TRUE(prefab) << "the shipped player prefab can't be read";
    player = &Platform::Instantiate(*prefab);
    player->transform().localPosition = feet;
    head = &player->transform().Find("CameraTarget")->gameObject();
    mover = player->GetComponent<Platform::CharacterController>();
    look = player->GetComponent<FirstPersonCamera>();
    controller = player->GetComponent<FirstPersonController>();
    // The tests push the inputs themselves, as the input component does every frame.
    input = player->GetComponent<FirstPersonPlayerInput>();
    input->SetEnabled(false);
    FirstPersonController& c = *controller;
    c.jumpClips = {"Test/Jump"};
    c.landClips = {"Test/Land"};
    c.crouchStartClips = {"Test/CrouchStart"};
    c.crouchEndClips = {"Test/CrouchEnd"};
    c.grassClips = {"Test/Grass"};
    c.metalClips = {"Test/Metal"};
    c.woodClips = {"Test/Wood"};
    c.defaultClips = {"Test/Default"};
    c.interactionButton = button;
    c.crosshairObject = crosshair;
    c.promptText = prompt;
    configure(c);
    return c;
  }
  FirstPersonController& MakePlayer(glm::vec3 feet = {0.0f, 0.05f, 0.0f}) {
    return MakePlayer(feet, [](FirstPersonController&) {});
  }

  // Holds these inputs from now on (the input component writes them every frame).
  void Hold(glm::vec2 move, bool sprint = false, bool jump = false, bool crouch = false) {
    controller->GetInputs(move, sprint, jump, crouch, false);
  }
  // One frame with an interact press (the controller uses the press up).
  void PressInteract() {
    controller->GetInputs(controller->_moveInput, controller->_sprint, controller->_jump,
                          controller->_crouch, true);
    Step();
  }

  // The first sample of the last frame's mix: the sum of what started sounding.
  float MixLevel() {
    const std::vector<float>& mix = audio().lastMix();
    return mix.empty() ? 0.0f : mix.front();
  }
  glm::vec3 feet() const { return player->transform().position(); }
  float HeadHeight() const { return head->transform().localPosition.y; }

  Platform::MemorySink log_;
  Platform::Camera* camera = nullptr;
  GameObject* button = nullptr;
  Platform::Image* crosshair = nullptr;
  Platform::Text* prompt = nullptr;
  GameObject* player = nullptr;
  GameObject* head = nullptr;
  Platform::CharacterController* mover = nullptr;
  FirstPersonCamera* look = nullptr;
  FirstPersonController* controller = nullptr;
  FirstPersonPlayerInput* input = nullptr;
  // The controller's own default, which the prefab replaces with the centre of the view.
  const glm::vec3 ownInteractionPoint{0.0f, 0.5f, 0.0f};

 private:
  Platform::ScopedLogSink sinkScope_;
  std::filesystem::path root_;
  std::unique_ptr<Platform::Engine> engine_;
};

}  // namespace PlayerTesting
