#pragma once
// Copies a scene object with its children and components, the way a template object of a screen
// is stamped out (the level selection's un-highlight frame).
//
// Fields are copied through each type's reflection table, so run-time-only state (a picture set
// in code, listeners added in code) stays behind. A reference into the copied tree points to the
// copy of its target; any other reference keeps its target, found by name as a scene file finds
// it. The copy wakes (Awake, OnEnable) once it is complete.

namespace Platform {
class GameObject;
class Transform;
}  // namespace Platform

namespace MirelGames::Briskwork::Controllers {

// The copy goes under `parent` (in the parent's scene), or beside the original when null. Its
// name is the original's followed by "(Clone)".
Platform::GameObject& CopyObject(const Platform::GameObject& original, Platform::Transform* parent);

}  // namespace MirelGames::Briskwork::Controllers
