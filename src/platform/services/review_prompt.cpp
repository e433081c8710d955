/*
 * Logs each review request and adds it to a process-wide count that starts at zero and can be
 * reset.
 */
#include "platform/services/review_prompt.h"

#include "platform/log/log.h"

namespace Platform {

namespace {
int& Requests() {
  static int count = 0;
  return count;
}
}  // namespace

void ReviewPrompt::RequestReview() {
  ++Requests();
  LogInfo("Requesting in-app review");
}

int ReviewPrompt::RequestCount() {
  return Requests();
}

void ReviewPrompt::ClearRequests() {
  Requests() = 0;
}

}  // namespace Platform
