/*
 * Registers the sandbox records by field name, with short notes on units and formats.
 */
#include "framework/settings/sandbox_data.h"

#include "platform/reflect/type_builder.h"

namespace MirelGames::Briskwork::Controllers {

// Task is the element type of SandboxData::TaskData, so these two names describe one entry of that
// list.
void Task::Reflect(::Platform::TypeBuilder<Task>& type) {
  type.Field("TaskObject", &Task::TaskObject).Field("TaskBrief", &Task::TaskBrief);
}

// The 4 in the GameplayMinutes note repeats the header's default of 4.0f by hand; change both
// together.
void SandboxData::Reflect(::Platform::TypeBuilder<SandboxData>& type) {
  type.Field("TaskSequence", &SandboxData::TaskSequence)
      .Field("TaskData", &SandboxData::TaskData)
      .Field("GameplayMinutes", &SandboxData::GameplayMinutes, "real minutes per day; 4")
      .Field("GameTime", &SandboxData::GameTime, "hh:mm")
      .Field("Sun", &SandboxData::Sun, "not read by the framework")
      .Field("PrimaryPlayer", &SandboxData::PrimaryPlayer)
      .Field("totalGameSeconds", &SandboxData::totalGameSeconds)
      .Field("secondsPerSecond", &SandboxData::secondsPerSecond)
      .Field("seconds", &SandboxData::seconds)
      .Field("minutes", &SandboxData::minutes)
      .Field("hours", &SandboxData::hours)
      .Field("days", &SandboxData::days)
      .Field("months", &SandboxData::months)
      .Field("years", &SandboxData::years);
}

}  // namespace MirelGames::Briskwork::Controllers
