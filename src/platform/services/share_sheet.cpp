#include "platform/services/share_sheet.h"

#include <utility>

#include "platform/core/engine.h"
#include "platform/log/log.h"

namespace Platform {

namespace {

struct ShareState {
  std::vector<SharedContent> contents;
  ShareResult scripted = ShareResult::Unknown;
};

ShareState& State() {
  static ShareState state;
  return state;
}

// Hands the results to the game in the input phase, as a system callback arriving between
// frames would.
class ShareResultDelivery final : public EngineSystem {
 public:
  explicit ShareResultDelivery(Engine& /*engine*/) {}

  void Queue(std::function<void(ShareResult)> callback, ShareResult result) {
    pending_.emplace_back(std::move(callback), result);
  }

  void OnInput() override {
    // A callback may share again: that result belongs to a later frame.
    auto due = std::exchange(pending_, {});
    for (auto& [callback, result] : due) {
      if (callback) callback(result);
    }
  }

 private:
  std::vector<std::pair<std::function<void(ShareResult)>, ShareResult>> pending_;
};

}  // namespace

void ShareSheet::Share(std::string_view text, std::string_view address,
                       std::function<void(ShareResult)> onResult) {
  State().contents.push_back({std::string(text), std::string(address)});
  LogInfo("Opening share sheet: " + std::string(address));
  if (!Engine::HasCurrent()) {
    LogWarning("ShareSheet: no engine runs, so the result is not reported");
    return;
  }
  Engine::Current().System<ShareResultDelivery>().Queue(std::move(onResult), State().scripted);
}

void ShareSheet::SetScriptedResult(ShareResult result) {
  State().scripted = result;
}

const std::vector<SharedContent>& ShareSheet::SharedContents() {
  return State().contents;
}

void ShareSheet::Reset() {
  State() = ShareState{};
}

}  // namespace Platform
