#pragma once
// TrueType fonts baked into glyph atlases with stb_truetype: one atlas per face and pixel size,
// made on first use and kept. Covers Latin-1, Latin Extended-A, the common punctuation
// (dashes, curly quotes, ellipsis, bullet) and the euro sign; other characters draw as '?'.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/assets/texture.h"

namespace Platform {

enum class FontFace { Regular, Bold };

// One glyph as baked: where it sits in the atlas and how it sits on the baseline (pixels at
// the baked size, y down from the baseline as the font counts).
struct Glyph {
  float atlasX0 = 0, atlasY0 = 0, atlasX1 = 0, atlasY1 = 0;  // pixels in the atlas
  float left = 0, top = 0, right = 0, bottom = 0;            // box relative to the pen
  float advance = 0;
};

class FontFile;

// A face at one pixel size (the em, like a UI text's font size).
class FontAtlas {
 public:
  FontAtlas(std::shared_ptr<const FontFile> file, int pixelSize);

  int pixelSize() const { return pixelSize_; }
  float ascent() const { return ascent_; }    // above the baseline, pixels
  float descent() const { return descent_; }  // below the baseline, pixels (positive)
  float lineHeight() const { return lineHeight_; }
  // The glyph for a code point, or '?' for one this atlas lacks.
  const Glyph& glyph(char32_t codePoint) const;
  // Extra advance between two neighbouring characters, pixels.
  float Kerning(char32_t left, char32_t right) const;
  // The atlas picture: white, with the glyph coverage in alpha.
  const std::shared_ptr<const Texture>& texture() const { return texture_; }

 private:
  std::shared_ptr<const FontFile> file_;
  int pixelSize_;
  float scale_ = 1;
  float ascent_ = 0;
  float descent_ = 0;
  float lineHeight_ = 0;
  std::map<char32_t, Glyph> glyphs_;
  std::shared_ptr<const Texture> texture_;
};

class FontLibrary {
 public:
  // Baked sizes stop here; larger text scales the largest atlas.
  static constexpr int kLargestBakedSize = 72;

  // Reads DejaVuSans.ttf and DejaVuSans-Bold.ttf from `folder` when first needed.
  explicit FontLibrary(std::filesystem::path folder);
  ~FontLibrary();

  // The atlas of a default face, or of any TrueType file, at a size (clamped to
  // 1..kLargestBakedSize); none when the font file cannot be read (logged once per file).
  const FontAtlas* Get(FontFace face, int pixelSize);
  const FontAtlas* Get(const std::filesystem::path& fontFile, int pixelSize);
  std::filesystem::path FileOf(FontFace face) const;

 private:
  std::shared_ptr<const FontFile> File(const std::filesystem::path& path);

  std::filesystem::path folder_;
  std::map<std::filesystem::path, std::shared_ptr<const FontFile>> files_;
  std::vector<std::filesystem::path> failed_;
  std::map<std::pair<std::filesystem::path, int>, std::unique_ptr<FontAtlas>> atlases_;
};

}  // namespace Platform
