/*
 * Keeps a list of which object each pointer is pressing, so a release goes to the object that got
 * the press without casting a second ray. UiInput's events drive Press and Release through the two
 * subscriptions, and both reach the object's components through Notify.
 */
#include "platform/input/scene_pointer.h"

#include <algorithm>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_input.h"

namespace Platform {

namespace {

template <class Hook>
void Notify(GameObject& object, Hook hook) {
  // A handler may add or remove components: walk a copy of the list.
  std::vector<Ref<Component>> targets;
  for (const auto& component : object.components()) targets.emplace_back(component.get());
  for (const Ref<Component>& target : targets) {
    // Checked just before each call, since an earlier hook may have destroyed or disabled this
    // component.
    if (Component* c = target.Get(); c && c->isActiveAndEnabled()) hook(*c);
  }
}

}  // namespace

ScenePointer::ScenePointer(Engine& engine) : engine_(engine) {
  UiInput& ui = engine_.System<UiInput>();
  onPress_ = ui.onScenePress.Subscribe([this](int id, glm::vec2 point) { Press(id, point); });
  onRelease_ = ui.onPointerRelease.Subscribe([this](int id, glm::vec2) { Release(id); });
}

void ScenePointer::Press(int pointerId, glm::vec2 screenPoint) {
  Release(pointerId);  // a pointer holds one object at a time
  const Camera* camera = Camera::FindMain(engine_);
  if (!camera) return;
  const auto hit = Physics::Raycast(camera->ScreenPointToRay(screenPoint), camera->farClipPlane,
                                    kDefaultRaycastLayers, QueryTriggerInteraction::Ignore);
  if (!hit || !hit->gameObject) return;
  GameObject& object = *hit->gameObject;
  // Recorded before the hooks run, so a handler that calls Pressed or Release already finds it.
  held_.push_back({pointerId, Ref<GameObject>(&object)});
  Notify(object, [](Component& c) { ComponentHooks::MouseDown(c); });
}

void ScenePointer::Release(int pointerId) {
  const auto it = std::find_if(held_.begin(), held_.end(),
                               [pointerId](const Held& h) { return h.pointerId == pointerId; });
  if (it == held_.end()) return;
  // Copied and erased before the hooks run: a handler may press or release again, which changes
  // held_ and would leave the iterator dangling.
  const Ref<GameObject> object = it->object;
  held_.erase(it);
  if (GameObject* pressed = object.Get()) {
    Notify(*pressed, [](Component& c) { ComponentHooks::MouseUp(c); });
  }
}

GameObject* ScenePointer::Pressed(int pointerId) const {
  for (const Held& h : held_) {
    if (h.pointerId == pointerId) return h.object.Get();
  }
  return nullptr;
}

}  // namespace Platform
