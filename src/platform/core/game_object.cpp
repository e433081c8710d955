/*
 * Keeps each component's life in step with its object's activity and forwards timing calls to the
 * engine's scheduler. SetActive and a change of parent both lead to RefreshActiveInHierarchy,
 * which recomputes the cached flag, runs the hooks of this object's components and then descends
 * into the children. WakeComponent and DisableComponent keep the per-component state, so Awake
 * runs once and OnEnable and OnDisable alternate. While asleep_ is set, flags still change but
 * these paths run no hooks.
 */
#include "platform/core/game_object.h"

#include "platform/core/engine.h"
#include "platform/log/log.h"

namespace Platform {

GameObject::GameObject(Engine& engine, Scene& scene, std::string objectName)
    : name(std::move(objectName)), engine_(engine), scene_(&scene), transform_(*this) {}

GameObject::~GameObject() = default;

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
  Component& c = *component;
  // Owner first, then registration, then waking: Awake and OnEnable may already use the owner and
  // the engine.
  c.owner_ = this;
  components_.push_back(std::move(component));
  engine_.Register(c);
  if (!asleep_ && activeInHierarchy_) WakeComponent(c);
  return c;
}

void GameObject::WakeComponent(Component& c) {
  if (c.IsDestroyed()) return;
  if (!c.awoken_) {
    // Set before the hook, so a nested call from inside Awake cannot run Awake again.
    c.awoken_ = true;
    c.Awake();
  }
  // Awake may have destroyed or disabled the component or switched the object off, so everything
  // is checked afresh.
  if (c.enabled_ && !c.live_ && !c.IsDestroyed() && activeInHierarchy_) {
    c.live_ = true;
    if (!c.started_) engine_.QueueStart(c);
    c.OnEnable();
  }
}

void GameObject::DisableComponent(Component& c) {
  if (!c.live_) return;
  c.live_ = false;
  c.OnDisable();
  // Only routines end here; calls scheduled with Invoke stay pending.
  engine_.scheduler().StopAll(c);
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value || IsDestroyed()) return;
  activeSelf_ = value;
  RefreshActiveInHierarchy();
}

void GameObject::OnParentChanged() {
  // An object made in one scene and put under an object of another goes with its parent, so a
  // scene unload cannot take it out from under a surviving parent.
  if (const Transform* parent = transform_.parent();
      parent && parent->gameObject().scene_ != scene_)
    engine_.MoveHierarchy(*this, *parent->gameObject().scene_);
  RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
  const Transform* parent = transform_.parent();
  const bool now = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
  // Descendants depend on this flag alone, so an unchanged value ends the walk here. Example: with
  // the parent inactive, SetActive(true) on a child changes only activeSelf_.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  if (!asleep_) {
    // Index loops: a hook may add components.
    for (std::size_t i = 0; i < components_.size(); ++i) {
      Component& c = *components_[i];
      if (now) {
        WakeComponent(c);
      } else {
        DisableComponent(c);
      }
      if (activeInHierarchy_ != now) return;  // a hook flipped us back; that call finished the job
    }
  }
  // A copy, since hooks run in the children may change the parent's list.
  const std::vector<Transform*> children = transform_.children();
  for (Transform* child : children) child->gameObject().RefreshActiveInHierarchy();
}

Component* GameObject::GetComponentByTypeName(std::string_view typeName) const {
  for (const auto& c : components_) {
    if (!c->IsDestroyed() && c->GetType().IsA(typeName)) return c.get();
  }
  return nullptr;
}

// ---- Component ----

Transform& Component::transform() const {
  return owner_->transform();
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && owner_ && owner_->activeInHierarchy() && !IsDestroyed();
}

void Component::SetEnabled(bool value) {
  if (enabled_ == value || IsDestroyed()) return;
  enabled_ = value;
  // The new flag is kept; WakeComponent reads it once the object wakes.
  if (!owner_ || owner_->asleep_ || !owner_->activeInHierarchy()) return;
  if (value) {
    owner_->WakeComponent(*this);
  } else {
    owner_->DisableComponent(*this);
  }
}

const TypeInfo& Component::StaticType() {
  static const TypeInfo info = [] {
    TypeInfo t;
    t.name = "Component";
    return t;
  }();
  return info;
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  if (!isActiveAndEnabled()) {
    LogError("Coroutine couldn't be started because the game object '" + owner_->name +
             "' is inactive!");
    // The empty handle counts as done, so a co_await on it goes straight on; the routine's body
    // never ran.
    return RoutineHandle{};
  }
  return owner_->engine().scheduler().Start(*this, std::move(routine));
}

void Component::StopCoroutine(const RoutineHandle& handle) {
  owner_->engine().scheduler().Stop(handle);
}

void Component::StopAllCoroutines() {
  owner_->engine().scheduler().StopAll(*this);
}

void Component::Invoke(std::string_view operation, double delaySeconds) {
  // A repeat rate of 0 means a single call.
  owner_->engine().scheduler().Invoke(*this, std::string(operation), delaySeconds, 0.0);
}

void Component::InvokeRepeating(std::string_view operation, double delaySeconds,
                                double repeatRate) {
  owner_->engine().scheduler().Invoke(*this, std::string(operation), delaySeconds, repeatRate);
}

void Component::CancelInvoke() {
  owner_->engine().scheduler().CancelInvoke(*this);
}

void Component::CancelInvoke(std::string_view operation) {
  owner_->engine().scheduler().CancelInvoke(*this, operation);
}

bool Component::IsInvoking(std::string_view operation) const {
  return owner_->engine().scheduler().IsInvoking(*this, operation);
}

}  // namespace Platform
