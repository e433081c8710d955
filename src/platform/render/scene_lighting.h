#pragma once
// A scene's ambient light and fog. Without one the ambient share is the renderer's default
// and there is no fog. The fog takes the main camera's background colour, so distant shapes
// sink into the night sky.

#include "platform/core/component.h"

namespace Platform {

class SceneLighting final : public Component {
  COMPONENT(SceneLighting, Platform::Component)

 public:
  float ambient = 0.35f;    // 0..1
  float fogDensity = 0.0f;  // per metre, 0..1
};

}  // namespace Platform
