#pragma once
// Puts the first-person player at the level's start point: on its first frame the player moves
// to this object's world position and its camera turns to this object's world rotation (a
// short scripted turn, after which free looking goes on from there).

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

class PlayerSpawner : public Platform::Component {
  COMPONENT(PlayerSpawner, Platform::Component)

 public:
  Platform::Ref<Platform::Transform> Player;  // the first-person player's transform

 protected:
  void Start() override;
};
