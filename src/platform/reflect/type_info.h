#pragma once
// One table per component or record type: its serialized fields (in declaration order) and the
// operations that event lists and delayed calls may run. The scene loader, event lists, the
// tuning panel and the tests all read this table.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/reflect/json.h"

namespace Platform {

class Component;
class GameObject;
struct ReadContext;

struct FieldInfo {
  std::string name;
  std::string note;  // unit and default, for designers
  // `instance` is the object itself for records and its Component* for components.
  std::function<void(void* instance, const Json& value, ReadContext& context)> read;
  std::function<Json(const void* instance)> write;
};

enum class ArgumentKind { None, Bool, Int, Float, String, Object };

// The argument of one call: a JSON value, or a scene object for object arguments.
struct OperationArgument {
  const Json* value = nullptr;
  GameObject* object = nullptr;
};

struct OperationInfo {
  std::string name;
  ArgumentKind argument = ArgumentKind::None;
  // Returns false (after noting an error in the context) when the argument does not fit.
  std::function<bool(void* instance, const OperationArgument& argument, ReadContext& context)> call;
};

class TypeInfo {
 public:
  std::string name;
  const TypeInfo* base = nullptr;
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;
  // Set for component types only.
  std::function<std::unique_ptr<Component>()> create;
  // Which per-frame hooks the type overrides (ComponentHook bits); the engine calls only those.
  unsigned hooks = ~0u;

  bool IsComponent() const { return static_cast<bool>(create); }
  // Own fields and those of the bases, base fields first.
  std::vector<const FieldInfo*> AllFields() const;
  const FieldInfo* FindField(std::string_view fieldName, bool ignoreCase = false) const;
  const OperationInfo* FindOperation(std::string_view operationName) const;
  bool IsA(std::string_view typeName) const;
  bool IsA(const TypeInfo& other) const;
};

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  // A serialized field. `note` gives its unit and default where they are not obvious.
  template <class F>
  TypeBuilder& Field(std::string_view name, F T::*member, std::string_view note = {});
  // An operation with no argument, or with one argument read from the event list's data.
  TypeBuilder& Operation(std::string_view name, void (T::*method)());
  template <class A>
  TypeBuilder& Operation(std::string_view name, void (T::*method)(A));

 private:
  static T* Cast(void* instance);
  static const T* Cast(const void* instance);
  TypeInfo& info_;
};

template <class T>
concept ComponentType = std::is_base_of_v<Component, T>;

enum ComponentHook : unsigned { kFixedUpdateHook = 1, kUpdateHook = 2, kLateUpdateHook = 4 };

template <class T>
concept ReflectedType = requires(TypeBuilder<T>& builder) {
  { T::TypeName } -> std::convertible_to<std::string_view>;
  T::Reflect(builder);
};

// The table of T, built once on first use.
template <ReflectedType T>
const TypeInfo& TypeOf() {
  static const TypeInfo info = [] {
    TypeInfo result;
    result.name = std::string(T::TypeName);
    if constexpr (ComponentType<T>) {
      if constexpr (ReflectedType<typename T::Super>) result.base = &TypeOf<typename T::Super>();
      result.hooks = T::OverriddenHooks();
      if constexpr (!std::is_abstract_v<T>) {
        result.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
      } else {
        result.create = [] { return std::unique_ptr<Component>(); };
      }
    }
    TypeBuilder<T> builder(result);
    T::Reflect(builder);
    return result;
  }();
  return info;
}

// Component types by name, for the scene loader. Each subsystem registers its types once at
// start-up through its Register...Types() function.
class TypeRegistry {
 public:
  static TypeRegistry& Instance();
  void Add(const TypeInfo& type);
  const TypeInfo* Find(std::string_view name) const;

 private:
  std::vector<const TypeInfo*> types_;
};

template <ReflectedType T>
void RegisterType() {
  TypeRegistry::Instance().Add(TypeOf<T>());
}

}  // namespace Platform

// Declares a plain record type (settings, design data, server records): put it in the record.
#define RECORD(Class)                                  \
  static constexpr std::string_view TypeName = #Class; \
  static void Reflect(::Platform::TypeBuilder<Class>& type);
