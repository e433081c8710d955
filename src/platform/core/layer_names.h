#pragma once
// The names of the scene layers that have one; scene wiring refers to layers by these names.

#include <string_view>

namespace Platform {

// The layer with that name, or -1 when no layer has it (names are case-sensitive).
int NameToLayer(std::string_view name);
// The layer's name, or the empty string for a layer without one.
std::string_view LayerToName(int layer);

}  // namespace Platform
