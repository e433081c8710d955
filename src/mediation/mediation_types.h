#pragma once

// Registers the mediation library's component types with the type registry, once at start-up.
void RegisterMediationTypes();
