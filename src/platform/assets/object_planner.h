#pragma once
// Turns the object entries of one file into plans: checks every key, expands prefab instances
// and applies their overrides. Each problem is logged with its file, line and column, and the bad
// part is skipped; nothing here trusts the file.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/scene_plan.h"

namespace Platform {

class PrefabLibrary;

class ObjectPlanner {
 public:
  // Hostile files must not make the loader build without end.
  static constexpr std::size_t kMaxObjects = 50000;
  static constexpr int kMaxDepth = 100;

  // `prefabChain` lists the prefabs being read around this file (outermost first), so that a
  // prefab that instantiates itself is caught.
  ObjectPlanner(PrefabLibrary& prefabs, std::vector<std::string> prefabChain);

  // The entries of an "objects" list, appended to `out`.
  void PlanList(const Located& list, std::vector<ObjectPlan>& out);
  // One object or prefab instance at the given object depth (1 for a root); nothing when it
  // has to be skipped.
  std::optional<ObjectPlan> PlanObject(const Located& entry, int depth);

 private:
  std::optional<ObjectPlan> PlanInstance(const Located& entry, int depth);
  bool TakeBudget(const Located& at, std::size_t objects);
  // name, tag, layer, active, position, rotation, scale; false for any other key.
  bool ApplyProperty(ObjectPlan& plan, const std::string& key, const Located& value);
  void PlanComponents(const Located& list, ObjectPlan& plan);
  std::optional<ComponentPlan> PlanComponent(const Located& entry, const std::string& objectName);
  void PlanChildren(const Located& list, ObjectPlan& plan, int depth);
  void ApplyOverride(ObjectPlan& target, const Located& override, const std::string& prefabPath);
  void ApplyComponentOverrides(ObjectPlan& target, const Located& components,
                               const std::string& prefabPath);

  PrefabLibrary& prefabs_;
  std::vector<std::string> prefabChain_;
  std::size_t objectCount_ = 0;
  int anonymousInstances_ = 0;
  bool budgetReported_ = false;
};

}  // namespace Platform
