#pragma once
// How each field type is read from and written to JSON. Reading is lenient where the data
// formats are (enumerations by name or number, unknown keys ignored, absent keys left alone)
// and strict about types: a wrong type is an error with the value's JSON pointer.

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/object.h"
#include "platform/reflect/enum_traits.h"
#include "platform/reflect/json.h"
#include "platform/reflect/read_context.h"
#include "platform/reflect/type_info.h"

namespace Platform {

template <class T, class Enable = void>
struct Codec;

std::string JsonTypeName(const Json& value);

// Floats are written with their shortest decimal form ("0.1", not 0.10000000149), and always
// with a decimal point ("1.0").
Json FloatToJson(float value);

template <>
struct Codec<bool> {
  static void Read(const Json& j, bool& out, ReadContext& ctx) {
    if (j.is_boolean()) {
      out = j.get<bool>();
    } else {
      ctx.Error("expected true or false, found " + JsonTypeName(j));
    }
  }
  static Json Write(bool v) { return v; }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static void Read(const Json& j, T& out, ReadContext& ctx) {
    if (j.is_number_integer()) {
      if (j.is_number_unsigned()) {
        const auto v = j.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) {
          ctx.Error("number " + j.dump() + " is out of range");
          return;
        }
        out = static_cast<T>(v);
        return;
      }
      const auto v = j.get<std::int64_t>();
      if (v < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
          (v > 0 && static_cast<std::uint64_t>(v) >
                        static_cast<std::uint64_t>(std::numeric_limits<T>::max()))) {
        ctx.Error("number " + j.dump() + " is out of range");
        return;
      }
      out = static_cast<T>(v);
    } else if (j.is_number_float() && std::floor(j.get<double>()) == j.get<double>() &&
               std::abs(j.get<double>()) < 9.0e15) {
      Read(Json(static_cast<std::int64_t>(j.get<double>())), out, ctx);
    } else {
      ctx.Error("expected a whole number, found " + JsonTypeName(j));
    }
  }
  static Json Write(T v) { return v; }
};

// The float a JSON number reads as, or none when it lies beyond the float range: infinity
// would be written back as null, and the file would no longer read. Numbers that round to the
// largest float (as that float is written) still read.
std::optional<float> JsonToFloat(const Json& j);

template <>
struct Codec<float> {
  static void Read(const Json& j, float& out, ReadContext& ctx) {
    if (!j.is_number()) {
      ctx.Error("expected a number, found " + JsonTypeName(j));
    } else if (const std::optional<float> value = JsonToFloat(j)) {
      out = *value;
    } else {
      ctx.Error("number " + j.dump() + " is out of range");
    }
  }
  static Json Write(float v) { return FloatToJson(v); }
};

template <>
struct Codec<double> {
  static void Read(const Json& j, double& out, ReadContext& ctx) {
    if (j.is_number()) {
      out = j.get<double>();
    } else {
      ctx.Error("expected a number, found " + JsonTypeName(j));
    }
  }
  static Json Write(double v) { return v; }
};

template <>
struct Codec<std::string> {
  static void Read(const Json& j, std::string& out, ReadContext& ctx) {
    if (j.is_string()) {
      out = j.get<std::string>();
    } else if (j.is_null()) {
      out.clear();
    } else {
      ctx.Error("expected a text, found " + JsonTypeName(j));
    }
  }
  static Json Write(const std::string& v) { return v; }
};

template <NamedEnum E>
struct Codec<E> {
  static void Read(const Json& j, E& out, ReadContext& ctx) {
    using U = std::underlying_type_t<E>;
    if (j.is_number()) {
      U number{};
      Codec<U>::Read(j, number, ctx);
      out = static_cast<E>(number);
    } else if (j.is_string()) {
      const auto name = j.get<std::string>();
      if (auto value = EnumFromName<E>(name, ctx.ignoreKeyCase)) {
        out = *value;
      } else {
        ctx.Error("'" + name + "' is not a member of this enumeration");
      }
    } else {
      ctx.Error("expected a member name or number, found " + JsonTypeName(j));
    }
  }
  // The engine's serializer stores enumerations as numbers.
  static Json Write(E v) { return static_cast<std::underlying_type_t<E>>(v); }
};

template <class T>
struct Codec<std::vector<T>> {
  static void Read(const Json& j, std::vector<T>& out, ReadContext& ctx) {
    if (j.is_null()) {
      out.clear();
      return;
    }
    if (!j.is_array()) {
      ctx.Error("expected a list, found " + JsonTypeName(j));
      return;
    }
    out.clear();
    out.resize(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      ReadScope scope(ctx, i);
      Codec<T>::Read(j[i], out[i], ctx);
    }
  }
  static Json Write(const std::vector<T>& v) {
    Json array = Json::array();
    for (const auto& item : v) array.push_back(Codec<T>::Write(item));
    return array;
  }
};

template <class T>
struct Codec<std::optional<T>> {
  static void Read(const Json& j, std::optional<T>& out, ReadContext& ctx) {
    if (j.is_null()) {
      out.reset();
      return;
    }
    if (!out) out.emplace();
    Codec<T>::Read(j, *out, ctx);
  }
  static Json Write(const std::optional<T>& v) { return v ? Codec<T>::Write(*v) : Json(nullptr); }
};

namespace detail {
template <int N>
void ReadFloats(const Json& j, float* out, ReadContext& ctx, const char* axes) {
  if (j.is_array() && j.size() == static_cast<std::size_t>(N)) {
    for (int i = 0; i < N; ++i) {
      const Json& number = j[static_cast<std::size_t>(i)];
      if (!number.is_number()) {
        ctx.Error("expected numbers in the list");
        return;
      }
      const std::optional<float> value = JsonToFloat(number);
      if (!value) {
        ctx.Error("number " + number.dump() + " is out of range");
        return;
      }
      out[i] = *value;
    }
  } else if (j.is_object()) {
    for (int i = 0; i < N; ++i) {
      const std::string key(1, axes[i]);
      if (j.contains(key)) {
        if (!j[key].is_number()) {
          ctx.Error("expected a number for " + key);
          return;
        }
        const std::optional<float> value = JsonToFloat(j[key]);
        if (!value) {
          ctx.Error("number " + j[key].dump() + " for " + key + " is out of range");
          return;
        }
        out[i] = *value;
      }
    }
  } else {
    ctx.Error("expected a list of " + std::to_string(N) + " numbers, found " + JsonTypeName(j));
  }
}
}  // namespace detail

template <glm::length_t N>
struct Codec<glm::vec<N, float, glm::defaultp>> {
  using V = glm::vec<N, float, glm::defaultp>;
  static void Read(const Json& j, V& out, ReadContext& ctx) {
    detail::ReadFloats<N>(j, &out[0], ctx, "xyzw");
  }
  static Json Write(const V& v) {
    Json array = Json::array();
    for (glm::length_t i = 0; i < N; ++i) array.push_back(FloatToJson(v[i]));
    return array;
  }
};

// Rotations are written by designers as Euler angles in degrees [x, y, z]; four numbers are
// read as a quaternion [x, y, z, w].
glm::quat QuatFromEuler(const glm::vec3& degrees);
glm::vec3 EulerFromQuat(const glm::quat& rotation);

template <>
struct Codec<glm::quat> {
  static void Read(const Json& j, glm::quat& out, ReadContext& ctx) {
    // A refused number leaves the rotation as it was, not half read.
    const std::size_t errorsBefore = ctx.errors.size();
    if (j.is_array() && j.size() == 4) {
      float q[4]{};
      detail::ReadFloats<4>(j, q, ctx, "xyzw");
      if (ctx.errors.size() == errorsBefore) out = glm::quat(q[3], q[0], q[1], q[2]);
    } else {
      glm::vec3 euler{0.0f};
      detail::ReadFloats<3>(j, &euler[0], ctx, "xyz");
      if (ctx.errors.size() == errorsBefore) out = QuatFromEuler(euler);
    }
  }
  static Json Write(const glm::quat& q) { return Codec<glm::vec3>::Write(EulerFromQuat(q)); }
};

// Plain records: an object whose keys are the record's fields.
template <ReflectedType T>
requires(!ComponentType<T>) struct Codec<T> {
  static void Read(const Json& j, T& out, ReadContext& ctx) {
    if (j.is_null()) return;
    if (!j.is_object()) {
      ctx.Error("expected an object, found " + JsonTypeName(j));
      return;
    }
    const TypeInfo& type = TypeOf<T>();
    for (auto it = j.begin(); it != j.end(); ++it) {
      const FieldInfo* field = type.FindField(it.key(), ctx.ignoreKeyCase);
      if (!field) continue;  // unknown keys are ignored
      ReadScope scope(ctx, it.key());
      field->read(&out, it.value(), ctx);
    }
  }
  static Json Write(const T& v) {
    Json object = Json::object();
    for (const FieldInfo* field : TypeOf<T>().AllFields()) object[field->name] = field->write(&v);
    return object;
  }
};

// References to scene objects: {"$ref": "objectId"} or null. Resolved by the scene loader once
// every object of the file exists.
void DeferObjectReference(const Json& j, ReadContext& ctx, std::function<void(GameObject*)> assign);
Json WriteObjectReference(const GameObject* object);
// Finds the T on the object: the object itself, its transform, or its first T component.
template <class T>
T* ResolveReference(GameObject* object);

template <class T>
struct Codec<Ref<T>> {
  static void Read(const Json& j, Ref<T>& out, ReadContext& ctx) {
    out.Reset();
    DeferObjectReference(j, ctx,
                         [&out](GameObject* object) { out = Ref<T>(ResolveReference<T>(object)); });
  }
  static Json Write(const Ref<T>& v);
};

}  // namespace Platform

#include "platform/core/event_list.h"

namespace Platform {

void ReadPersistentCalls(const Json& j, std::vector<PersistentCall>& out, ReadContext& ctx);
Json WritePersistentCalls(const std::vector<PersistentCall>& calls);

template <class... Args>
struct Codec<EventList<Args...>> {
  static void Read(const Json& j, EventList<Args...>& out, ReadContext& ctx) {
    ReadPersistentCalls(j, out.persistentCalls, ctx);
  }
  static Json Write(const EventList<Args...>& v) { return WritePersistentCalls(v.persistentCalls); }
};

}  // namespace Platform
