/*
 * Registers both lighting fields by name; their description strings repeat the header's default
 * values, so change them together.
 */
#include "platform/render/scene_lighting.h"

#include "platform/reflect/type_builder.h"

namespace Platform {

void SceneLighting::Reflect(TypeBuilder<SceneLighting>& type) {
  type.Field("ambient", &SceneLighting::ambient, "share 0..1; 0.35")
      .Field("fogDensity", &SceneLighting::fogDensity, "per metre 0..1; 0");
}

}  // namespace Platform
