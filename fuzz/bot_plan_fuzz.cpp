// A bot plan file as `thief --bot` reads it; a plan that is taken must describe each step and
// take a level number.

#include <cstddef>
#include <cstdint>

#include "bot/bot_plan.h"
#include "fuzz_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path file = Fuzz::FuzzFolder::Get().assets() / "Plans" / "Level1.json";
  Fuzz::WriteInput(file, data, size);
  Platform::Result<Bot::BotPlan> plan = Bot::LoadBotPlan(file);
  if (!plan.ok()) return 0;
  Bot::FillInLevel(*plan, 10);
  for (const Bot::BotStep& step : plan->steps) (void)step.Describe();
  return 0;
}
