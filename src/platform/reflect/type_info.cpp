/*
 * Answers lookups on the reflection tables and supplies the JSON helpers that codecs share.
 * TypeInfo searches walk from the type itself up the base chain, so a derived entry hides a base
 * entry of the same name. The registry holds pointers to tables owned elsewhere, and read problems
 * are recorded in the ReadContext instead of being thrown.
 */
#include "platform/reflect/type_info.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

#include "platform/core/game_object.h"
#include "platform/reflect/codec.h"
#include "platform/reflect/enum_traits.h"
#include "platform/reflect/read_context.h"

namespace Platform {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // tolower is undefined for negative values, which a plain char can hold, hence the cast to
    // unsigned char.
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// Recursion puts the root's fields first: a base with 2 fields and a type with 3 give 5, the
// base's at 0 and 1. The pointers refer into the tables' vectors, so adding fields later would
// invalidate them.
std::vector<const FieldInfo*> TypeInfo::AllFields() const {
  std::vector<const FieldInfo*> result = base ? base->AllFields() : std::vector<const FieldInfo*>{};
  for (const FieldInfo& f : fields) result.push_back(&f);
  return result;
}

// The exact pass covers the whole chain before case is ignored, so an exact match in a base wins
// over a differently cased one in the derived type.
const FieldInfo* TypeInfo::FindField(std::string_view fieldName, bool ignoreCase) const {
  for (const TypeInfo* t = this; t; t = t->base) {
    for (const FieldInfo& f : t->fields) {
      if (f.name == fieldName) return &f;
    }
  }
  if (!ignoreCase) return nullptr;
  for (const TypeInfo* t = this; t; t = t->base) {
    for (const FieldInfo& f : t->fields) {
      if (EqualsIgnoreCase(f.name, fieldName)) return &f;
    }
  }
  return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view operationName) const {
  for (const TypeInfo* t = this; t; t = t->base) {
    for (const OperationInfo& op : t->operations) {
      if (op.name == operationName) return &op;
    }
  }
  return nullptr;
}

bool TypeInfo::IsA(std::string_view typeName) const {
  for (const TypeInfo* t = this; t; t = t->base) {
    if (t->name == typeName) return true;
  }
  // "Component" is answered by whether a create function is set, so it holds even if the chain has
  // no table of that name.
  return typeName == "Component" && IsComponent();
}

// Compares addresses, which works because TypeOf keeps a single static table per type; a copied
// TypeInfo would not match.
bool TypeInfo::IsA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->base) {
    if (t == &other) return true;
  }
  return false;
}

TypeRegistry& TypeRegistry::Instance() {
  static TypeRegistry registry;
  return registry;
}

// Registering the same table twice has no effect. Only the pointer is stored, so the table must
// outlive its use here.
void TypeRegistry::Add(const TypeInfo& type) {
  if (std::find(types_.begin(), types_.end(), &type) == types_.end()) types_.push_back(&type);
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  for (const TypeInfo* t : types_) {
    if (t->name == name) return t;
  }
  return nullptr;
}

// ---- Codec helpers ----

std::string JsonTypeName(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return "true/false";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
      return "a whole number";
    case Json::value_t::number_float:
      return "a number";
    case Json::value_t::string:
      return "a text";
    case Json::value_t::array:
      return "a list";
    case Json::value_t::object:
      return "an object";
    default:
      return "an unreadable value";
  }
}

// The value must be a number, as get throws for other JSON types. Empty means that it has no
// finite float.
std::optional<float> JsonToFloat(const Json& j) {
  const double value = j.get<double>();
  // Halfway between the largest float and the next power of two: numbers below it round to a
  // finite float.
  constexpr double kRoundsToFinite = 0x1.ffffffp+127;
  // The negated comparison also rejects NaN, for which every ordering test is false.
  if (!(std::abs(value) < kRoundsToFinite)) return std::nullopt;
  constexpr double kLargest = std::numeric_limits<float>::max();
  // 3.4028235e38, the shortest text of the largest float, lies slightly above it as a double; it
  // is clamped here with its sign kept.
  if (std::abs(value) > kLargest) return static_cast<float>(std::copysign(kLargest, value));
  return static_cast<float>(value);
}

// Widening 0.1f directly would print 0.10000000149011612; going through the text "0.1" yields the
// double that prints as 0.1.
Json FloatToJson(float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  // Read the shortest decimal form back as a double, so the double prints the same digits.
  double shortest = value;
  std::from_chars(buffer, result.ptr, shortest);
  return shortest;
}

// Joins the errors in the order they were recorded, with "(top)" for an empty pointer. The result
// is empty when there are no errors.
std::string ReadContext::Describe() const {
  std::string text;
  for (const FieldError& e : errors) {
    if (!text.empty()) text += "; ";
    const std::string where_text = where.empty() && e.where.empty() ? "" : e.where.to_string();
    text += (where_text.empty() ? std::string("(top)") : where_text) + ": " + e.message;
  }
  return text;
}

// For null, assign is never called. Otherwise it is handed to the resolver and may run after this
// returns, so whatever it captures must still be alive then.
void DeferObjectReference(const Json& j, ReadContext& ctx,
                          std::function<void(GameObject*)> assign) {
  if (j.is_null()) return;
  std::string id;
  // contains has to come before the lookup, because operator[] on a const Json requires the key to
  // exist.
  if (j.is_object() && j.contains("$ref") && j["$ref"].is_string()) {
    id = j["$ref"].get<std::string>();
  } else {
    ctx.Error("expected a reference {\"$ref\": \"objectId\"} or null, found " + JsonTypeName(j));
    return;
  }
  if (!ctx.references) {
    ctx.Error("a reference to '" + id + "' can only be read inside a scene or prefab");
    return;
  }
  ctx.references->Defer(std::move(id), std::move(assign));
}

Json WriteObjectReference(const GameObject* object) {
  if (!object) return nullptr;
  return Json{{"$ref", object->name}};
}

}  // namespace Platform
