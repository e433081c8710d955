#pragma once
// The mission scene's box of small operations that its event lists call: the flash fade, the
// code hint panel, the level's temporary objects, layers, positions, toggles and the volume
// sliders. It also holds the player object and the level sound helper the other gameplay
// components reach through `Ins`.
//
// Scene singleton: `Ins` is the first one created and is cleared when it goes.

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/ui/slider.h"

class DoorController;
class LockDialSequence;
class SoundManagerHelper;

class GmHelper : public Platform::Component {
  COMPONENT(GmHelper, Platform::Component)

 public:
  static inline Platform::Ref<GmHelper> Ins;

  // ---- Fields, in the order of the scene data ----
  Platform::Ref<Platform::GameObject> fadePanel;  // carries a full-screen image
  Platform::Ref<Platform::Slider> musicSlider;    // optional
  Platform::Ref<Platform::Slider> sfxSlider;      // optional
  Platform::Ref<Platform::GameObject> playerCar;
  Platform::Ref<Platform::GameObject> fpsController;  // the first-person player
  Platform::Ref<SoundManagerHelper> soundManagerHelper;
  Platform::Ref<Platform::GameObject> codePanelLvl1;  // child 0 holds the text at its child 2
  std::vector<Platform::Ref<Platform::GameObject>> objectSpawned;  // the level's temporary objects

  // A short dark flash over the screen.
  void FadeUiPanel();
  void ObjectiveComplete();
  void EnableDisableCarInteractable(bool interacable);
  // Door states set directly, without animation or sound.
  void LockDoor(Platform::Ref<DoorController> door);
  void UnlockDoor(Platform::Ref<DoorController> door);
  void UnlockAndCloseDoor(Platform::Ref<DoorController> door);
  // Shows the dial lock's panel (two levels above the lock) unless the lock is already solved.
  void ActiveLockPad(Platform::Ref<LockDialSequence> lockSeq);
  // True: destroys the temporary objects and forgets them; false: hides them.
  void DeactiveTempObjects(bool isDestroy);
  void ActivateTempObjects(bool isDestroy);  // the argument is not used
  // Selects the weapon among the player's children ("WeaponBehavior"); nothing without one.
  void ActiveFpsWeapon();
  void DestroyGameONebvjct(Platform::Ref<Platform::GameObject> obj);
  void PlayObjectGenericAnim(Platform::Ref<Platform::GameObject> obj);
  void SetPlayerCarPosition(Platform::Ref<Platform::Transform> pos);
  // Copies the world position, then the world rotation.
  void SetRuntimePosition(Platform::GameObject* objToSetPos,
                          const Platform::Transform* posToTransform);
  // Both show a hidden object and hide a shown one.
  void ActivateObjects(Platform::Ref<Platform::GameObject> obj);
  void ShowObjectivePanel(Platform::Ref<Platform::GameObject> obj);
  // Swaps which of the first two children is shown.
  void ActiveAndDeactiveTorchBtn(Platform::Ref<Platform::GameObject> obj);
  // An unknown layer name is logged and the object left where it is.
  void AssignLayer(Platform::GameObject* obj, std::string_view layer);
  void ChangePlayerCarLayer(bool assignOrignalLayer);
  void AssignSportsCarInteracableLayer(Platform::Ref<Platform::GameObject> obj);
  // Shows the code found in the level on the code panel, popping it in.
  void FadeCodePanelLvl(std::string_view codeText);
  void SetMusicVolume(Platform::Ref<Platform::Slider> slider);
  void SetSfxolume(Platform::Ref<Platform::Slider> slider);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Platform::Routine Fade();
};
