/*
 * Builds one network's full-screen ad out of labels and buttons on a ServiceOverlay. The
 * constructor creates everything under the overlay's root and hands the two callbacks to the ad
 * area and the Close button; this class doesn't close anything itself. Afterwards only the status
 * line changes, through SetStatus.
 */
#include "platform/services/network_ad_overlay.h"

#include <string>
#include <utility>

#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace Platform {

namespace {
// For example, "AdMob" and "CloseButton" give "AdMobCloseButton", the name by which the button can
// be found.
std::string Named(std::string_view network, std::string_view part) {
  return std::string(network) + std::string(part);
}
}  // namespace

// The views in look, formatTitle and detail are needed only during construction, as no member
// keeps them.
NetworkAdOverlay::NetworkAdOverlay(Engine& engine, const Look& look, std::string_view formatTitle,
                                   Detail detail, std::function<void()> onClose,
                                   std::function<void()> onClick)
    : overlay_(engine, Named(look.network, "AdOverlay"), kSortingOrder,
               Named(look.network, "Backdrop"), look.backdropColor) {
  GameObject& root = *overlay_.root();
  const glm::vec4 white{1.0f};
  overlay_.AddLabel(root, Named(look.network, "Network"), std::string(look.network),
                    {{0.0f, 220.0f}, {800.0f, 70.0f}}, 48, white);
  overlay_.AddLabel(root, Named(look.network, "Format"), std::string(formatTitle) + " (test ad)",
                    {{0.0f, 150.0f}, {800.0f, 50.0f}}, 30, white);
  overlay_.AddLabel(root, Named(look.network, detail.name), std::move(detail.text),
                    {{0.0f, 100.0f}, {900.0f, 40.0f}}, 20, look.detailColor);

  // The advertiser's area: a tap on it is a click on the ad.
  const OverlayRect area{{0.0f, -20.0f}, {560.0f, 160.0f}};
  GameObject& areaObject = overlay_
                               .AddButton(root, Named(look.network, "AdArea"), area,
                                          look.adAreaColor, std::move(onClick))
                               .gameObject();
  // A child of the button with the button's own size, so its text area follows any change to the
  // rectangle. The name has no prefix, and the Close button's label shares it; the parent tells
  // them apart.
  overlay_.AddLabel(areaObject, "Label", "Visit the advertiser", {{0.0f, 0.0f}, area.size}, 26,
                    white);

  // Starts blank and is the one label kept, because SetStatus has to reach it later.
  status_ = Ref<Text>(&overlay_.AddLabel(root, Named(look.network, "Status"), "",
                                         {{0.0f, -140.0f}, {800.0f, 50.0f}}, 28, white));

  const OverlayRect corner{{-110.0f, -50.0f}, {180.0f, 64.0f}, {1.0f, 1.0f}};
  GameObject& close = overlay_
                          .AddButton(root, Named(look.network, "CloseButton"), corner,
                                     {0.85f, 0.85f, 0.85f, 1.0f}, std::move(onClose))
                          .gameObject();
  overlay_.AddLabel(close, "Label", "Close", {{0.0f, 0.0f}, corner.size}, 26,
                    {0.1f, 0.1f, 0.1f, 1.0f});
}

NetworkAdOverlay::~NetworkAdOverlay() = default;

void NetworkAdOverlay::SetStatus(std::string text) {
  // Does nothing once the label is gone. Equal text is not written again, so a caller may repeat
  // the same status every frame without touching the label.
  if (Text* status = status_.Get(); status && status->text != text) status->text = std::move(text);
}

}  // namespace Platform
