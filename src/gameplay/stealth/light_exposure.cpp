/*
 * Tests the thief's own torch first, then each light in the engine, and stops at the first that
 * reaches his head unblocked.
 */
#include "gameplay/stealth/light_exposure.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "gameplay/player/flashlight.h"
#include "gameplay/stealth/line_of_sight.h"
#include "platform/core/engine.h"
#include "platform/render/light.h"

namespace {

bool Reaches(const Platform::Light& light, const glm::vec3& head) {
  const glm::vec3 from = light.transform().position();
  const glm::vec3 towards = head - from;
  const float distance = glm::length(towards);
  if (distance >= light.range) return false;
  // At almost no distance there is no direction to normalise, so the cone test is skipped and the
  // head counts as lit.
  if (light.type == Platform::LightType::Spot && distance > 1e-4f) {
    const float cosine = glm::dot(towards / distance, light.transform().forward());
    // spotAngle is the full cone, hence the half: 60 degrees gives a limit of cos 30, about 0.866,
    // so a head 20 degrees off axis (0.940) passes and one at 40 (0.766) does not.
    if (cosine < std::cos(glm::radians(light.spotAngle * 0.5f))) return false;
  }
  return true;
}

}  // namespace

bool ThiefStandsInLight(const Platform::GameObject& thief, std::uint32_t blockers) {
  if (const auto* torch = thief.GetComponentInChildren<Flashlight>(); torch && torch->IsOn()) {
    return true;
  }
  const glm::vec3 head = ThiefHeadPosition(thief);
  for (const Platform::Light* light : thief.engine().FindObjectsOfType<Platform::Light>()) {
    if (!light->enabled() || light->type == Platform::LightType::Directional) continue;
    // His own torch lights what is ahead of him, not him.
    if (light->transform().IsChildOf(thief.transform())) continue;
    if (light->intensity <= 0.0f || !Reaches(*light, head)) continue;
    // The ray cast comes last, so it runs only for lights already known to reach him.
    if (HasLineOfSight(light->transform().position(), thief, blockers)) return true;
  }
  return false;
}
