/*
 * Switches a weapon and its on-screen controls between in hand and away by activating game
 * objects. Start hides the weapon and its attack button; SelectWeaponOnClick then flips
 * activeHandWeapon, applies the new state to the objects and the button look, and mirrors it to
 * the game manager. Object references that are not set are skipped.
 */
#include "gameplay/weapons/weapon_behavior.h"

#include "gameplay/mission/game_manager_level.h"
#include "platform/reflect/type_builder.h"

void WeaponBehavior::WeaponItems::Reflect(Platform::TypeBuilder<WeaponItems>& type) {
  type.Field("weaponObject", &WeaponItems::weaponObject, "the rod in hand")
      .Field("weaponButton", &WeaponItems::weaponButton, "the attack button")
      .Field("playerHealthBarParent", &WeaponItems::playerHealthBarParent)
      .Field("weaponActivatorBtn", &WeaponItems::weaponActivatorBtn,
             "child 0: in-hand look, child 1: away look");
}

void WeaponBehavior::Reflect(Platform::TypeBuilder<WeaponBehavior>& type) {
  type.Field("weaponItems", &WeaponBehavior::weaponItems)
      .Field("activeHandWeapon", &WeaponBehavior::activeHandWeapon)
      .Field("isweaponSelected", &WeaponBehavior::isweaponSelected)
      .Operation("SelectWeaponOnClick", &WeaponBehavior::SelectWeaponOnClick)
      .Operation("ToggleWeapon", &WeaponBehavior::ToggleWeapon)
      .Operation("HandleWeaponActivatorBtn", &WeaponBehavior::HandleWeaponActivatorBtn);
}

namespace {
void Show(const Platform::Ref<Platform::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}
}  // namespace

void WeaponBehavior::Start() {
  Show(weaponItems.weaponObject, false);
  Show(weaponItems.weaponButton, false);
  Show(weaponItems.playerHealthBarParent, true);
  HandleWeaponActivatorBtn(false);
}

// Keeps the two looks opposite: true turns child 0 on and child 1 off. The child count is tested
// for each, so a button with a single child still gets its in-hand look switched.
void WeaponBehavior::HandleWeaponActivatorBtn(bool activeWeapon) {
  Platform::GameObject* button = weaponItems.weaponActivatorBtn.Get();
  if (!button) return;
  Platform::Transform& looks = button->transform();
  if (looks.childCount() > 0) looks.GetChild(0)->gameObject().SetActive(activeWeapon);
  if (looks.childCount() > 1) looks.GetChild(1)->gameObject().SetActive(!activeWeapon);
}

// Putting the weapon away works even without a manager, while taking it needs one with
// IsIronRoadSelected set. A refused call returns before anything is written, so the flag, the
// objects and the manager keep their state.
void WeaponBehavior::SelectWeaponOnClick() {
  Game_Manager* manager = Game_Manager::instance.Get();
  bool inHand;
  if (activeHandWeapon) {
    inHand = false;
  } else if (manager && manager->IsIronRoadSelected) {
    inHand = true;
  } else {
    return;
  }
  activeHandWeapon = inHand;
  Show(weaponItems.weaponObject, inHand);
  Show(weaponItems.weaponButton, inHand);
  Show(weaponItems.playerHealthBarParent, inHand);
  HandleWeaponActivatorBtn(inHand);
  if (manager) manager->ISholdWeapon = inHand;
}

// Works from isweaponSelected, which is separate from the activeHandWeapon state of
// SelectWeaponOnClick.
void WeaponBehavior::ToggleWeapon() {
  isweaponSelected = !isweaponSelected;
  Show(weaponItems.weaponObject, isweaponSelected);
  const Game_Manager* manager = Game_Manager::instance.Get();
  Show(weaponItems.weaponButton, !(manager && manager->IsIronRoadSelected));
}
