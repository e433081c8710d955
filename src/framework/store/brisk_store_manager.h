#pragma once
// The in-game store panel: virtual items (one in-game currency exchanged for another, paid from
// the save data after a confirmation) and real-money currency packs, one Brisk_StoreButton per
// entry built from the entry templates on first opening. It lives for the whole run.

#include <cstdint>
#include <string>
#include <vector>

#include "framework/settings/generic_enums.h"
#include "framework/store/store_records.h"
#include "platform/core/object.h"
#include "shared/singleton_persistent.h"

namespace Platform {
class GameObject;
class Text;
class Transform;
}  // namespace Platform

namespace MirelGames::Briskwork::Controllers {

class Brisk_StoreButton;

class Brisk_StoreManager : public SingletonPersistent<Brisk_StoreManager> {
  COMPONENT(Brisk_StoreManager, SingletonPersistent<Brisk_StoreManager>)

 public:
  bool isInitialized = false;
  std::vector<VirtualItem> VirtualItems;
  std::vector<CurrencyItem> CurrencyItems;
  std::string VirtualButtonPrefab;  // resource path of the entry template
  Platform::Ref<Platform::Transform> VirtualButtonContainer;
  std::string CurrencyButtonPrefab;
  Platform::Ref<Platform::Transform> CurrencyButtonContainer;
  Platform::Ref<Platform::GameObject> StorePanel;
  Platform::Ref<Platform::Text> Coins;
  Platform::Ref<Platform::Text> Gems;
  std::vector<Platform::Ref<Brisk_StoreButton>> VirtualButtons;
  std::vector<Platform::Ref<Brisk_StoreButton>> CurrencyButtons;
  std::int32_t tempID = -1;
  std::string tempIdentifer;
  Generic::CurrencyTypes tempCurrency = Generic::CurrencyTypes::Coins;

  void OpenStore(bool StopTime);
  void CloseStore();
  void Initialize();
  void UpdateCurrency();
  void QueuePurchaseVirtualItem(std::int32_t id);
  void PurchaseVirtualItem();

 protected:
  void Awake() override;

 private:
  // The entry built from the template under the container; none when the template is missing.
  Brisk_StoreButton* CreateEntry(const std::string& prefab,
                                 const Platform::Ref<Platform::Transform>& container,
                                 std::size_t index);
  void ShowDismissPrompt(std::string_view title, std::string_view message);
};

}  // namespace MirelGames::Briskwork::Controllers
