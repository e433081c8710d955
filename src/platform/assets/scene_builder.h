#pragma once
// Makes scene objects from plans inside one load batch: every field and every reference is set
// before the first Awake runs, and the objects wake in creation order when the batch closes.

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/assets/scene_plan.h"
#include "platform/reflect/read_context.h"

namespace Platform {

class Engine;
class GameObject;
class Scene;
class Transform;

class SceneBuilder final : public ReferenceResolver {
 public:
  SceneBuilder(Engine& engine, Scene& scene) : engine_(engine), scene_(scene) {}

  // Builds the objects into the scene (under `parent` when given, each root's name followed by
  // `rootNameSuffix`), resolves the references between them and lets them wake. Returns the
  // roots. One build per builder: the ids belong to it.
  std::vector<GameObject*> Build(std::span<const ObjectPlan> roots, Transform* parent = nullptr,
                                 std::string_view rootNameSuffix = {});

  void Defer(std::string id, std::function<void(GameObject*)> assign) override;

 private:
  struct PendingReference {
    std::string id;       // with the scope of the file it was written in
    std::string written;  // as the file has it
    std::function<void(GameObject*)> assign;
    Located at;  // the field's value
    Json::json_pointer inside;
    std::string what;
  };

  GameObject& BuildObject(const ObjectPlan& plan, Transform* parent, std::string name);
  void AddComponent(GameObject& object, const ComponentPlan& plan);
  void ResolveReferences();

  Engine& engine_;
  Scene& scene_;
  std::unordered_map<std::string, GameObject*> ids_;
  std::vector<PendingReference> pending_;
  // The field being read, for the references it defers.
  const FieldPlan* reading_ = nullptr;
  const ReadContext* context_ = nullptr;
  std::string readingWhat_;
};

}  // namespace Platform
