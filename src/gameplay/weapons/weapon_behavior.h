#pragma once
// Takes the iron rod in hand or puts it away, and shows the matching controls: the weapon, its
// attack button and the health bar go with it; the take/put-away button shows its "in hand"
// look (child 0) or its "away" look (child 1). The rod goes in hand only once it has been found
// (`Game_Manager.IsIronRoadSelected`).

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/reflect/type_info.h"

class WeaponBehavior : public Platform::Component {
  COMPONENT(WeaponBehavior, Platform::Component)

 public:
  struct WeaponItems {
    RECORD(WeaponItems)
    Platform::Ref<Platform::GameObject> weaponObject;  // the rod in the player's hand
    Platform::Ref<Platform::GameObject> weaponButton;  // the attack button
    Platform::Ref<Platform::GameObject> playerHealthBarParent;
    Platform::Ref<Platform::GameObject> weaponActivatorBtn;  // 0: in-hand look, 1: away look
  };

  // ---- Fields, in the order of the scene data ----
  WeaponItems weaponItems;
  bool activeHandWeapon = false;
  bool isweaponSelected = false;

  void SelectWeaponOnClick();
  void ToggleWeapon();
  void HandleWeaponActivatorBtn(bool activeWeapon);

 protected:
  void Start() override;
};
