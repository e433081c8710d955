// The tooling's sync record "ProjectMeta.asset" beside the assets folder, read through the
// questions the game asks of it.

#include <cstddef>
#include <cstdint>

#include "fuzz_folder.h"
#include "shared/project_records.h"
#include "shared/shared_utils.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using MirelGames::Shared::SharedUtils;
  const Fuzz::FuzzFolder& folder = Fuzz::FuzzFolder::Get();
  const auto engine = folder.MakeEngine();
  Fuzz::WriteInput(SharedUtils::GetSavePath(), data, size);
  (void)SharedUtils::GetMeta();
  (void)SharedUtils::IsSynced(SharedUtils::SyncTypes::Project, "Google", false);
  (void)SharedUtils::IsSynced(SharedUtils::SyncTypes::Interstitial, "Apple", true);
  return 0;
}
