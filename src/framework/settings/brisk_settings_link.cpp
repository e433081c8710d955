/*
 * Adapts the settings record to the interface that the shared foundation calls. Most calls pass
 * straight through to static methods of BriskSettings. Placements are converted between two types
 * in both directions, and the remove-ads question goes to the save data instead.
 * InstallBriskSettingsLink() has to run before the link can be reached through
 * ProjectSettingsLink.
 */
#include "framework/settings/brisk_settings_link.h"

#include <utility>

#include "framework/save_system/save_data.h"
#include "framework/settings/brisk_settings.h"
#include "shared/project_settings_link.h"

namespace MirelGames::Briskwork::Settings {

namespace {

class BriskSettingsLink final : public Shared::ProjectSettingsLink {
 public:
  std::int32_t ProjectID() const override { return BriskSettings::GetProjectID(); }
  Shared::Platforms Platform() const override { return BriskSettings::GetPlatform(); }
  std::string Signature() const override { return BriskSettings::GetSignature(); }
  std::string AppVersion() const override { return BriskSettings::GetProjectInfo().Version; }
  void OverrideSharedData() override { BriskSettings::OverrideSharedData(); }
  void OverrideProjectSettings(bool enableTestAds, bool enableAdvertisements, bool enableCrossPromo,
                               bool enableLogs) override {
    BriskSettings::OverrideProjectSettings(enableTestAds, enableAdvertisements, enableCrossPromo,
                                           enableLogs);
  }
  void OverridePlacements(std::vector<Placement> placements) override {
    std::vector<BriskSettings::AdPlacements> converted;
    converted.reserve(placements.size());
    // Keeps the order of the list, which matters because the lookup by name returns the first
    // match.
    for (const Placement& p : placements) converted.emplace_back(p.use, p.name, p.network);
    BriskSettings::OverridePlacements(std::move(converted));
  }
  std::optional<Placement> PlacementByName(Shared::PlacementNames name) const override {
    const auto found = BriskSettings::GetPlacementByName(name);
    if (!found) return std::nullopt;
    return Placement{found->Use, found->PlacementName, found->PlacementNetwork};
  }
  bool IsAdvertisementsEnabled() const override { return BriskSettings::IsAdvertisementsEnabled(); }
  // No save record yet means nothing was bought.
  bool IsRemoveAdsPurchased() const override {
    return Controllers::SaveData::Instance && Controllers::SaveData::Instance->RemoveAds;
  }
};

}  // namespace

void InstallBriskSettingsLink() {
  // Install() receives a pointer, so the link has to outlive this call; being static, it does. A
  // repeated call passes the same address again.
  static BriskSettingsLink link;
  Shared::ProjectSettingsLink::Install(&link);
}

}  // namespace MirelGames::Briskwork::Settings
