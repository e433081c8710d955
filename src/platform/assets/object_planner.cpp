/*
 * Turns JSON entries into ObjectPlan trees without creating a game object. PlanObject recurses
 * through "children" and hands an entry with "$prefab" to PlanInstance, which copies the plan that
 * PrefabLibrary returns, prefixes its ids, applies "overrides" and last the entry's own keys.
 * Properties such as the position are decoded at once, while component fields are recorded
 * undecoded with their place. The object count and the number for instances without an id live in
 * the planner, so they run on across all calls made on it.
 */
#include "platform/assets/object_planner.h"

#include "platform/assets/prefab.h"
#include "platform/reflect/codec.h"

namespace Platform {

namespace {

// Reads a value with its codec and keeps it only when it is wholly right.
template <class T>
bool ReadWhole(const Located& value, T& out, const std::string& what) {
  ReadContext context;
  // The codec works on a copy that starts from the present value, so a failed read leaves `out`
  // untouched and whatever a codec does not write keeps what it had.
  T read = out;
  Codec<T>::Read(*value, read, context);
  if (!context.ok()) {
    LogFieldErrors(value, what, "", context);
    return false;
  }
  out = std::move(read);
  return true;
}

// A value of another type leaves `out` as it was. Callers that ignore the result rely on this: an
// unreadable "$id" stays the empty string, which they treat as no id.
bool ReadText(const Located& value, std::string& out, const std::string& what) {
  if (!value->is_string()) {
    LogAt(LogLevel::Error, value,
          what + ": expected a text, found " + JsonTypeName(*value) + "; left at its default.");
    return false;
  }
  out = value->get<std::string>();
  return true;
}

// A list value, or an error naming what it should have been.
bool IsList(const Located& value, const std::string& what) {
  if (value->is_array()) return true;
  LogAt(LogLevel::Error, value,
        what + " must be a list, found " + JsonTypeName(*value) + "; ignored.");
  return false;
}

bool IsObject(const Located& value, const std::string& what) {
  if (value->is_object()) return true;
  LogAt(LogLevel::Error, value,
        what + " must be an object, found " + JsonTypeName(*value) + "; skipped.");
  return false;
}

// Puts the prefix of a prefab instance before the ids and reference scopes of its objects.
void Prefix(ObjectPlan& plan, const std::string& prefix) {
  // Nested instances collect prefixes from the inside out: "bulb" becomes "lamp/bulb" when its
  // prefab is planned, then "room/lamp/bulb" when the prefab holding that lamp is itself placed as
  // "room".
  for (std::string& id : plan.ids) id = prefix + id;
  for (ComponentPlan& component : plan.components) {
    // The scope grows together with the ids, so a reference written as "bulb" inside the prefab
    // still means the bulb of the same instance.
    for (FieldPlan& field : component.fields) field.value.scope = prefix + field.value.scope;
  }
  for (ObjectPlan& child : plan.children) Prefix(child, prefix);
}

// Depth first, the first match wins. An object can answer to several ids, because the root of an
// instance has the instance's id besides its own. The pointer leads into the tree and lasts only
// while the `children` lists above the object are not changed.
ObjectPlan* FindById(ObjectPlan& plan, const std::string& id) {
  for (const std::string& own : plan.ids) {
    if (own == id) return &plan;
  }
  for (ObjectPlan& child : plan.children) {
    if (ObjectPlan* found = FindById(child, id)) return found;
  }
  return nullptr;
}

std::string Quoted(const std::string& name) {
  return "'" + name + "'";
}

}  // namespace

ObjectPlanner::ObjectPlanner(PrefabLibrary& prefabs, std::vector<std::string> prefabChain)
    : prefabs_(prefabs), prefabChain_(std::move(prefabChain)) {}

void ObjectPlanner::PlanList(const Located& list, std::vector<ObjectPlan>& out) {
  if (!IsList(list, "\"objects\"")) return;
  for (const Json& entry : *list) {
    // A skipped entry leaves no gap and does not stop the ones after it.
    if (auto plan = PlanObject(list.At(entry), 1)) out.push_back(std::move(*plan));
  }
}

bool ObjectPlanner::TakeBudget(const Located& at, std::size_t objects) {
  // A refused request takes nothing, so a smaller one may still fit later: with 49990 objects
  // counted, a prefab of 20 is refused but a single object is still planned.
  if (objectCount_ + objects <= kMaxObjects) {
    objectCount_ += objects;
    return true;
  }
  // Every further entry would fail the same way, so the message comes once per planner.
  if (!budgetReported_) {
    budgetReported_ = true;
    LogAt(LogLevel::Error, at,
          "more than " + std::to_string(kMaxObjects) + " objects; the rest is skipped.");
  }
  return false;
}

std::optional<ObjectPlan> ObjectPlanner::PlanObject(const Located& entry, int depth) {
  if (!entry->is_object()) {
    LogAt(LogLevel::Error, entry,
          "expected an object, found " + JsonTypeName(*entry) + "; skipped.");
    return std::nullopt;
  }
  // Checked before going into the children, which bounds the recursion: depth 100 is still
  // planned, 101 is not.
  if (depth > kMaxDepth) {
    LogAt(LogLevel::Error, entry,
          "objects nest more than " + std::to_string(kMaxDepth) + " levels deep; skipped.");
    return std::nullopt;
  }
  if (entry->contains("$prefab")) return PlanInstance(entry, depth);
  // An instance takes its budget in PlanInstance, for all objects of the prefab together, so only
  // plain objects are counted here.
  if (!TakeBudget(entry, 1)) return std::nullopt;

  ObjectPlan plan;
  plan.at = entry;
  // The name first: the messages about the rest of the object use it.
  if (auto it = entry->find("name"); it != entry->end()) {
    ReadText(entry.At(*it), plan.name, "'name'");
  }
  for (auto it = entry->begin(); it != entry->end(); ++it) {
    const std::string& key = it.key();
    const Located value = entry.At(it.value());
    if (key == "name") continue;
    if (key == "$id") {
      std::string id;
      // An object whose id is empty or not a text is still planned, only without an id.
      if (ReadText(value, id, "'$id' of " + Quoted(plan.name)) && !id.empty()) {
        plan.ids.push_back(id);
      }
    } else if (key == "components") {
      PlanComponents(value, plan);
    } else if (key == "children") {
      PlanChildren(value, plan, depth);
    } else if (!ApplyProperty(plan, key, value)) {
      LogAt(LogLevel::Warning, value,
            "unknown key '" + key + "' in object " + Quoted(plan.name) + "; ignored.");
    }
  }
  return plan;
}

std::optional<ObjectPlan> ObjectPlanner::PlanInstance(const Located& entry, int depth) {
  const Located pathValue = entry.At(entry->at("$prefab"));
  if (!pathValue->is_string()) {
    LogAt(LogLevel::Error, pathValue,
          "\"$prefab\" must be a resource path, found " + JsonTypeName(*pathValue) + "; skipped.");
    return std::nullopt;
  }
  const std::string path = pathValue->get<std::string>();
  // The chain goes along so that a prefab naming one that is still being read, even several files
  // up, comes back as a Cycle instead of recursing.
  const PrefabLoad load = prefabs_.Load(path, prefabChain_);
  switch (load.status) {
    case PrefabStatus::Loaded:
      break;
    case PrefabStatus::Outside:
      LogAt(LogLevel::Error, pathValue,
            "prefab '" + path + "' is outside the assets folder; skipped.");
      return std::nullopt;
    case PrefabStatus::Missing:
      LogAt(LogLevel::Error, pathValue, "prefab '" + path + "' not found; skipped.");
      return std::nullopt;
    case PrefabStatus::Unreadable:
      LogAt(LogLevel::Error, pathValue, "prefab '" + path + "' couldn't be read; skipped.");
      return std::nullopt;
    case PrefabStatus::Empty:
      LogAt(LogLevel::Error, pathValue, "prefab '" + path + "' has nothing to build; skipped.");
      return std::nullopt;
    case PrefabStatus::NotAPrefab:
      LogAt(LogLevel::Error, pathValue, "'" + path + "' is not a prefab; skipped.");
      return std::nullopt;
    case PrefabStatus::Cycle:
      LogAt(LogLevel::Error, pathValue,
            "prefab '" + path + "' instantiates itself (" + load.cycle + "); skipped.");
      return std::nullopt;
    case PrefabStatus::TooDeep:
      LogAt(LogLevel::Error, pathValue,
            "prefabs nest more than " + std::to_string(PrefabLibrary::kMaxNesting) +
                " levels deep at '" + path + "'; skipped.");
      return std::nullopt;
  }
  const Prefab& prefab = *load.prefab;
  // The prefab's root takes the level of the entry itself, hence the - 1: at depth 98 a prefab 3
  // levels deep fills levels 98 to 100 and fits, at 99 it would reach 101 and is skipped.
  if (depth + prefab.depth() - 1 > kMaxDepth) {
    LogAt(LogLevel::Error, entry,
          "objects nest more than " + std::to_string(kMaxDepth) + " levels deep; skipped.");
    return std::nullopt;
  }
  // Charged before the plan is copied, so an instance over the budget costs no copy.
  if (!TakeBudget(entry, prefab.objectCount())) return std::nullopt;

  // The id "lamp" gives the prefix "lamp/". A missing, empty or unreadable id leaves this empty,
  // and the first such instance of the planner gets "$1/", the next "$2/".
  std::string id;
  if (auto it = entry->find("$id"); it != entry->end()) {
    ReadText(entry.At(*it), id, "'$id' of an instance of '" + path + "'");
  }
  // Objects of an instance without an id get a prefix no designer writes.
  const std::string prefix = (id.empty() ? "$" + std::to_string(++anonymousInstances_) : id) + "/";
  // A copy, because the library shares one constant Prefab among all its instances and the steps
  // below change the plan.
  ObjectPlan root = prefab.root();
  // Must come before the overrides. Their values are written in the file of the entry and already
  // carry its scope, so prefixing them too would send their references into the prefab. The lookup
  // of override targets also expects prefixed ids.
  Prefix(root, prefix);
  // Added after prefixing, so the instance's id stands as written. With a prefab root called
  // "base", the instance "lamp" answers to both "lamp" and "lamp/base".
  if (!id.empty()) root.ids.insert(root.ids.begin(), id);

  if (auto it = entry->find("overrides"); it != entry->end()) {
    const Located overrides = entry.At(*it);
    if (IsObject(overrides, "\"overrides\"")) {
      for (auto o = overrides->begin(); o != overrides->end(); ++o) {
        // Keys are ids as seen from inside the prefab: "bulb" looks for "lamp/bulb", and
        // "inner/bulb" reaches into a nested instance called "inner". "$root" works even when the
        // root has no id.
        ObjectPlan* target = o.key() == "$root" ? &root : FindById(root, prefix + o.key());
        if (!target) {
          LogAt(LogLevel::Warning, overrides.At(o.value()),
                "prefab '" + path + "' has no object with the id '" + o.key() +
                    "'; override skipped.");
          continue;
        }
        ApplyOverride(*target, overrides.At(o.value()), path);
      }
    }
  }
  // The instance's own keys are overrides of its root, and may add components and children.
  for (auto it = entry->begin(); it != entry->end(); ++it) {
    const std::string& key = it.key();
    const Located value = entry.At(it.value());
    if (key == "$prefab" || key == "$id" || key == "overrides") continue;
    if (key == "components") {
      // Appends components, even of a type the prefab already has; changing an existing one takes
      // an override.
      PlanComponents(value, root);
    } else if (key == "children") {
      // The root stands at the depth of the entry, so added children are checked one level below
      // it. They follow the prefab's own children and take their budget one by one.
      PlanChildren(value, root, depth);
    } else if (!ApplyProperty(root, key, value)) {
      LogAt(LogLevel::Warning, value,
            "unknown key '" + key + "' in an instance of '" + path + "'; ignored.");
    }
  }
  return root;
}

bool ObjectPlanner::ApplyProperty(ObjectPlan& plan, const std::string& key, const Located& value) {
  // The result tells whether the key is known, not whether its value was good: a bad value is
  // logged here and still returns true, so the caller does not report the key as unknown as well.
  const std::string what = "'" + key + "' of " + Quoted(plan.name);
  if (key == "name") {
    ReadText(value, plan.name, what);
  } else if (key == "tag") {
    ReadText(value, plan.tag, what);
  } else if (key == "layer") {
    // Read into a local because a number can be a valid int and still no layer: 32 passes
    // ReadWhole but fails the range check, and the plan keeps its old layer.
    int layer = plan.layer;
    if (ReadWhole(value, layer, what)) {
      if (layer >= 0 && layer <= 31) {
        plan.layer = layer;
      } else {
        LogAt(LogLevel::Error, value,
              what + ": " + std::to_string(layer) + " is not a layer (0 to 31); left at " +
                  "its default.");
      }
    }
  } else if (key == "active") {
    ReadWhole(value, plan.active, what);
  } else if (key == "position") {
    ReadWhole(value, plan.position, what);
  } else if (key == "rotation") {
    ReadWhole(value, plan.rotation, what);
  } else if (key == "scale") {
    ReadWhole(value, plan.scale, what);
  } else {
    return false;
  }
  return true;
}

void ObjectPlanner::PlanComponents(const Located& list, ObjectPlan& plan) {
  if (!IsList(list, "\"components\" of " + Quoted(plan.name))) return;
  for (const Json& entry : *list) {
    if (auto component = PlanComponent(list.At(entry), plan.name)) {
      plan.components.push_back(std::move(*component));
    }
  }
}

std::optional<ComponentPlan> ObjectPlanner::PlanComponent(const Located& entry,
                                                          const std::string& objectName) {
  if (!IsObject(entry, "a component of " + Quoted(objectName))) return std::nullopt;
  // The type is settled before the other keys, since it decides which of them are fields.
  auto typeKey = entry->find("$type");
  if (typeKey == entry->end() || !typeKey->is_string()) {
    LogAt(LogLevel::Error, entry,
          "a component of " + Quoted(objectName) + " needs \"$type\" naming its type; skipped.");
    return std::nullopt;
  }
  const std::string typeName = typeKey->get<std::string>();
  const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
  if (!type) {
    LogAt(LogLevel::Error, entry.At(*typeKey),
          "unknown component type '" + typeName + "' on " + Quoted(objectName) + "; skipped.");
    return std::nullopt;
  }
  if (!type->IsComponent()) {
    LogAt(LogLevel::Error, entry.At(*typeKey),
          "'" + typeName + "' is not a component type; skipped.");
    return std::nullopt;
  }
  ComponentPlan plan;
  plan.type = type;
  plan.at = entry;
  const std::string owner = typeName + " on " + Quoted(objectName);
  for (auto it = entry->begin(); it != entry->end(); ++it) {
    const std::string& key = it.key();
    const Located value = entry.At(it.value());
    if (key == "$type") continue;
    if (key == "$enabled") {
      ReadWhole(value, plan.enabled, "'$enabled' of " + owner);
    } else if (const FieldInfo* field = type->FindField(key)) {
      // The value is handed over undecoded, so a value of the wrong type raises no message at this
      // point.
      plan.SetField(*field, value);
    } else {
      LogAt(LogLevel::Warning, value, owner + " has no field '" + key + "'; ignored.");
    }
  }
  return plan;
}

void ObjectPlanner::PlanChildren(const Located& list, ObjectPlan& plan, int depth) {
  if (!IsList(list, "\"children\" of " + Quoted(plan.name))) return;
  for (const Json& entry : *list) {
    if (auto child = PlanObject(list.At(entry), depth + 1)) {
      plan.children.push_back(std::move(*child));
    }
  }
}

void ObjectPlanner::ApplyOverride(ObjectPlan& target, const Located& override,
                                  const std::string& prefabPath) {
  // "children" is not accepted in an override and ends as an unknown key. Overrides therefore
  // never add objects, and the budget and depth checked for the prefab still hold.
  if (!IsObject(override, "an override of " + Quoted(target.name))) return;
  for (auto it = override->begin(); it != override->end(); ++it) {
    const std::string& key = it.key();
    const Located value = override.At(it.value());
    if (key == "components") {
      ApplyComponentOverrides(target, value, prefabPath);
    } else if (!ApplyProperty(target, key, value)) {
      LogAt(LogLevel::Warning, value,
            "unknown key '" + key + "' in an override of " + Quoted(target.name) + "; ignored.");
    }
  }
}

void ObjectPlanner::ApplyComponentOverrides(ObjectPlan& target, const Located& components,
                                            const std::string& prefabPath) {
  // Here "components" is an object with type names as keys, unlike the list in an object entry,
  // because it picks out existing components instead of adding new ones.
  if (!IsObject(components, "\"components\" of an override")) return;
  for (auto it = components->begin(); it != components->end(); ++it) {
    const std::string& typeName = it.key();
    const Located fields = components.At(it.value());
    ComponentPlan* component = nullptr;
    for (ComponentPlan& c : target.components) {
      // The first match is taken, so of two components of the same type only the first can be
      // overridden. IsA lets a key name a base type too.
      if (c.type->IsA(typeName)) {
        component = &c;
        break;
      }
    }
    if (!component) {
      LogAt(LogLevel::Warning, fields,
            Quoted(target.name) + " of prefab '" + prefabPath + "' has no " + typeName +
                "; override skipped.");
      continue;
    }
    if (!IsObject(fields, "the override of " + typeName)) continue;
    // Messages and the field lookup use the component's actual type, which can differ from the key
    // when that names a base.
    const std::string owner = component->type->name + " on " + Quoted(target.name);
    for (auto f = fields->begin(); f != fields->end(); ++f) {
      const Located value = fields.At(f.value());
      if (f.key() == "$enabled") {
        ReadWhole(value, component->enabled, "'$enabled' of " + owner);
      } else if (const FieldInfo* field = component->type->FindField(f.key())) {
        component->SetField(*field, value);
      } else {
        LogAt(LogLevel::Warning, value, owner + " has no field '" + f.key() + "'; ignored.");
      }
    }
  }
}

}  // namespace Platform
