#pragma once
// Draws the UI widgets into the renderer's overlay: every root canvas in draw order, and in
// each its graphics (Image, RawImage, Text) over their rects on screen, in their draw colour
// (tint and canvas-group alpha included), clipped by their RectMasks. Rotation is not drawn.

#include <map>
#include <memory>
#include <string>

#include "platform/assets/texture.h"

namespace Platform {

class Engine;

// Pictures the UI names by resource path, loaded once each; a missing one is remembered as
// missing, so it is looked for (and logged by Resources) only once.
class UiPictures {
 public:
  std::shared_ptr<const Texture> Get(const std::string& resourcePath);

 private:
  std::map<std::string, std::shared_ptr<const Texture>> loaded_;
};

// Called by the renderer in the draw phase, after the scene and before the overlay is shown.
void DrawUi(Engine& engine);

}  // namespace Platform
