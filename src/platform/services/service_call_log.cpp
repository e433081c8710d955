/*
 * Keeps service calls in memory in the order they were made, with secret values replaced before
 * they are stored, and finds them again by service and operation.
 */
#include "platform/services/service_call_log.h"

namespace Platform {

std::string ServiceCall::Arg(std::string_view key) const {
  for (const auto& [name, value] : args) {
    // The first match wins if a name occurs twice.
    if (name == key) return value;
  }
  // An argument recorded with an empty value looks the same as a missing one.
  return {};
}

void ServiceCallLog::Record(std::string_view service, std::string_view name,
                            std::vector<ServiceArg> args) {
  ServiceCall call{std::string(service), std::string(name), {}};
  call.args.reserve(args.size());
  for (ServiceArg& arg : args) {
    call.args.emplace_back(std::move(arg.key),
                           arg.secret ? std::string(kRedacted) : std::move(arg.value));
  }
  calls_.push_back(std::move(call));
}

// Returns copies, so the result stays valid after Clear. An empty name matches every operation of
// the service.
std::vector<ServiceCall> ServiceCallLog::CallsTo(std::string_view service,
                                                 std::string_view name) const {
  std::vector<ServiceCall> found;
  for (const ServiceCall& call : calls_) {
    if (call.service == service && (name.empty() || call.name == name)) found.push_back(call);
  }
  return found;
}

}  // namespace Platform
