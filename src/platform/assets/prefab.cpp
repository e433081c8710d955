/*
 * Load finds a prefab by resource path, plans its file once and keeps the result. Planning calls
 * back into Load for nested prefabs, with a chain that grows by one key per file. Instantiate
 * hands a finished plan to SceneBuilder.
 */
#include "platform/assets/prefab.h"

#include <algorithm>
#include <filesystem>

#include "platform/assets/object_planner.h"
#include "platform/assets/scene_builder.h"
#include "platform/core/engine.h"

namespace Platform {

PrefabLoad PrefabLibrary::Load(std::string_view path, const std::vector<std::string>& chain) {
  const std::filesystem::path resources = engine_.assetsFolder() / "Resources";
  const std::string relative = std::string(path) + ".json";
  if (!PathInside(resources, relative)) return {PrefabStatus::Outside, nullptr, {}};
  // Normalised so that "Doors//Red" and "Doors/Red" share one entry in the cache and the chain.
  const std::string key = std::filesystem::path(std::string(path)).lexically_normal().string();

  if (std::find(chain.begin(), chain.end(), key) != chain.end()) {
    std::string cycle;
    // Starts at the repeated key, not at the outermost: the chain S, A, B with the key A gives "A
    // -> B -> A".
    for (auto it = std::find(chain.begin(), chain.end(), key); it != chain.end(); ++it) {
      cycle += *it + " -> ";
    }
    return {PrefabStatus::Cycle, nullptr, cycle + key};
  }
  if (auto it = loaded_.find(key); it != loaded_.end())
    return {PrefabStatus::Loaded, it->second, {}};
  // Tested after the cache, so the limit applies only to prefabs that still have to be read.
  if (chain.size() >= kMaxNesting) return {PrefabStatus::TooDeep, nullptr, {}};

  const AssetRead read = ReadAssetFile(resources, relative, "Resources/");
  switch (read.status) {
    case AssetStatus::Loaded:
      break;
    case AssetStatus::Outside:
      return {PrefabStatus::Outside, nullptr, {}};
    case AssetStatus::Missing:
      return {PrefabStatus::Missing, nullptr, {}};
    case AssetStatus::Unreadable:
      return {PrefabStatus::Unreadable, nullptr, {}};
  }
  if (AssetTypeOf(*read.file) != "Prefab") return {PrefabStatus::NotAPrefab, nullptr, {}};
  const Located top{read.file, &read.file->root, ""};
  for (auto it = top->begin(); it != top->end(); ++it) {
    if (it.key() != "$type" && it.key() != "root") {
      LogAt(LogLevel::Warning, top.At(it.value()),
            "unknown key '" + it.key() + "' in a prefab; ignored.");
    }
  }
  auto root = top->find("root");
  if (root == top->end() || !root->is_object()) {
    LogAt(LogLevel::Error, top, "a prefab needs its object under \"root\"; not loaded.");
    return {PrefabStatus::Unreadable, nullptr, {}};
  }
  std::vector<std::string> inner = chain;
  // Added before planning, so that a nested "$prefab" leading back here is found.
  inner.push_back(key);
  ObjectPlanner planner(*this, std::move(inner));
  std::optional<ObjectPlan> plan = planner.PlanObject(top.At(*root), 1);
  if (!plan) return {PrefabStatus::Empty, nullptr, {}};
  auto prefab = std::make_shared<const Prefab>(key, std::move(*plan));
  // Only successes are kept; a failed prefab is read, and its problems logged, again at the next
  // request.
  loaded_.emplace(key, prefab);
  return {PrefabStatus::Loaded, std::move(prefab), {}};
}

GameObject& Instantiate(const Prefab& prefab, Transform* parent) {
  Engine& engine = Engine::Current();
  Scene* scene = parent ? parent->gameObject().scene() : engine.ActiveScene();
  if (!scene) scene = &engine.CreateScene("Untitled");
  SceneBuilder builder(engine, *scene);
  const std::vector<GameObject*> roots =
      builder.Build(std::span<const ObjectPlan>(&prefab.root(), 1), parent, "(Clone)");
  return *roots.front();
}

}  // namespace Platform
