/*
 * Owns its components and answers queries over them and over the tree formed by the transforms.
 * Lookups skip components already destroyed, since these can still be in the list, and otherwise
 * go by the order in which components were added. Activity is kept as two flags, the object's own
 * setting and the effective state cached from its ancestors; RefreshActiveInHierarchy recomputes
 * the second and runs the component hooks that follow from it.
 */
#pragma once
// A scene object: name, tag, layer, active flag, transform and components.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

namespace Platform {

class Scene;
class Engine;

class GameObject final : public Object {
 public:
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene* scene() const { return scene_; }
  Engine& engine() const { return engine_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool value);
  bool CompareTag(std::string_view other) const { return tag == other; }

  template <ComponentType T>
  T& AddComponent() {
    // The conversion to a Component pointer picks the non-template overload, and casting back is
    // exact because the object was just made as a T. On an active object that is not asleep, Awake
    // has run by the time this returns.
    return static_cast<T&>(AddComponent(std::unique_ptr<Component>(std::make_unique<T>())));
  }
  Component& AddComponent(std::unique_ptr<Component> component);

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (c->IsDestroyed()) continue;
      // The dynamic cast also matches when T is a base class or an interface of the component.
      if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> result;
    for (const auto& c : components_) {
      if (c->IsDestroyed()) continue;
      if (auto* typed = dynamic_cast<T*>(c.get())) result.push_back(typed);
    }
    return result;
  }
  // This object first, then its descendants depth first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    // An inactive object hides its whole subtree, since its descendants are inactive as well.
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* own = GetComponent<T>()) return own;
    for (Transform* child : transform_.children()) {
      if (auto* found = child->gameObject().GetComponentInChildren<T>(includeInactive))
        return found;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> result;
    CollectInChildren(result, includeInactive);
    return result;
  }
  template <class T>
  T* GetComponentInParent() const {
    // Starts at this object itself and takes no account of active flags.
    for (const Transform* t = &transform_; t; t = t->parent()) {
      if (auto* found = t->gameObject().GetComponent<T>()) return found;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Finds a component by its type name or the name of one of its base types.
  Component* GetComponentByTypeName(std::string_view typeName) const;

 private:
  friend class Engine;
  friend class Transform;
  friend class Component;
  friend class Scene;
  GameObject(Engine& engine, Scene& scene, std::string objectName);

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    // Appends to the shared list before descending, which puts parents ahead of their children.
    for (T* c : GetComponents<T>()) out.push_back(c);
    for (Transform* child : transform_.children()) {
      child->gameObject().CollectInChildren(out, includeInactive);
    }
  }
  void OnParentChanged();
  void RefreshActiveInHierarchy();
  void WakeComponent(Component& component);
  void DisableComponent(Component& component);

  Engine& engine_;
  // A pointer, unlike engine_, because an object can move to another scene.
  Scene* scene_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  // Equals activeSelf_ combined with the parent's activeInHierarchy_; a root uses activeSelf_
  // alone.
  bool activeInHierarchy_ = true;
  bool asleep_ = false;  // made inside a load batch; its hooks wait for the batch to close
};

}  // namespace Platform
