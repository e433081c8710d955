#pragma once

namespace Platform {

// Registers the engine layer's component types with the TypeRegistry, so scene files can name
// them. Call once at start-up, before loading scenes.
void RegisterPlatformTypes();

}  // namespace Platform
