#pragma once
// GPU copies of the pictures the overlay draws, uploaded on first use and dropped once the
// last owner of the picture lets it go.

#include <map>
#include <memory>

#include "platform/assets/texture.h"
#include "platform/render/gl_objects.h"

namespace Platform {

class TextureCache {
 public:
  // The GL texture holding `texture`'s pixels.
  GLuint Get(const std::shared_ptr<const Texture>& texture);
  // Deletes the copies of pictures nobody holds any more; call once per frame.
  void DropUnused();
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::weak_ptr<const Texture> source;
    GlTexture texture;
  };
  std::map<const Texture*, Entry> entries_;
};

}  // namespace Platform
