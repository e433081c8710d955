#pragma once
// The platform's share sheet: offers a text and an address to the person's other apps, and
// tells the game afterwards whether they shared it.
//
// On the desktop and in headless runs no sheet appears: each request is logged as
// "Opening share sheet: <address>" and kept in a process-wide record, and the scripted result
// (Unknown unless a test or profile sets another) is reported the way the real sheet reports:
// later, on the main thread, at the start of the running engine's next frame.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// Unknown: the system cannot tell (Android's chooser never says what was picked).
enum class ShareResult { Shared, Cancelled, Unknown };

struct SharedContent {
  std::string text;
  std::string address;

  bool operator==(const SharedContent&) const = default;
};

class ShareSheet {
 public:
  // `onResult` never runs inside this call, and not at all when no engine runs. The caller may
  // be gone by the time it runs: capture Refs, not raw pointers to scene objects.
  static void Share(std::string_view text, std::string_view address,
                    std::function<void(ShareResult)> onResult);

  // What the simulated person does with the sheets from now on.
  static void SetScriptedResult(ShareResult result);

  // Every request made in this process, oldest first.
  static const std::vector<SharedContent>& SharedContents();
  // Forgets the requests and puts the scripted result back to Unknown.
  static void Reset();
};

}  // namespace Platform
