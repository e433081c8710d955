/*
 * Computes a transform's world pose from its local values and its chain of parents, and edits that
 * chain. World values are not stored: the world getters walk up through parent_, and the world
 * setters convert into the parent's space before writing a local value. Writing a local value ends
 * in NoteMoved, which puts the transform on the engine's list of moved ones. A link is kept on
 * both sides, as parent_ here and as an entry in the parent's children_, so the two have to change
 * together.
 */
#include "platform/core/transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace Platform {

glm::quat QuatFromEuler(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  // A quaternion product applies its rightmost factor first. EulerFromQuat reads matrix elements
  // that hold for this exact order, so the two functions must change together.
  return qy * qx * qz;
}

glm::vec3 EulerFromQuat(const glm::quat& q) {
  // Inverse of qy * qx * qz: read the rotated basis back.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // m[2] is the third column, (cos x sin y, -sin x, cos x cos y). Rounding can push the sine just
  // past 1, where asin would give NaN, hence the clamp.
  const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sinX);
  float y, z;
  if (std::abs(sinX) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Near x = ±90 the cosine of x vanishes and y and z turn about the same axis, so only their
    // combination can be read. All of it goes to y: (90, 30, 10) comes back as about (90, 20, 0).
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  auto wrap = [](float deg) { return deg < 0.0f ? deg + 360.0f : deg; };
  return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

glm::mat4 Transform::localToWorldMatrix() const {
  glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
                    glm::scale(glm::mat4(1.0f), localScale);
  return parent_ ? parent_->localToWorldMatrix() * local : local;
}

glm::vec3 Transform::position() const {
  return parent_ ? parent_->TransformPoint(localPosition) : localPosition.value();
}

void Transform::SetPosition(const glm::vec3& world) {
  localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

glm::quat Transform::rotation() const {
  return parent_ ? parent_->rotation() * localRotation : localRotation.value();
}

void Transform::SetRotation(const glm::quat& world) {
  // World rotation is parent * local, so the parent's inverse has to multiply from the left.
  localRotation = parent_ ? glm::inverse(parent_->rotation()) * world : world;
}

glm::vec3 Transform::eulerAngles() const {
  return EulerFromQuat(rotation());
}
void Transform::SetEulerAngles(const glm::vec3& degrees) {
  SetRotation(QuatFromEuler(degrees));
}
glm::vec3 Transform::localEulerAngles() const {
  return EulerFromQuat(localRotation);
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
  localRotation = QuatFromEuler(degrees);
}

glm::vec3 Transform::lossyScale() const {
  return parent_ ? parent_->lossyScale() * localScale : localScale.value();
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(glm::inverse(localToWorldMatrix()) * glm::vec4(world, 1.0f));
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
  const glm::vec3 dir = worldTarget - position();
  // A target at the transform's own position gives no direction to normalize, so the rotation
  // stays as it is.
  if (glm::length(dir) < 1e-6f) return;
  // Our forward is +z; glm's lookAt looks down -z, so look away from the target and turn.
  SetRotation(glm::quatLookAtLH(glm::normalize(dir), worldUp));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_ || newParent == this) return;
  if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
  // These go through parent_, so they must be read before Detach clears it.
  const glm::vec3 worldPos = position();
  const glm::quat worldRot = rotation();
  const glm::vec3 worldScale = lossyScale();
  Detach();
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    const glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
    localScale = worldScale / glm::max(parentScale, glm::vec3(1e-6f));
  }
  // Needed when worldPositionStays is false: no local value is written then, yet the world pose
  // changes with the parent.
  NoteMoved();
  owner_.OnParentChanged();
}

void Transform::NoteMoved() {
  if (moved_) return;
  // The flag is set only if the engine accepts the transform, so after a refusal the next move
  // asks again.
  if (owner_.engine().NoteMoved(*this)) moved_ = true;
}

void Transform::Detach() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    // Each round takes one name: "Arm/Hand" looks for "Arm" here, then "Hand" under it. Without a
    // slash, substr(0, npos) takes the whole rest. The first child with the name wins, and an
    // empty path returns this transform.
    const std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* child : current->children_) {
      if (child->owner_.name == name) {
        next = child;
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(current);
}

// Starts at this transform, so it counts as its own child.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == &ancestor) return true;
  }
  return false;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  // Clamped after the removal, so the index is the final place: moving A to 2 in [A, B, C] leaves
  // [B, C] and then gives [B, C, A].
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

}  // namespace Platform
