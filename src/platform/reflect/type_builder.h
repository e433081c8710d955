/*
 * Turns member pointers into type-erased closures. Field and Operation append entries to the
 * TypeInfo under construction, and each closure casts its void* instance back to T through Cast
 * before touching the member. Values pass through Codec, whose errors collect in the ReadContext,
 * while object arguments go through ResolveReference.
 */
#pragma once
// The definitions behind TypeBuilder: include this in the .cpp that defines a Reflect table.

#include <string>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/reflect/codec.h"
#include "platform/reflect/type_info.h"

namespace Platform {

template <class T>
T* TypeBuilder<T>::Cast(void* instance) {
  // A component arrives as a Component* behind the void*, so it must be cast back to Component
  // first; going straight to T would skip any pointer adjustment between base and derived.
  if constexpr (ComponentType<T>) {
    return static_cast<T*>(static_cast<Component*>(instance));
  } else {
    return static_cast<T*>(instance);
  }
}

template <class T>
const T* TypeBuilder<T>::Cast(const void* instance) {
  if constexpr (ComponentType<T>) {
    return static_cast<const T*>(static_cast<const Component*>(instance));
  } else {
    return static_cast<const T*>(instance);
  }
}

template <class T>
template <class F>
TypeBuilder<T>& TypeBuilder<T>::Field(std::string_view name, F T::*member, std::string_view note) {
  FieldInfo field;
  field.name = std::string(name);
  field.note = std::string(note);
  // The closures capture only the member pointer, so one table serves every instance of T. Entries
  // keep the order of the Field calls.
  field.read = [member](void* instance, const Json& value, ReadContext& context) {
    Codec<F>::Read(value, Cast(instance)->*member, context);
  };
  field.write = [member](const void* instance) { return Codec<F>::Write(Cast(instance)->*member); };
  info_.fields.push_back(std::move(field));
  return *this;
}

template <class T>
TypeBuilder<T>& TypeBuilder<T>::Operation(std::string_view name, void (T::*method)()) {
  OperationInfo op;
  op.name = std::string(name);
  op.call = [method](void* instance, const OperationArgument&, ReadContext&) {
    (Cast(instance)->*method)();
    return true;
  };
  info_.operations.push_back(std::move(op));
  return *this;
}

namespace detail {
// bool is tested first because it is also an integral type. Enums count as Int, and whatever
// matches no case becomes Object, which Operation then expects to have an element_type.
template <class A>
constexpr ArgumentKind KindOf() {
  using D = std::decay_t<A>;
  if constexpr (std::is_same_v<D, bool>)
    return ArgumentKind::Bool;
  else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>)
    return ArgumentKind::Int;
  else if constexpr (std::is_floating_point_v<D>)
    return ArgumentKind::Float;
  else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>)
    return ArgumentKind::String;
  else
    return ArgumentKind::Object;
}
}  // namespace detail

// A string_view parameter is decoded into a std::string, which gives the view storage for the
// length of the call; the method must copy the text to keep it.
template <class T>
template <class A>
TypeBuilder<T>& TypeBuilder<T>::Operation(std::string_view name, void (T::*method)(A)) {
  using D = std::conditional_t<std::is_same_v<std::decay_t<A>, std::string_view>, std::string,
                               std::decay_t<A>>;
  OperationInfo op;
  op.name = std::string(name);
  op.argument = detail::KindOf<A>();
  op.call = [method](void* instance, const OperationArgument& argument, ReadContext& context) {
    // Without a JSON value the method still runs, with a value-initialized argument such as 0 or
    // an empty string.
    D value{};
    if constexpr (detail::KindOf<A>() == ArgumentKind::Object) {
      value = D(ResolveReference<typename D::element_type>(argument.object));
    } else if (argument.value) {
      // The context may already hold errors from earlier reads, so only growth counts: 2 before
      // and 3 after means this argument failed and the method is not called.
      const std::size_t before = context.errors.size();
      Codec<D>::Read(*argument.value, value, context);
      if (context.errors.size() != before) return false;
    }
    (Cast(instance)->*method)(value);
    return true;
  };
  info_.operations.push_back(std::move(op));
  return *this;
}

template <class T>
T* ResolveReference(GameObject* object) {
  if (!object) return nullptr;
  if constexpr (std::is_same_v<T, GameObject>) {
    return object;
  } else if constexpr (std::is_same_v<T, Transform>) {
    return &object->transform();
  } else {
    return object->template GetComponent<T>();
  }
}

// A component reference is written as its owning object; which component was meant follows from T
// alone.
template <class T>
Json Codec<Ref<T>>::Write(const Ref<T>& v) {
  if (!v) return nullptr;
  if constexpr (std::is_same_v<T, GameObject>) {
    return WriteObjectReference(v.Get());
  } else if constexpr (std::is_same_v<T, Transform>) {
    return WriteObjectReference(&v->gameObject());
  } else {
    return WriteObjectReference(&v->gameObject());
  }
}

}  // namespace Platform
