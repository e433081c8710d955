/*
 * Turns object plans into live objects, depth first: an object's components are added and filled
 * before its children are made. Reading a field can call back into Defer, which only queues the
 * reference, since the object it names may not be made yet. BuildObject fills ids_ as it goes, and
 * ResolveReferences matches the queue against it once the whole tree exists.
 */
#include "platform/assets/scene_builder.h"

#include "platform/core/engine.h"
#include "platform/log/log.h"

namespace Platform {

std::vector<GameObject*> SceneBuilder::Build(std::span<const ObjectPlan> roots, Transform* parent,
                                             std::string_view rootNameSuffix) {
  std::vector<GameObject*> built;
  {
    Engine::LoadBatch batch(engine_);
    for (const ObjectPlan& plan : roots) {
      built.push_back(&BuildObject(plan, parent, plan.name + std::string(rootNameSuffix)));
    }
    ResolveReferences();
  }  // the objects wake here
  return built;
}

GameObject& SceneBuilder::BuildObject(const ObjectPlan& plan, Transform* parent, std::string name) {
  GameObject& object = engine_.CreateObject(std::move(name), scene_);
  object.tag = plan.tag;
  object.layer = plan.layer;
  Transform& transform = object.transform();
  if (parent) transform.SetParent(parent, false);
  transform.localPosition = plan.position;
  transform.localRotation = plan.rotation;
  transform.localScale = plan.scale;
  if (!plan.active) object.SetActive(false);
  for (const std::string& id : plan.ids) {
    // emplace leaves an existing entry alone, so the first object made with an id keeps it.
    auto [it, added] = ids_.emplace(id, &object);
    if (!added) {
      LogAt(LogLevel::Warning, plan.at,
            "the id '" + id + "' already belongs to '" + it->second->name +
                "'; references to it find that object.");
    }
  }
  for (const ComponentPlan& component : plan.components) AddComponent(object, component);
  for (const ObjectPlan& child : plan.children) BuildObject(child, &transform, child.name);
  return object;
}

void SceneBuilder::AddComponent(GameObject& object, const ComponentPlan& plan) {
  // A null here drops this component with its fields; the object and its other components are
  // still built.
  std::unique_ptr<Component> made = plan.type->create();
  if (!made) {
    LogAt(LogLevel::Error, plan.at,
          "'" + plan.type->name + "' is an abstract component type; skipped.");
    return;
  }
  Component& component = object.AddComponent(std::move(made));
  if (!plan.enabled) component.SetEnabled(false);  // still asleep: no hooks run
  // The address passes through void* as a Component*, so code that takes it must cast back to
  // Component* before going to the derived type.
  void* instance = static_cast<Component*>(&component);
  for (const FieldPlan& field : plan.fields) {
    ReadContext context;
    context.references = this;
    reading_ = &field;
    context_ = &context;
    const std::string fieldName = plan.type->name + "." + field.field->name;
    const std::string owner = " on '" + object.name + "'";
    readingWhat_ = fieldName + owner;
    // Marks where this field's references start. If three were waiting and the field defers two
    // before failing, entries 3 and 4 are erased and the earlier three stay.
    const std::size_t deferredBefore = pending_.size();
    if (ReadFieldKeepingValue(*field.field, instance, *field.value, context)) {
      // The value was put back: references read on the way point nowhere now.
      pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(deferredBefore),
                     pending_.end());
    }
    if (!context.ok()) LogFieldErrors(field.value, fieldName, owner, context);
  }
  // context_ points at a local of the loop above, so it must not outlive it. With both cleared,
  // Defer ignores calls made outside a field read.
  reading_ = nullptr;
  context_ = nullptr;
}

// The scope is put before the id for the lookup: with the scope "door/", "hinge" is sought as
// "door/hinge" but reported as "hinge".
void SceneBuilder::Defer(std::string id, std::function<void(GameObject*)> assign) {
  if (!reading_ || !context_) return;
  PendingReference reference;
  reference.id = reading_->value.scope + id;
  reference.written = std::move(id);
  reference.assign = std::move(assign);
  reference.at = reading_->value;
  reference.inside = context_->where;
  reference.what = readingWhat_;
  pending_.push_back(std::move(reference));
}

void SceneBuilder::ResolveReferences() {
  for (PendingReference& reference : pending_) {
    auto it = ids_.find(reference.id);
    if (it == ids_.end()) {
      LogAt(LogLevel::Warning, reference.at, reference.inside,
            reference.what + ": no object has the id '" + reference.written + "'; left none.");
      continue;
    }
    reference.assign(it->second);
  }
  pending_.clear();
}

}  // namespace Platform
