// A scene file as the scene manager reads and builds it, with every game type registered.

#include <cstddef>
#include <cstdint>

#include "fuzz_folder.h"
#include "game_types.h"
#include "platform/assets/scene_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Fuzz::RegisterGameTypes();
  const Fuzz::FuzzFolder& folder = Fuzz::FuzzFolder::Get();
  Fuzz::WriteInput(folder.assets() / "Scenes" / "Fuzz.json", data, size);
  const auto engine = folder.MakeEngine();
  Platform::SceneLoader loader(*engine, "Fuzz");
  loader.ReadAll();
  if (loader.failed()) return 0;
  Platform::Scene& scene = engine->CreateScene("Fuzz");
  engine->SetActiveScene(scene);
  loader.Build(scene);
  return 0;
}
