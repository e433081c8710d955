#pragma once
// The platform's in-app review prompt (the store's own rating sheet). The system decides
// whether it appears; the game is never told what the person did.
//
// On the desktop and in headless runs nothing appears: each request is logged as
// "Requesting in-app review" and counted, so tests and demos can see it.

namespace Platform {

class ReviewPrompt {
 public:
  static void RequestReview();

  // Requests made in this process.
  static int RequestCount();
  static void ClearRequests();
};

}  // namespace Platform
