#pragma once
// The player scene with what guards, cameras and the rod need: a navigation mesh built from the
// scene's static boxes, the level's sound helper with an alarm clip, the thief's health bar, the
// shipped guard and rod animators, and guards made as the level scenes make them.

#include <algorithm>
#include <filesystem>
#include <string>

#include "../player/player_fixture.h"
#include "framework/game_controller/game_manager.h"
#include "gameplay/mission/gm_helper.h"
#include "gameplay/mission/sound_manager_helper.h"
#include "gameplay/npc/follow_the_person.h"
#include "gameplay/npc/npc_controller.h"
#include "gameplay/weapons/character_damage.h"
#include "platform/anim/animator.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_surface.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"

namespace GuardTesting {

using MirelGames::Briskwork::Controllers::GameManager;
using MirelGames::Briskwork::Generic::GameState;
using NPC_Behaviour::NpcController;
using Platform::GameObject;

class GuardScene : public PlayerTesting::PlayerScene {
 protected:
  GuardScene() {
    GameManager::ResetInstance();
    GmHelper::Ins.Reset();
    for (const char* name : {"Guard", "IronRod"}) {
      std::filesystem::create_directories(assetsFolder() / "Resources/Animators");
      std::filesystem::copy_file(
          std::filesystem::path(THIEF_ASSETS_DIR) / "Resources/Animators" /
              (std::string(name) + ".json"),
          assetsFolder() / "Resources/Animators" / (std::string(name) + ".json"));
    }
    MirelGames::Briskwork::Testing::WriteLevelWav(assetsFolder(), "Test/securityalarm", 0.5, 0.3);
    MirelGames::Briskwork::Testing::WriteLevelWav(assetsFolder(), "Test/Death", 0.01, 0.5);
    MirelGames::Briskwork::Testing::WriteLevelWav(assetsFolder(), "Test/Hit", 0.01, 0.6);
    Platform::Engine::LoadBatch batch(engine());
    GameObject& helper = engine().CreateObject("GmHelper");
    helper.AddComponent<Platform::AudioSource>().playOnAwake = false;
    sounds = &helper.AddComponent<SoundManagerHelper>();
    sounds->Clips = {"Test/securityalarm"};
    helper.AddComponent<GmHelper>().soundManagerHelper = sounds;

    GameObject& bar = engine().CreateObject("HealthBar");
    bar.AddComponent<Platform::RectTransform>();
    health = &bar.AddComponent<Platform::Image>();
    bar.SetActive(false);
  }
  ~GuardScene() override {
    GameManager::ResetInstance();
    GmHelper::Ins.Reset();
  }

  // Builds the navigation mesh from the boxes made so far.
  void BuildNavMesh() {
    Step();
    GameObject& object = engine().CreateObject("Navigation");
    object.AddComponent<Platform::NavMeshSurface>().BuildNavMesh();
  }

  // A wall from `a` to `b` on the floor, 3 m high and 0.2 m thick, along x or z.
  GameObject& AddWall(const std::string& name, glm::vec3 centre, glm::vec3 size) {
    return AddBox(name, centre + glm::vec3(0, 1.5f, 0), size);
  }

  // A guard standing at `feet`, facing +z, watching the player; `configure` runs before it wakes.
  template <class Configure>
  NpcController& MakeGuard(glm::vec3 feet, Configure configure, const std::string& name = "Guard") {
    Platform::Engine::LoadBatch batch(engine());
    GameObject& guard = engine().CreateObject(name);
    guard.transform().localPosition = feet;
    GameObject& pose = engine().CreateObject("Pose");
    pose.transform().SetParent(&guard.transform(), false);
    for (const char* part : {"Head", "ArmL", "ArmR", "LegL", "LegR"}) {
      engine().CreateObject(part).transform().SetParent(&pose.transform(), false);
    }
    // Its body: a capsule on a kinematic body, which the rod's hit volume touches.
    auto& body = guard.AddComponent<Platform::CapsuleCollider>();
    body.center = {0, 0.9f, 0};
    body.radius = 0.3f;
    body.height = 1.8f;
    auto& rigidbody = guard.AddComponent<Platform::Rigidbody>();
    rigidbody.isKinematic = true;
    rigidbody.useGravity = false;
    auto& agent = guard.AddComponent<Platform::NavMeshAgent>();
    agent.cornerDistance = 0.25f;
    auto& audio = guard.AddComponent<Platform::AudioSource>();
    audio.playOnAwake = false;
    auto& animator = guard.AddComponent<Platform::Animator>();
    animator.controllerPath = "Animators/Guard";
    auto& damage = guard.AddComponent<CharacterDamage>();
    damage.clips = {"Test/Death", "Test/Hit"};
    auto& sense = guard.AddComponent<FollowThePerson>();
    sense.playerObject = player;
    sense.distanceFromPlayer = 8.0f;
    sense.rangeToRun = 4.0f;
    sense.rangeToPunch = 1.2f;
    auto& npc = guard.AddComponent<NpcController>();
    npc.playerHealth = health;
    configure(npc, sense);
    return npc;
  }
  NpcController& MakeGuard(glm::vec3 feet) {
    return MakeGuard(feet, [](NpcController&, FollowThePerson&) {});
  }
  // Way points under one parent, in order.
  GameObject& MakeRoute(std::initializer_list<glm::vec3> points) {
    Platform::Engine::LoadBatch batch(engine());
    GameObject& route = engine().CreateObject("Route");
    int i = 0;
    for (const glm::vec3& p : points) {
      GameObject& point = engine().CreateObject("Point" + std::to_string(i++));
      point.transform().SetParent(&route.transform(), false);
      point.transform().localPosition = p;
    }
    return route;
  }

  static FollowThePerson& Sense(NpcController& npc) {
    return *npc.gameObject().GetComponent<FollowThePerson>();
  }
  static CharacterDamage& Damage(NpcController& npc) {
    return *npc.gameObject().GetComponent<CharacterDamage>();
  }
  bool Lost() { return GameManager::Instance().CurrentGameState == GameState::GameLoose; }
  int LogCount(std::string_view text) {
    return static_cast<int>(std::count_if(log_.Lines().begin(), log_.Lines().end(),
                                          [&](const auto& line) { return line.text == text; }));
  }
  bool AlarmSounding() {
    auto* source = sounds->gameObject().GetComponent<Platform::AudioSource>();
    return source->isPlaying() && source->loop;
  }
  // Puts the thief's feet at `feet` (physics sees it from the next step).
  void PlaceThief(glm::vec3 feet) { player->transform().SetPosition(feet); }

  SoundManagerHelper* sounds = nullptr;
  Platform::Image* health = nullptr;
};

}  // namespace GuardTesting
