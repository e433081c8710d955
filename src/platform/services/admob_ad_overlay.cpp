/*
 * Configures the shared network overlay for one ad network: a fixed set of colours, a title
 * derived from the ad format and the unit id as detail text. Layout and the handling of both
 * callbacks are left to the base class.
 */
#include "platform/services/admob_ad_overlay.h"

#include <string>
#include <utility>

#include "platform/core/game_object.h"

namespace Platform {

namespace {
const NetworkAdOverlay::Look kAdMobLook{.network = "AdMob",
                                        .backdropColor = {0.08f, 0.09f, 0.12f, 1.0f},
                                        .detailColor = {0.7f, 0.72f, 0.76f, 1.0f},
                                        .adAreaColor = {0.2f, 0.5f, 0.3f, 1.0f}};
}  // namespace

AdMobAdOverlay::AdMobAdOverlay(Engine& engine, AdMobFormat format, std::string_view adUnitId,
                               std::function<void()> onClose, std::function<void()> onClick)
    : NetworkAdOverlay(engine, kAdMobLook, AdMobFormatTitle(format),
                       {.name = "UnitId", .text = std::string(adUnitId)}, std::move(onClose),
                       std::move(onClick)) {}

}  // namespace Platform
