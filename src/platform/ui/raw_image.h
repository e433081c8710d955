#pragma once
// A texture shown as it is over its rect (a brand logo, a video). The renderer draws
// `runtimeTexture` when set, otherwise the picture at `texture`, otherwise nothing.

#include <memory>
#include <string>

#include "platform/assets/texture.h"
#include "platform/ui/graphic.h"

namespace Platform {

class RawImage : public Graphic {
  COMPONENT(RawImage, Graphic)

 public:
  // Resource path of the picture (a .png under Resources, without the extension).
  std::string texture;
  // A picture set in code; drawn instead of `texture`. Not saved.
  std::shared_ptr<const Texture> runtimeTexture;
};

}  // namespace Platform
