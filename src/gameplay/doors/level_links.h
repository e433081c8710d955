#pragma once
// What the doors and drawers need from the level scene: the player object and the level's
// named sound effects. Both are looked up when needed, so a scene without them only logs.

#include <string_view>

namespace Platform {
class GameObject;
}

namespace LevelLinks {

// The first-person player of the level (tagged "FirstPersonPlayer"); none outside a level.
Platform::GameObject* FindPlayer();

// Plays a named effect through the level's sound helper; nothing when the level has none.
void PlaySfx(std::string_view name);

}  // namespace LevelLinks
