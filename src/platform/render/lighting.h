#pragma once
// What lights a frame: one directional light with its ambient share, the local lights nearest
// the camera, fog, and how much of it the graphics quality draws. The renderer fills it from
// the scene's Light and SceneLighting components each frame.

#include <vector>

#include <glm/glm.hpp>

namespace Platform {

// A point or spot light, in world space.
struct LocalLight {
  glm::vec3 position{0.0f};
  glm::vec3 color{1.0f};  // colour times intensity
  float range = 10.0f;
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // spot lights: where the cone points, unit length
  float cosOuter = -2.0f;                 // spot lights: the cone's edge; below -1 for a point
  float cosInner = -2.0f;                 // spot lights: full brightness inside this
};

// Detail the graphics quality allows (the settings panel's Low, Medium, High).
struct LightingDetail {
  bool textures = true;
  bool shadows = true;
  int localLights = 8;  // at most kMaxLocalLights
};

inline constexpr int kMaxLocalLights = 8;

inline LightingDetail DetailForQuality(int qualityLevel) {
  if (qualityLevel <= 0) return {.textures = false, .shadows = false, .localLights = 2};
  if (qualityLevel == 1) return {.textures = true, .shadows = false, .localLights = 4};
  return {};
}

struct Lighting {
  glm::vec3 direction{0, -1, 0};  // where the directional light travels, unit length
  glm::vec3 directionalColor{1.0f};
  float ambient = 0.35f;                // share of a colour shown where no light falls, 0..1
  bool shadows = false;                 // the directional light casts shadows
  std::vector<LocalLight> localLights;  // nearest the camera first
  glm::vec3 fogColor{0.0f};
  float fogDensity = 0.0f;  // per metre; 0 for none
  LightingDetail detail;
};

}  // namespace Platform
