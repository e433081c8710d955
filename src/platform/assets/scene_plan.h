#pragma once
// What the reader makes of scene, include and prefab files: the objects to build, with prefab
// instances expanded and their overrides applied, each field value still pointing into its file
// so that the builder can name the place of a bad value.

#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/assets/asset_file.h"
#include "platform/reflect/type_info.h"

namespace Platform {

struct FieldPlan {
  const FieldInfo* field = nullptr;
  Located value;
};

struct ComponentPlan {
  const TypeInfo* type = nullptr;
  Located at;  // the component's entry, for messages
  bool enabled = true;
  std::vector<FieldPlan> fields;  // each field once; an override replaces the prefab's value

  void SetField(const FieldInfo& field, Located value);
};

struct ObjectPlan {
  // The addresses references may use for this object: its "$id", and inside prefab instances
  // "<instance id>/<id>".
  std::vector<std::string> ids;
  Located at;  // the object's entry, for messages
  std::string name = "GameObject";
  std::string tag = "Untagged";
  int layer = 0;
  bool active = true;
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};
  std::vector<ComponentPlan> components;
  std::vector<ObjectPlan> children;

  // This object and its descendants.
  std::size_t Count() const;
  // Levels of objects: 1 for an object without children.
  int Depth() const;
};

struct ScenePlan {
  std::string name;
  std::vector<ObjectPlan> objects;  // root objects in creation order
};

}  // namespace Platform
