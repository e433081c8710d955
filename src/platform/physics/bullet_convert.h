/*
 * Converts vectors and quaternions component by component between glm and Bullet, whose quaternion
 * constructors order their arguments differently.
 */
#pragma once
// glm <-> Bullet conversions, for the physics sources only.

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btVector3.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Platform {

inline btVector3 ToBullet(const glm::vec3& v) {
  return {v.x, v.y, v.z};
}
inline btQuaternion ToBullet(const glm::quat& q) {
  // Bullet takes w last.
  return {q.x, q.y, q.z, q.w};
}
inline glm::vec3 ToGlm(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline glm::quat ToGlm(const btQuaternion& q) {
  // glm takes w first.
  return {q.w(), q.x(), q.y(), q.z()};
}

}  // namespace Platform
