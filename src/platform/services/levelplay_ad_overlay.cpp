/*
 * Builds the full-screen LevelPlay ad by handing NetworkAdOverlay a fixed look, the format's title
 * and a detail line that names the serving network. Beyond this constructor the class adds only
 * name constants.
 */
#include "platform/services/levelplay_ad_overlay.h"

#include <utility>

#include "platform/core/game_object.h"

namespace Platform {

namespace {
const NetworkAdOverlay::Look kLevelPlayLook{.network = "LevelPlay",
                                            .backdropColor = {0.1f, 0.07f, 0.14f, 1.0f},
                                            .detailColor = {0.72f, 0.7f, 0.78f, 1.0f},
                                            .adAreaColor = {0.45f, 0.3f, 0.6f, 1.0f}};
}  // namespace

// The detail line is a new string, so the text does not depend on info afterwards. An empty
// adNetwork leaves it as "served by ".
LevelPlayAdOverlay::LevelPlayAdOverlay(Engine& engine, LevelPlayFormat format,
                                       const LevelPlayAdInfo& info, std::function<void()> onClose,
                                       std::function<void()> onClick)
    : NetworkAdOverlay(engine, kLevelPlayLook, LevelPlayFormatTitle(format),
                       {.name = "ServedBy", .text = "served by " + info.adNetwork},
                       std::move(onClose), std::move(onClick)) {}

}  // namespace Platform
