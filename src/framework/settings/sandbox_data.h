#pragma once
// The level designer's records for the open sandbox mode.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/settings/level_data.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/reflect/enum_traits.h"
#include "platform/reflect/type_info.h"

namespace MirelGames::Briskwork::Controllers {

// Sandbox tasks follow in order or are drawn at random.
enum class Sequences : std::int32_t { Sequential = 0, Random = 1 };

struct Task {
  RECORD(Task)
  ::Platform::Ref<::Platform::GameObject> TaskObject;  // switched on while the task is active
  std::string TaskBrief;
};

struct SandboxData {
  RECORD(SandboxData)
  Sequences TaskSequence = Sequences::Sequential;
  std::vector<Task> TaskData;
  float GameplayMinutes = 4.0f;                // real minutes per in-game day
  std::string GameTime;                        // in-game clock, "hh:mm"
  ::Platform::Ref<::Platform::Transform> Sun;  // not read by the framework
  PlayerSpawn PrimaryPlayer;
  // The in-game clock; hidden from the designer.
  double totalGameSeconds = 0.0;
  double secondsPerSecond = 0.0;
  double seconds = 0.0;
  double minutes = 0.0;
  double hours = 0.0;
  double days = 0.0;
  double months = 0.0;
  double years = 0.0;
};

}  // namespace MirelGames::Briskwork::Controllers

namespace Platform {
template <>
struct EnumTraits<MirelGames::Briskwork::Controllers::Sequences> {
  using E = MirelGames::Briskwork::Controllers::Sequences;
  static constexpr std::array entries{EnumEntry<E>{E::Sequential, "Sequential"},
                                      EnumEntry<E>{E::Random, "Random"}};
};
}  // namespace Platform
