#pragma once
// A clean process for each consent or analytics test: a fresh engine on a simulated clock with
// its own data folder (so the preference store starts empty, and a second engine on the same
// folder is the app's next start), an empty services script, the shared identity and the
// mediation library's static events put back afterwards, and the log captured.

#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "../../shared/shared_state.h"
#include "mediation/consent/tg_app_tracking.h"
#include "mediation/consent/tg_inmobi_choice.h"
#include "mediation/consent/tg_privacy_consent.h"
#include "platform/core/clock.h"
#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/services/service_call_log.h"
#include "platform/services/service_profile.h"
#include "shared/shared_utils.h"

namespace MediationTesting {

// A readable test name from a case's words: "form closed without an answer" ->
// "FormClosedWithoutAnAnswer".
inline std::string ParamName(std::string_view words) {
  std::string name;
  bool upper = true;
  for (const char c : words) {
    if (std::isalnum(static_cast<unsigned char>(c)) == 0) {
      upper = true;
      continue;
    }
    name.push_back(upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c);
    upper = false;
  }
  return name.empty() ? std::string("Case") : name;
}

class MediationServicesTest : public ::testing::Test {
 protected:
  static constexpr double kStep = 1.0 / 20.0;

  MediationServicesTest() {
    ClearStaticEvents();
    MirelGames::Shared::SharedUtils::EnableLogs = true;
    std::filesystem::create_directories(root_ / "data");
    StartEngine();
  }
  ~MediationServicesTest() override {
    engine_.reset();
    ClearStaticEvents();
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  // Ends the running engine (its preferences are written) and starts the next one on the same
  // data folder.
  void StartEngine() {
    engine_.reset();
    ClearStaticEvents();
    Platform::EngineSettings settings;
    settings.clock = std::make_unique<Platform::SimulatedClock>(kStep);
    settings.dataFolder = root_ / "data";
    engine_ = std::make_unique<Platform::Engine>(std::move(settings));
  }

  Platform::Engine& engine() { return *engine_; }
  Platform::Preferences& prefs() { return engine_->preferences(); }
  void SetScript(nlohmann::json script) {
    engine().System<Platform::ServiceProfile>().Set(std::move(script));
  }
  Platform::ServiceCallLog& calls() { return engine().System<Platform::ServiceCallLog>(); }
  void Simulate(double seconds) { engine_->Simulate(seconds); }
  void Step(int frames = 1) { engine_->RunFrames(frames); }

  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    for (const Platform::LogLine& line : log_.Lines()) lines.push_back(line.text);
    return lines;
  }
  int Count(std::string_view text) const {
    int n = 0;
    for (const Platform::LogLine& line : log_.Lines()) n += line.text == text ? 1 : 0;
    return n;
  }
  bool AnyLineContains(std::string_view text) const {
    for (const Platform::LogLine& line : log_.Lines()) {
      if (line.text.find(text) != std::string::npos) return true;
    }
    return false;
  }
  Platform::LogLevel LevelOf(std::string_view text) const {
    for (const Platform::LogLine& line : log_.Lines()) {
      if (line.text == text) return line.level;
    }
    ADD_FAILURE() << "not logged: " << text;
    return Platform::LogLevel::Info;
  }

  Platform::MemorySink log_;

 private:
  static void ClearStaticEvents() {
    TG_PrivacyConsent::OnInitialized.Clear();
    TG_InMobiChoice::OnInitialized.Clear();
    TG_AppTracking::OnAuthorizationRequestCompleted.Clear();
  }
  static std::filesystem::path MakeRoot() {
    std::random_device device;
    return std::filesystem::temp_directory_path() /
           ("mediation_tests." + std::to_string(::getpid()) + "." + std::to_string(device()));
  }

  MirelGames::Shared::Testing::ScopedSharedState shared_;
  Platform::ScopedLogSink sinkScope_{log_};
  std::filesystem::path root_ = MakeRoot();
  std::unique_ptr<Platform::Engine> engine_;
};

}  // namespace MediationTesting
