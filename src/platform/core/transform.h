#pragma once
// Position, rotation and scale of a scene object, and its place in the hierarchy.

#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/object.h"

namespace Platform {

class GameObject;
class Transform;

// A local value of a Transform (position, rotation, scale): it reads as the value, and writing it
// tells the engine that the transform moved, so that only what moved is synced (the physics
// world's colliders). Write whole values (`localPosition = p`, `localPosition += d`); a
// component written alone (`localPosition.x = 1`) is not noticed.
template <class T>
class TransformValue final : public T {
 public:
  TransformValue(Transform& owner, const T& value) : T(value), owner_(owner) {}
  TransformValue(const TransformValue&) = delete;
  TransformValue& operator=(const TransformValue& other) {
    return *this = static_cast<const T&>(other);
  }
  TransformValue& operator=(const T& value) {
    T::operator=(value);
    Moved();
    return *this;
  }
  template <class U>
  TransformValue& operator+=(const U& value) {
    T::operator+=(value);
    Moved();
    return *this;
  }
  template <class U>
  TransformValue& operator-=(const U& value) {
    T::operator-=(value);
    Moved();
    return *this;
  }
  template <class U>
  TransformValue& operator*=(const U& value) {
    T::operator*=(value);
    Moved();
    return *this;
  }
  template <class U>
  TransformValue& operator/=(const U& value) {
    T::operator/=(value);
    Moved();
    return *this;
  }
  const T& value() const { return *this; }

 private:
  void Moved();
  Transform& owner_;
};

class Transform final : public Object {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }

  // Local values are relative to the parent; world values are derived on demand.
  TransformValue<glm::vec3> localPosition{*this, glm::vec3(0.0f)};
  TransformValue<glm::quat> localRotation{*this, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)};
  TransformValue<glm::vec3> localScale{*this, glm::vec3(1.0f)};

  glm::vec3 position() const;
  void SetPosition(const glm::vec3& world);
  glm::quat rotation() const;
  void SetRotation(const glm::quat& world);
  // Euler angles in degrees (pitch x, yaw y, roll z), applied in the order z, x, y.
  glm::vec3 eulerAngles() const;
  void SetEulerAngles(const glm::vec3& degrees);
  glm::vec3 localEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);
  glm::vec3 lossyScale() const;

  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

  glm::mat4 localToWorldMatrix() const;
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  void Translate(const glm::vec3& delta) { SetPosition(position() + delta); }
  void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = {0, 1, 0});

  // Hierarchy. With worldPositionStays the object keeps its place in the world.
  Transform* parent() const { return parent_; }
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  // A child by name, or a path of names separated by '/'.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;
  Transform& root();
  int GetSiblingIndex() const;
  // Reorders this among its siblings (later siblings draw on top in the UI).
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(parent_ ? parent_->childCount() - 1 : 0); }

  // Tells the engine that this transform (and so everything under it) moved; writing a local
  // value or changing the parent does this.
  void NoteMoved();

 private:
  friend class GameObject;
  friend class Engine;
  void Detach();

  GameObject& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  bool moved_ = false;  // on the engine's list of moved transforms
};

template <class T>
void TransformValue<T>::Moved() {
  owner_.NoteMoved();
}

// Rotation from Euler angles in degrees, in the engine's z, x, y order.
glm::quat QuatFromEuler(const glm::vec3& degrees);
glm::vec3 EulerFromQuat(const glm::quat& rotation);

}  // namespace Platform
