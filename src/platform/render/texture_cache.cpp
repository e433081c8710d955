/*
 * Maps a picture's address to its GL texture together with a weak reference, so the cache keeps no
 * picture alive and can tell when an address has been reused.
 */
#include "platform/render/texture_cache.h"

namespace Platform {

GLuint TextureCache::Get(const std::shared_ptr<const Texture>& texture) {
  auto found = entries_.find(texture.get());
  // A dead entry at this address belonged to an earlier picture: upload again.
  if (found != entries_.end() && found->second.source.lock() == texture) {
    return found->second.texture.id();
  }
  Entry entry{texture, MakeTexture()};
  glBindTexture(GL_TEXTURE_2D, entry.texture.id());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const std::size_t expected = static_cast<std::size_t>(texture->width) * texture->height * 4;
  // Too few bytes pass null, which allocates the storage without reading past the vector's end.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width, texture->height, 0, GL_RGBA,
               GL_UNSIGNED_BYTE, texture->rgba.size() >= expected ? texture->rgba.data() : nullptr);
  // Only level 0 is uploaded; GL's default minifying filter would need mipmaps.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  const GLuint id = entry.texture.id();
  // Must replace, as a dead entry may still sit under this address.
  entries_.insert_or_assign(texture.get(), std::move(entry));
  return id;
}

void TextureCache::DropUnused() {
  std::erase_if(entries_, [](const auto& item) { return item.second.source.expired(); });
}

}  // namespace Platform
