/*
 * Looks layers up in both directions by scanning one constant table, so the two functions agree.
 * The numbers have gaps: 4 gives "Water", while 3 is not listed and gives an empty view.
 */
#include "platform/core/layer_names.h"

#include <array>
#include <utility>

namespace Platform {

namespace {
constexpr std::array<std::pair<int, std::string_view>, 7> kNamedLayers{{
    {0, "Default"},
    {1, "TransparentFX"},
    {2, "Ignore Raycast"},
    {4, "Water"},
    {5, "UI"},
    {9, "Interaction"},
    {14, "WeaponHit"},
}};
}  // namespace

int NameToLayer(std::string_view name) {
  for (const auto& [layer, layerName] : kNamedLayers) {
    if (layerName == name) return layer;
  }
  return -1;
}

std::string_view LayerToName(int layer) {
  for (const auto& [number, layerName] : kNamedLayers) {
    if (number == layer) return layerName;
  }
  return {};
}

}  // namespace Platform
