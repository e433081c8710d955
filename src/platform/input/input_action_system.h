#pragma once
// Updates the enabled input actions once a frame, in the input phase. It makes UiInput and
// DesktopTouchInput before itself, so the touches and the desktop keys of this frame have
// reached the on-screen controls when the actions read them (make the Renderer before any of
// them). The keyboard and mouse are the ones DesktopTouchInput reads.

#include <vector>

#include "platform/core/engine.h"

namespace Platform {

class InputAction;

class InputActionSystem final : public EngineSystem {
 public:
  explicit InputActionSystem(Engine& engine);
  ~InputActionSystem() override;
  InputActionSystem(const InputActionSystem&) = delete;
  InputActionSystem& operator=(const InputActionSystem&) = delete;

  void Add(InputAction& action);
  void Remove(InputAction& action);

  void OnInput() override;

 private:
  Engine& engine_;
  std::vector<InputAction*> actions_;  // not owned: each removes itself when disabled or gone
};

}  // namespace Platform
