/*
 * Registers the four public fields with the reflection builder, each under its own member name and
 * with a description string that ends in the default value.
 */
#include "platform/render/shape_renderer.h"

#include "platform/reflect/type_builder.h"

namespace Platform {

void ShapeRenderer::Reflect(TypeBuilder<ShapeRenderer>& type) {
  type.Field("shape", &ShapeRenderer::shape, "Box, Sphere, Capsule, Cylinder, Plane or Cone; Box")
      .Field("color", &ShapeRenderer::color, "RGBA 0..1; white")
      .Field("texture", &ShapeRenderer::texture, "picture under Resources; none")
      .Field("textureScale", &ShapeRenderer::textureScale, "metres per repeat; 1");
}

}  // namespace Platform
