#pragma once
// The loading scene: loads GameManager.NextSceneToLoad in the background with activation held
// back, shows a bar (or a spinning icon) while it runs, and hands the finished load to the fade
// loader DelayTime seconds after the bar is full.

#include <array>
#include <cstdint>
#include <memory>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/reflect/enum_traits.h"

namespace Platform {
class AsyncOperation;
class Image;
}  // namespace Platform

namespace MirelGames::Briskwork::Controllers {

class Brisk_LoadingScreen : public Platform::Component {
  COMPONENT(Brisk_LoadingScreen, Platform::Component)

 public:
  enum class LoadingTypes : std::int32_t { Bar = 0, Icon = 1 };

  float DelayTime = 3.0f;  // seconds of game time between a full bar and the scene change
  LoadingTypes LoadingType = LoadingTypes::Bar;
  Platform::Ref<Platform::GameObject> LoadingBar;
  Platform::Ref<Platform::Image> LoadingBarFill;  // fill 0..1
  Platform::Ref<Platform::GameObject> LoadingIcon;
  std::shared_ptr<Platform::AsyncOperation> Async;  // the held-back load; run time only
  bool LevelLoadComplete = false;
  float progress = -1.0f;  // the smoothed load progress

  // Bar or icon on, the fill at 0.
  void InitializeController();
  // The MREC and the banner.
  void InitializeAds();
  void StartLevelLoad();
  Platform::Routine ActivateLevel();

  // The bar's fill, kept even when there is no bar image (the icon type).
  float fill() const { return fill_; }

 protected:
  void Start() override;
  void Update() override;

 private:
  void SetFill(float value);

  float fill_ = 0.0f;
};

}  // namespace MirelGames::Briskwork::Controllers

namespace Platform {
template <>
struct EnumTraits<MirelGames::Briskwork::Controllers::Brisk_LoadingScreen::LoadingTypes> {
  using E = MirelGames::Briskwork::Controllers::Brisk_LoadingScreen::LoadingTypes;
  static constexpr std::array entries{EnumEntry<E>{E::Bar, "Bar"}, EnumEntry<E>{E::Icon, "Icon"}};
};
}  // namespace Platform
