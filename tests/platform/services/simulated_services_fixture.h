#pragma once
// A fresh engine on a simulated clock with its own data folder (so the preference store starts
// empty and can be reopened by a second engine), the services script and call record, and the
// log captured.

#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/core/clock.h"
#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/services/service_call_log.h"
#include "platform/services/service_profile.h"

namespace Platform::Testing {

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

class SimulatedServicesTest : public ::testing::Test {
 protected:
  static constexpr double kStep = 1.0 / 20.0;

  SimulatedServicesTest() {
    std::filesystem::create_directories(root_ / "data");
    StartEngine();
  }
  ~SimulatedServicesTest() override {
    engine_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  // Ends the running engine (its preferences are written) and starts a new one on the same
  // data folder: the next start of the app.
  void StartEngine() {
    engine_.reset();
    EngineSettings settings;
    settings.clock = std::make_unique<SimulatedClock>(kStep);
    settings.dataFolder = root_ / "data";
    engine_ = std::make_unique<Engine>(std::move(settings));
  }

  Engine& engine() { return *engine_; }
  void SetScript(nlohmann::json script) {
    engine().System<ServiceProfile>().Set(std::move(script));
  }
  ServiceCallLog& calls() { return engine().System<ServiceCallLog>(); }
  void Simulate(double seconds) { engine_->Simulate(seconds); }
  void Step(int frames = 1) { engine_->RunFrames(frames); }

  bool Logged(std::string_view text) const {
    for (const LogLine& line : log_.Lines()) {
      if (line.text == text) return true;
    }
    return false;
  }
  bool AnyLineContains(std::string_view text) const {
    for (const LogLine& line : log_.Lines()) {
      if (line.text.find(text) != std::string::npos) return true;
    }
    return false;
  }

  MemorySink log_;

 private:
  static std::filesystem::path MakeRoot() {
    std::random_device device;
    return std::filesystem::temp_directory_path() /
           ("services_tests." + std::to_string(::getpid()) + "." + std::to_string(device()));
  }

  ScopedLogSink sinkScope_{log_};
  std::filesystem::path root_ = MakeRoot();
  std::unique_ptr<Engine> engine_;
};

}  // namespace Platform::Testing
