/*
 * Registers a marker's icon, colour, size and edge behaviour for reflection; MinimapRenderer reads
 * these fields when it draws the marker.
 */
#include "platform/minimap/minimap_item.h"

#include "platform/reflect/type_builder.h"

namespace Platform {

void MinimapItem::Reflect(TypeBuilder<MinimapItem>& type) {
  type.Field("icon", &MinimapItem::icon, "picture under Resources, without .png")
      .Field("color", &MinimapItem::color, "RGBA 0..1")
      .Field("size", &MinimapItem::size, "pixels; 14")
      .Field("keepOnEdge", &MinimapItem::keepOnEdge);
}

}  // namespace Platform
