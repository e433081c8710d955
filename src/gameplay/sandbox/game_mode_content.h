#pragma once
// Shows `content` only while the game is played in `mode`: the sandbox's town shares the
// gameplay scene with the levels and must not stand in their way. Decided once, as the scene
// loads, from the mode the leaving screen chose.

#include "framework/settings/generic_enums.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

class GameModeContent : public Platform::Component {
  COMPONENT(GameModeContent, Platform::Component)

 public:
  // ---- Fields, in the order of the scene data ----
  MirelGames::Briskwork::Generic::GameMode mode =
      MirelGames::Briskwork::Generic::GameMode::SandboxMode;
  Platform::Ref<Platform::GameObject> content;

 protected:
  void Awake() override;
};
