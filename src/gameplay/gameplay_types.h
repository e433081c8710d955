#pragma once

// Registers the gameplay layer's component types with the type registry, once at start-up
// (after the framework's).
void RegisterGameplayTypes();
