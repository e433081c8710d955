// The settings assets as the framework and the mediation library load them on first use: the
// same bytes as "BriskSettings" and as "TGSettings".

#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/settings/brisk_settings.h"
#include "fuzz_folder.h"
#include "mediation/settings/tg_settings.h"
#include "platform/assets/resources.h"

namespace {

std::filesystem::path AssetFile(std::string_view resourcePath) {
  return Platform::Resources::Root() / (std::string(resourcePath) + ".json");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto engine = Fuzz::FuzzFolder::Get().MakeEngine();
  Fuzz::WriteInput(AssetFile(BriskSettings::ResourcePath), data, size);
  Fuzz::WriteInput(AssetFile(TGSettings::ResourcePath), data, size);

  BriskSettings::ResetInstance();
  (void)BriskSettings::GetProjectID();
  BriskSettings::ResetInstance();

  TGSettings::SetInstance(nullptr);
  if (TGSettings::Instance()) {
    // The values read at start from the platform's configuration.
    (void)TGSettings::GetMediationKey();
    (void)TGSettings::GetAdmobAppId();
    (void)TGSettings::GetAdmobAdUnits();
    TGSettings::SetNetworkPriority();
    TGSettings::SetBannerValues();
    TGSettings::SetTimerValue();
    (void)TGSettings::GetMediationNetworkPriorityIndex();
  }
  TGSettings::SetInstance(nullptr);
  return 0;
}
