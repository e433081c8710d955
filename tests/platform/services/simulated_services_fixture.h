#pragma once
// A fresh engine on a simulated clock with its own data folder (so the preference store starts
// empty and can be reopened by a second engine), the services script and call record, and the
// log captured. The mediation library's service tests build on it too.

#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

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
    StopEngine();
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  // Ends the running engine (its preferences are written) and starts a new one on the same
  // data folder: the next start of the app.
  void StartEngine() {
    StopEngine();
    EngineSettings settings;
    auto clock = std::make_unique<SimulatedClock>(kStep);
    clock_ = clock.get();
    settings.clock = std::move(clock);
    settings.dataFolder = root_ / "data";
    settings.assetsFolder = assetsFolder_;
    engine_ = std::make_unique<Engine>(std::move(settings));
  }
  // A fixture that puts shared state back must end the engine first, while that state holds.
  void StopEngine() {
    engine_.reset();
    clock_ = nullptr;
  }

  // The next StartEngine reads design assets (a catalogue, templates) from this folder.
  void UseAssets(std::filesystem::path folder) { assetsFolder_ = std::move(folder); }

  Engine& engine() { return *engine_; }
  Preferences& prefs() { return engine_->preferences(); }
  void SetScript(nlohmann::json script) {
    engine().System<ServiceProfile>().Set(std::move(script));
  }
  ServiceCallLog& calls() { return engine().System<ServiceCallLog>(); }
  void Simulate(double seconds) { engine_->Simulate(seconds); }
  void Step(int frames = 1) { engine_->RunFrames(frames); }
  // A larger step passes long waits (an hour) in few frames.
  void SetClockStep(double seconds) { clock_->SetStep(seconds); }

  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    for (const LogLine& line : log_.Lines()) lines.push_back(line.text);
    return lines;
  }
  int Count(std::string_view text) const {
    int n = 0;
    for (const LogLine& line : log_.Lines()) n += line.text == text ? 1 : 0;
    return n;
  }
  bool Logged(std::string_view text) const { return Count(text) > 0; }
  bool AnyLineContains(std::string_view text) const {
    for (const LogLine& line : log_.Lines()) {
      if (line.text.find(text) != std::string::npos) return true;
    }
    return false;
  }
  LogLevel LevelOf(std::string_view text) const {
    for (const LogLine& line : log_.Lines()) {
      if (line.text == text) return line.level;
    }
    ADD_FAILURE() << "not logged: " << text;
    return LogLevel::Info;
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
  std::filesystem::path assetsFolder_;
  SimulatedClock* clock_ = nullptr;  // owned by the engine
  std::unique_ptr<Engine> engine_;
};

}  // namespace Platform::Testing
