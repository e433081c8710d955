#pragma once
// Object templates: a prefab is the file <assets>/Resources/<path>.json holding
// {"$type": "Prefab", "root": {object}}. Scenes place instances of it with overrides; game code
// loads it by resource path and instantiates it.

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/scene_plan.h"

namespace Platform {

class Engine;
class GameObject;
class Transform;

class Prefab {
 public:
  Prefab(std::string path, ObjectPlan root)
      : path_(std::move(path)),
        root_(std::move(root)),
        count_(root_.Count()),
        depth_(root_.Depth()) {}

  // The resource path it was loaded from, "Prefabs/Fader".
  const std::string& path() const { return path_; }
  // The root object with its nested prefab instances expanded. Ids are relative to the prefab.
  const ObjectPlan& root() const { return root_; }
  std::size_t objectCount() const { return count_; }
  int depth() const { return depth_; }

 private:
  std::string path_;
  ObjectPlan root_;
  std::size_t count_;
  int depth_;
};

enum class PrefabStatus {
  Loaded,
  Outside,
  Missing,
  Unreadable,  // not valid JSON, or no object under "root"
  NotAPrefab,
  Empty,  // its root object had to be skipped
  Cycle,
  TooDeep
};

struct PrefabLoad {
  PrefabStatus status = PrefabStatus::Missing;
  std::shared_ptr<const Prefab> prefab;
  std::string cycle;  // "A -> B -> A" for Cycle
};

// The prefabs one engine has read, each read and planned once.
class PrefabLibrary {
 public:
  static constexpr std::size_t kMaxNesting = 16;

  explicit PrefabLibrary(Engine& engine) : engine_(engine) {}

  // Problems inside the prefab's file are logged here; the status says why nothing came back
  // and the caller reports it where the prefab was named. `chain` lists the prefabs being read
  // around this request, outermost first.
  PrefabLoad Load(std::string_view path, const std::vector<std::string>& chain = {});
  void Clear() { loaded_.clear(); }

 private:
  Engine& engine_;
  std::map<std::string, std::shared_ptr<const Prefab>, std::less<>> loaded_;
};

// Builds the prefab's objects into the active scene, or under `parent` in the parent's scene.
// The root is named "<name>(Clone)". Fields and references are set before the objects wake.
GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr);

}  // namespace Platform
