#pragma once
// Every call the game made into a simulated outside service, oldest first, for assertions in
// tests and for a person reading the log of a demo run. Values marked secret (keys,
// signatures) are stored as "<redacted>", so no recorded call or log line carries them.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/engine.h"

namespace Platform {

struct ServiceCall {
  std::string service;  // "admob", "consent", "tracking", "analytics", "notifications"
  std::string name;     // the SDK operation, e.g. "LoadInterstitial"
  std::vector<std::pair<std::string, std::string>> args;

  // The value of the named argument; empty when the call has none.
  std::string Arg(std::string_view key) const;
};

struct ServiceArg {
  std::string key;
  std::string value;
  bool secret = false;
};

class ServiceCallLog final : public EngineSystem {
 public:
  static constexpr std::string_view kRedacted = "<redacted>";

  explicit ServiceCallLog(Engine&) {}

  void Record(std::string_view service, std::string_view name, std::vector<ServiceArg> args = {});

  const std::vector<ServiceCall>& Calls() const { return calls_; }
  // The calls to one service, or to one of its operations.
  std::vector<ServiceCall> CallsTo(std::string_view service, std::string_view name = {}) const;
  void Clear() { calls_.clear(); }

 private:
  std::vector<ServiceCall> calls_;
};

}  // namespace Platform
