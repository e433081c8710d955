#pragma once
// The base of every behaviour attached to a scene object.

#include <cstdint>
#include <string_view>
#include <type_traits>

#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/reflect/type_info.h"

namespace Platform {

class GameObject;
class Transform;
class Collider;
struct Collision;

class Component : public Object {
 public:
  ~Component() override = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  // Creation order: ties between components of one phase go to the older one.
  std::uint64_t sequence() const { return sequence_; }
  void SetEnabled(bool value);
  // Enabled and its object active in the hierarchy: its hooks run.
  bool isActiveAndEnabled() const;

  virtual const TypeInfo& GetType() const = 0;
  static const TypeInfo& StaticType();

  // Starts a routine owned by this component; it runs at once up to its first wait and stops
  // when this component is disabled or destroyed.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(const RoutineHandle& handle);
  void StopAllCoroutines();

  // Runs an operation from the reflection table after a delay of game time; repeating when
  // repeatRate > 0. Unknown names are logged and ignored.
  void Invoke(std::string_view operation, double delaySeconds);
  void InvokeRepeating(std::string_view operation, double delaySeconds, double repeatRate);
  void CancelInvoke();
  void CancelInvoke(std::string_view operation);
  bool IsInvoking(std::string_view operation) const;

 protected:
  Component() = default;

  // Engine hooks, in the order the engine calls them.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Physics callbacks, delivered after the physics step.
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(const Collision&) {}
  // A finger or the mouse pressed this object's collider (no UI took the press), and that
  // same pointer went up again, wherever it was by then.
  virtual void OnMouseDown() {}
  virtual void OnMouseUp() {}

 private:
  friend class GameObject;
  friend class Engine;
  friend class Scheduler;
  friend class ComponentHooks;

  GameObject* owner_ = nullptr;
  std::uint64_t sequence_ = 0;  // creation order; the order of every phase
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;  // OnEnable has run and OnDisable has not
};

// Lets engine systems (physics, input) call the protected hooks.
class ComponentHooks {
 public:
  static void TriggerEnter(Component& c, Collider& other) { c.OnTriggerEnter(other); }
  static void TriggerStay(Component& c, Collider& other) { c.OnTriggerStay(other); }
  static void TriggerExit(Component& c, Collider& other) { c.OnTriggerExit(other); }
  static void CollisionEnter(Component& c, const Collision& hit) { c.OnCollisionEnter(hit); }
  static void MouseDown(Component& c) { c.OnMouseDown(); }
  static void MouseUp(Component& c) { c.OnMouseUp(); }
};

}  // namespace Platform

// Declares a component class's type: put it first in the class body. The .cpp defines
// `void Class::Reflect(Platform::TypeBuilder<Class>& type)` with the serialized fields and the
// operations event lists may call.
#define COMPONENT(Class, Base)                                           \
 public:                                                                 \
  using Super = Base;                                                    \
  static constexpr unsigned OverriddenHooks() {                          \
    using C = ::Platform::Component;                                     \
    return (std::is_same_v<decltype(&Class::FixedUpdate), void (C::*)()> \
                ? 0u                                                     \
                : unsigned(::Platform::kFixedUpdateHook)) |              \
           (std::is_same_v<decltype(&Class::Update), void (C::*)()>      \
                ? 0u                                                     \
                : unsigned(::Platform::kUpdateHook)) |                   \
           (std::is_same_v<decltype(&Class::LateUpdate), void (C::*)()>  \
                ? 0u                                                     \
                : unsigned(::Platform::kLateUpdateHook));                \
  }                                                                      \
  static constexpr std::string_view TypeName = #Class;                   \
  static const ::Platform::TypeInfo& StaticType() {                      \
    return ::Platform::TypeOf<Class>();                                  \
  }                                                                      \
  const ::Platform::TypeInfo& GetType() const override {                 \
    return StaticType();                                                 \
  }                                                                      \
  static void Reflect(::Platform::TypeBuilder<Class>& type);             \
                                                                         \
 private:
