// A reply body of the project server, read as each record the game asks the server for.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "shared/project_records.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace Shared = MirelGames::Shared;
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  (void)Shared::ReadProject(body);
  (void)Shared::ReadServerRecord<Shared::AdConfigsData>(body);
  (void)Shared::ReadServerRecord<Shared::ErrorResponse>(body);
  (void)Shared::ReadServerRecord<Shared::MessageResponse>(body);
  return 0;
}
