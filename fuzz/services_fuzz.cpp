// The services script given to `thief --services`; every value of a section it takes is then
// read the ways the simulated services read them.

#include <cstddef>
#include <cstdint>

#include "fuzz_folder.h"
#include "platform/services/script_section.h"
#include "platform/services/service_profile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Fuzz::FuzzFolder& folder = Fuzz::FuzzFolder::Get();
  const std::filesystem::path file = folder.root() / "services.json";
  Fuzz::WriteInput(file, data, size);
  const auto engine = folder.MakeEngine();
  Platform::ServiceProfile& profile = engine->System<Platform::ServiceProfile>();
  if (!profile.LoadFile(file).ok()) return 0;
  for (const char* service : {"admob", "consent", "tracking", "analytics"}) {
    const nlohmann::json& section = profile.Section(service);
    const Platform::ScriptSection script(service, section);
    for (const auto& [key, value] : section.items()) {
      (void)script.Has(key);
      (void)script.Bool(key, false);
      (void)script.Seconds(key, 1.0);
      (void)script.Amount(key, 1.0);
      (void)script.String(key, "");
      (void)script.Choice(key, "a", {"a", "b"});
    }
  }
  return 0;
}
