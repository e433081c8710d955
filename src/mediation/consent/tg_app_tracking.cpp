/*
 * Asks for permission to track on Apple builds, or just reads the current status, and turns either
 * answer into a log line, a stored preference and a notification. Both paths end in
 * AuthorizationTrackingReceived, directly for a read and through a callback for a request.
 */
#include "mediation/consent/tg_app_tracking.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/reflect/type_builder.h"
#include "platform/services/tracking_authorization.h"
#include "shared/shared_utils.h"

namespace {

using MirelGames::Shared::SharedUtils;

void Log(std::string_view message) {
  SharedUtils::Log(message, SharedUtils::MessageSource::TG, SharedUtils::MessageTypes::Info);
}

bool AsksForTracking() {
  return SharedUtils::Platform == MirelGames::Shared::Platforms::Apple;
}

// Written at once, so it survives a crash; a store that cannot be written is reported.
void SavePreferences(Platform::Preferences& prefs) {
  if (const Platform::Status saved = prefs.Save(); !saved.ok()) {
    SharedUtils::Log(saved.error(), SharedUtils::MessageSource::TG,
                     SharedUtils::MessageTypes::Warning);
  }
}

}  // namespace

void TG_AppTracking::Reflect(Platform::TypeBuilder<TG_AppTracking>& type) {
  type.Operation("Initialize", &TG_AppTracking::Initialize);
}

void TG_AppTracking::Initialize() {
  if (AsksForTracking()) GetAuthorization(true);
}

void TG_AppTracking::GetAuthorization(bool popup) {
  // Checked again although Initialize has checked it, because GetAuthorization can also be called
  // directly.
  if (!AsksForTracking()) return;
  Platform::TrackingAuthorization& tracking =
      gameObject().engine().System<Platform::TrackingAuthorization>();
  if (!popup) {
    // A plain read is answered before GetAuthorization returns, whereas a request is answered
    // whenever its callback runs.
    AuthorizationTrackingReceived(static_cast<std::int32_t>(tracking.Status()));
    return;
  }
  // The answer may come after this component has been destroyed; the reference then yields null
  // and the answer is dropped instead of reaching a dead object.
  Platform::Ref<TG_AppTracking> self(this);
  tracking.RequestAuthorization([self](Platform::TrackingAuthorizationStatus status) {
    if (TG_AppTracking* alive = self.Get()) {
      alive->AuthorizationTrackingReceived(static_cast<std::int32_t>(status));
    }
  });
}

void TG_AppTracking::AuthorizationTrackingReceived(std::int32_t status) {
  const char* message = nullptr;
  switch (status) {
    case 0:
      message = "AppTracking not determined";
      break;
    case 1:
      message = "AppTracking already initialized";
      break;
    case 2:
      message = "AppTracking denied";
      break;
    case 3:
      message = "AppTracking restricted";
      break;
    default:
      return;  // not a status: nothing changes
  }
  Log(message);
  Platform::Preferences& prefs = gameObject().engine().preferences();
  // Stored before listeners are told, so a listener that reads the preference finds the new
  // status.
  prefs.SetInt(kAppTrackingKey, status);
  SavePreferences(prefs);
  // An authorised status is only recorded: nothing waits for it.
  if (status != 1) OnAuthorizationRequestCompleted.Invoke(status);
}
