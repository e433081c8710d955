// An animator controller asset as an Animator loads it, then played: every parameter set once
// and time advanced in small and large steps.

#include <cstddef>
#include <cstdint>

#include "fuzz_folder.h"
#include "game_types.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Fuzz::RegisterGameTypes();
  const Fuzz::FuzzFolder& folder = Fuzz::FuzzFolder::Get();
  // The folder and file name must match the "Animators/Fuzz" that Load is given below, or the
  // input would never be read.
  Fuzz::WriteInput(folder.assets() / "Resources" / "Animators" / "Fuzz.json", data, size);
  const auto engine = folder.MakeEngine();
  auto controller = Platform::AnimatorController::Load("Animators/Fuzz");
  // A refused asset is a normal result, not a failure.
  if (!controller) return 0;

  Platform::Animator& animator = engine->CreateObject("Fuzz").AddComponent<Platform::Animator>();
  animator.SetController(controller);
  // Names and types come from the input itself, so each setter is called with a parameter the
  // controller declares.
  for (const Platform::AnimatorParameter& parameter : controller->parameters) {
    switch (parameter.type) {
      case Platform::AnimatorParameterType::Float:
        animator.SetFloat(parameter.name, 0.5f);
        break;
      case Platform::AnimatorParameterType::Int:
        animator.SetInteger(parameter.name, 1);
        break;
      case Platform::AnimatorParameterType::Bool:
        animator.SetBool(parameter.name, true);
        break;
      case Platform::AnimatorParameterType::Trigger:
        animator.SetTrigger(parameter.name);
        break;
    }
  }
  // Eight steps of 0.125 s make exactly one second. The single 1000 s step after them covers a
  // very long time in one call.
  for (int step = 0; step < 8; ++step) animator.Advance(0.125f);
  animator.Advance(1000.0f);
  return 0;
}
