/*
 * Registers the light's fields by name for reflection, each with a text on its values and default;
 * the texts repeat the initialisers in light.h, so change both together.
 */
#include "platform/render/light.h"

#include "platform/reflect/type_builder.h"

namespace Platform {

void Light::Reflect(TypeBuilder<Light>& type) {
  type.Field("type", &Light::type, "Directional, Point or Spot; Point")
      .Field("color", &Light::color, "RGB 0..1; white")
      .Field("intensity", &Light::intensity, "0..8; 1")
      .Field("range", &Light::range, "metres; 10")
      .Field("spotAngle", &Light::spotAngle, "degrees, the full cone; 45")
      .Field("shadows", &Light::shadows, "directional only; false");
}

}  // namespace Platform
