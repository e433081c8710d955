#pragma once
// A scene with physics for scenario tests: helpers that place colliders, Step() for one frame
// and Simulate(seconds) for simulated time.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/reflect/type_builder.h"

namespace Platform {

// Writes every trigger callback its object receives as "Enter Other", "Stay Other", ...
class TriggerLog final : public Component {
  COMPONENT(TriggerLog, Platform::Component)

 public:
  std::vector<std::string> events;
  int Count(const std::string& event) const {
    int n = 0;
    for (const auto& e : events) n += e == event ? 1 : 0;
    return n;
  }

 protected:
  void OnTriggerEnter(Collider& other) override { Add("Enter", other); }
  void OnTriggerStay(Collider& other) override { Add("Stay", other); }
  void OnTriggerExit(Collider& other) override { Add("Exit", other); }

 private:
  void Add(const char* kind, Collider& other) {
    events.push_back(std::string(kind) + " " + other.gameObject().name);
  }
};
inline void TriggerLog::Reflect(TypeBuilder<TriggerLog>&) {}

class PhysicsScene : public ::testing::Test {
 protected:
  // Frames and fixed steps are both 1/64 s (exact in binary), so each frame is one step.
  static constexpr double kStep = 1.0 / 64.0;
  static EngineSettings Settings() {
    EngineSettings settings;
    settings.clock = std::make_unique<SimulatedClock>(kStep);
    return settings;
  }
  PhysicsScene() : engine(Settings()) {
    engine.time().fixedDeltaTime = kStep;
    engine.SetActiveScene(engine.CreateScene("Physics"));
  }

  PhysicsWorld& world() { return engine.System<PhysicsWorld>(); }
  // One frame with one fixed step.
  void Step() { engine.Frame(); }
  void Simulate(double seconds) { engine.Simulate(seconds); }

  GameObject& AddBox(const std::string& name, glm::vec3 position, glm::vec3 size, int layer = 0,
                     bool trigger = false) {
    // Inside a batch the collider joins the world after its fields are set, as when loaded.
    Engine::LoadBatch batch(engine);
    GameObject& object = engine.CreateObject(name);
    object.layer = layer;
    object.transform().localPosition = position;
    auto& box = object.AddComponent<BoxCollider>();
    box.size = size;
    box.isTrigger = trigger;
    return object;
  }
  // A box that moves only when the test moves it, and so takes part in trigger events.
  GameObject& AddKinematicBox(const std::string& name, glm::vec3 position, glm::vec3 size) {
    Engine::LoadBatch batch(engine);
    GameObject& object = AddBox(name, position, size);
    object.AddComponent<Rigidbody>().isKinematic = true;
    return object;
  }

  Engine engine;
};

}  // namespace Platform
