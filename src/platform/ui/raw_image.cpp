/*
 * Registers `texture` for reflection; `runtimeTexture` is not registered here.
 */
#include "platform/ui/raw_image.h"

#include "platform/reflect/type_builder.h"

namespace Platform {

void RawImage::Reflect(TypeBuilder<RawImage>& type) {
  type.Field("texture", &RawImage::texture, "resource path");
}

}  // namespace Platform
