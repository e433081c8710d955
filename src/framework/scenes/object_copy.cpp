/*
 * Clones an object tree in two passes. The first walks the original from parent to children,
 * creating each object and copying its components field by field, while references met on the way
 * are put aside. The second settles those references by name, once every copy exists. Both passes
 * run inside one load batch, so the new objects wake with their fields and references already in
 * place.
 */
#include "framework/scenes/object_copy.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/log/log.h"
#include "platform/reflect/read_context.h"

namespace MirelGames::Briskwork::Controllers {

namespace {

// Serves one copy operation: it is the resolver handed to every field read, and holds the pairs of
// original and copy together with the references still to settle.
class Copier final : public Platform::ReferenceResolver {
 public:
  explicit Copier(Platform::Engine& engine) : engine_(engine) {}

  Platform::GameObject& Copy(const Platform::GameObject& original, Platform::Transform* parent,
                             Platform::Scene& scene, std::string name) {
    Platform::GameObject& copy = engine_.CreateObject(std::move(name), scene);
    // Recorded before components and children are copied, which puts parents ahead of their
    // children in the search order of ResolveReferences.
    copies_.emplace_back(&original, &copy);
    copy.tag = original.tag;
    copy.layer = original.layer;
    Platform::Transform& transform = copy.transform();
    if (parent) transform.SetParent(parent, false);
    // Set after parenting, so the values count relative to the new parent.
    transform.localPosition = original.transform().localPosition;
    transform.localRotation = original.transform().localRotation;
    transform.localScale = original.transform().localScale;
    if (!original.activeSelf()) copy.SetActive(false);
    for (const auto& component : original.components()) {
      if (!component->IsDestroyed()) CopyComponent(*component, copy);
    }
    for (Platform::Transform* child : original.transform().children()) {
      const Platform::GameObject& childObject = child->gameObject();
      Copy(childObject, &transform, scene, childObject.name);
    }
    return copy;
  }

  void Defer(std::string id, std::function<void(Platform::GameObject*)> assign) override {
    pending_.push_back({std::move(id), std::move(assign)});
  }

  // References by name: the copy of a copied object of that name, else the first loaded
  // object of that name.
  void ResolveReferences() {
    for (const Pending& reference : pending_) {
      Platform::GameObject* target = nullptr;
      for (const auto& [original, copy] : copies_) {
        // Compares the original's name, not the copy's: a root \"Frame\" is copied as
        // \"Frame(Clone)\", yet a reference to \"Frame\" must still lead to the copy. When names
        // repeat, the first one copied wins.
        if (original->name == reference.id) {
          target = copy;
          break;
        }
      }
      if (!target) target = FindLoaded(reference.id);
      // A name found nowhere is passed over, and its assign callback does not run.
      if (target) reference.assign(target);
    }
    pending_.clear();
  }

 private:
  struct Pending {
    std::string id;
    std::function<void(Platform::GameObject*)> assign;
  };

  void CopyComponent(const Platform::Component& original, Platform::GameObject& copy) {
    const Platform::TypeInfo& type = original.GetType();
    std::unique_ptr<Platform::Component> made = type.create ? type.create() : nullptr;
    // A type that cannot be created is left out of the copy; the other components still follow.
    if (!made) return;
    Platform::Component& component = copy.AddComponent(std::move(made));
    if (!original.enabled()) component.SetEnabled(false);  // still asleep: no hooks run
    for (const Platform::FieldInfo* field : type.AllFields()) {
      // A fresh context for each field keeps one field's error out of the next one's report. A
      // failed field is logged and the rest are still copied.
      Platform::ReadContext context;
      context.references = this;
      field->read(static_cast<Platform::Component*>(&component),
                  field->write(static_cast<const Platform::Component*>(&original)), context);
      if (!context.ok()) {
        Platform::LogWarning("Copying '" + copy.name + "': " + type.name + "." + field->name +
                             ": " + context.Describe());
      }
    }
  }

  Platform::GameObject* FindLoaded(const std::string& name) const {
    for (Platform::Scene* scene : engine_.LoadedScenes()) {
      for (Platform::GameObject* object : scene->objects()) {
        if (object->name == name) return object;
      }
    }
    return nullptr;
  }

  Platform::Engine& engine_;
  // Original and copy, in creation order.
  std::vector<std::pair<const Platform::GameObject*, Platform::GameObject*>> copies_;
  std::vector<Pending> pending_;
};

}  // namespace

Platform::GameObject& CopyObject(const Platform::GameObject& original,
                                 Platform::Transform* parent) {
  Platform::Engine& engine = original.engine();
  Platform::Scene& scene = parent ? *parent->gameObject().scene() : *original.scene();
  Copier copier(engine);
  Platform::GameObject* copy = nullptr;
  {
    // Holds back waking until the block ends. ResolveReferences has to stay inside it, or Awake
    // could see references that are not yet set.
    Platform::Engine::LoadBatch batch(engine);
    // For an original at the top of its scene this parent is null too, and the copy stays at the
    // top as well.
    copy = &copier.Copy(original, parent ? parent : original.transform().parent(), scene,
                        original.name + "(Clone)");
    copier.ResolveReferences();
  }  // the copy wakes here
  return *copy;
}

}  // namespace MirelGames::Briskwork::Controllers
