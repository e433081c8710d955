/*
 * Opens the rating or feedback panel of one shared dialog, making the dialog on first use. Both
 * popups try the dialog's Instance first and otherwise go through MakeDialog, which picks the
 * template by orientation. The orientation therefore counts only at creation: an existing dialog
 * is reused as it is. The class also opens the store page and supplies the random user id the
 * dialog asks for in Init.
 */
#include "framework/rate/rate_system.h"

#include <memory>

#include "framework/rate/brisk_rate_dialog.h"
#include "framework/settings/brisk_settings.h"
#include "platform/assets/prefab.h"
#include "platform/assets/resources.h"
#include "platform/core/engine.h"
#include "platform/crypto/crypto.h"
#include "platform/reflect/enum_traits.h"
#include "platform/services/url_opener.h"
#include "shared/shared_utils.h"

namespace MirelGames::Briskwork::Controllers {

using Shared::SharedUtils;

namespace {

// The dialog, made from its template when there is none yet; none (after the error naming the
// path) when the template is missing or is not a rate dialog.
Brisk_RateDialog* MakeDialog(std::string_view what) {
  const std::string path = RateSystem::DialogPath();
  const std::shared_ptr<const Platform::Prefab> prefab = Platform::Resources::LoadPrefab(path);
  if (prefab) {
    Platform::GameObject& object = Platform::Instantiate(*prefab);
    Brisk_RateDialog* dialog = Brisk_RateDialog::Instance.Get();
    // The template counts as a rate dialog only if Instance now points to the object just made;
    // otherwise the object is destroyed, and the same error is logged as for a missing template.
    if (dialog && &dialog->gameObject() == &object) {
      // Init comes before the caller opens a panel, since it also hides both panels.
      dialog->Init();
      return dialog;
    }
    object.engine().Destroy(object);
  }
  SharedUtils::Log(std::string(what) + " Dialogue prefab not found at path: " + path,
                   SharedUtils::MessageSource::BRISK, SharedUtils::MessageTypes::Error);
  return nullptr;
}

}  // namespace

std::string RateSystem::DialogPath() {
  std::string path(DialogResourcePath);
  // The placeholder has to be present in DialogResourcePath: without it find returns npos and
  // replace throws.
  path.replace(path.find("{0}"), 3, Platform::EnumName(SharedUtils::GameOrientation));
  return path;
}

void RateSystem::ShowRatePopup() {
  if (Brisk_RateDialog* dialog = Brisk_RateDialog::Instance.Get()) {
    dialog->ShowRateDialog();
    return;
  }
  Brisk_RateDialog* dialog = MakeDialog("Rate");
  if (!dialog) return;
  dialog->ShowRateDialog();
  // Clear drops every handler added before this point, leaving the native popup as the only one.
  OnGoodRating.Clear();
  OnGoodRating.Add([] { ShowNativeRatePopup(); });
  SharedUtils::ShowMessage_Brisk("Rate Dialogue Loaded");
}

void RateSystem::ShowFeedbackPopup() {
  if (Brisk_RateDialog* dialog = Brisk_RateDialog::Instance.Get()) {
    dialog->ShowFeedbackDialog(true);
    return;
  }
  Brisk_RateDialog* dialog = MakeDialog("Feedback");
  if (!dialog) return;
  dialog->ShowFeedbackDialog(true);
  SharedUtils::ShowMessage_Brisk("Feedback Dialogue Loaded");
}

void RateSystem::ShowNativeRatePopup() {
  const std::string address = BriskSettings::GetRateUsURL();
  // Without a configured address the call does nothing.
  if (!address.empty()) Platform::UrlOpener::Open(address);
}

std::string RateSystem::GenerateRandomUserId() {
  const auto bytes = Platform::SecureRandomBytes(32);
  if (!bytes.ok()) {
    SharedUtils::Log("No user id: the random source failed: " + bytes.error(),
                     SharedUtils::MessageSource::BRISK, SharedUtils::MessageTypes::Error);
    return {};
  }
  std::string id;
  // Each byte picks one of the 62 characters by remainder: 62 wraps to index 0, "A", and 100 gives
  // index 38, "m".
  for (const std::uint8_t byte : *bytes) id += chars[byte % chars.size()];
  return id;
}

}  // namespace MirelGames::Briskwork::Controllers
