/*
 * Registers the text component's four fields and its SetText operation with the type builder,
 * under the names that reflection knows them by.
 */
#include "platform/ui/text.h"

#include "platform/reflect/type_builder.h"

namespace Platform {

void Text::Reflect(TypeBuilder<Text>& type) {
  type.Field("text", &Text::text)
      .Field("font", &Text::font, "resource path, empty for the default font")
      .Field("fontSize", &Text::fontSize, "canvas units, default 14")
      .Field("alignment", &Text::alignment, "default UpperLeft")
      .Operation("SetText", &Text::SetText);
}

}  // namespace Platform
