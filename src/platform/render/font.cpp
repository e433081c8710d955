/*
 * Bakes TrueType glyphs into coverage bitmaps and hands them out as white textures with that
 * coverage in alpha. A request enters through FontLibrary::Get, which clamps the size, looks for a
 * finished atlas, and otherwise loads the font through File and builds a FontAtlas from it. Loaded
 * files, failed paths and atlases stay in the library for its whole life, so a path is read from
 * disk at most once and atlases of different sizes share one FontFile.
 */
#include "platform/render/font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "platform/log/log.h"

namespace Platform {

// A font file's bytes and stb_truetype's view of them (which points into the bytes).
class FontFile {
 public:
  // Returns null when the file cannot be opened, read or parsed. The parsed info points into
  // bytes_, so the vector must not be resized after stbtt_InitFont.
  static std::shared_ptr<const FontFile> Load(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return nullptr;
    auto file = std::shared_ptr<FontFile>(new FontFile());
    // The stream was opened at its end, so tellg gives the file's length; the seek below then goes
    // back to read from the start.
    file->bytes_.resize(static_cast<std::size_t>(in.tellg()));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(file->bytes_.data()),
            static_cast<std::streamsize>(file->bytes_.size()));
    if (!in || file->bytes_.empty() ||
        stbtt_InitFont(&file->info_, file->bytes_.data(),
                       stbtt_GetFontOffsetForIndex(file->bytes_.data(), 0)) == 0) {
      return nullptr;
    }
    return file;
  }
  const unsigned char* bytes() const { return bytes_.data(); }
  const stbtt_fontinfo& info() const { return info_; }

 private:
  FontFile() = default;
  std::vector<unsigned char> bytes_;
  stbtt_fontinfo info_{};
};

namespace {

struct CodeRange {
  char32_t first;
  int count;
};

// Latin-1 and Latin Extended-A, general punctuation (dashes to ellipsis), the euro sign.
constexpr CodeRange kRanges[] = {{0x20, 0x5F}, {0xA0, 0xE0}, {0x2010, 0x18}, {0x20AC, 1}};

}  // namespace

FontAtlas::FontAtlas(std::shared_ptr<const FontFile> file, int pixelSize)
    : file_(std::move(file)), pixelSize_(pixelSize) {
  const stbtt_fontinfo& info = file_->info();
  // The scale maps the em square, not ascent plus descent, to pixelSize: with 2048 units per em, a
  // size of 32 gives 1/64.
  scale_ = stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(pixelSize));
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
  ascent_ = ascent * scale_;
  descent_ = -descent * scale_;
  // Fonts store descent as a negative number, so subtracting it adds its depth: ascent 1900,
  // descent -480 and no gap give 2380 units between baselines.
  lineHeight_ = (ascent - descent + lineGap) * scale_;

  std::vector<std::vector<stbtt_packedchar>> packed;
  std::vector<stbtt_pack_range> ranges;
  for (const CodeRange& range : kRanges) {
    packed.emplace_back(static_cast<std::size_t>(range.count));
    stbtt_pack_range r{};
    // STBTT_POINT_SIZE makes the packer size glyphs by the em as well; a plain positive number
    // would mean ascent to descent, and the glyphs would no longer match scale_, the metrics and
    // the kerning.
    r.font_size = STBTT_POINT_SIZE(static_cast<float>(pixelSize));
    r.first_unicode_codepoint_in_range = static_cast<int>(range.first);
    r.num_chars = range.count;
    ranges.push_back(r);
  }
  // Start from the area the glyphs roughly need (each about 0.4 of an em square with its padding)
  // and grow until every glyph fits.
  std::size_t glyphCount = 0;
  for (const CodeRange& range : kRanges) glyphCount += static_cast<std::size_t>(range.count);
  // The ranges hold 95 + 224 + 24 + 1 = 344 glyphs. At 16 pixels the estimate is 344 * 18 * 18 *
  // 0.4, about 44,582, so the sheet doubles from 64 x 64 up to 256 x 256.
  const double estimate = static_cast<double>(glyphCount) * (pixelSize + 2) * (pixelSize + 2) * 0.4;
  int width = 64;
  int height = 64;
  while (static_cast<double>(width) * height < estimate) (width <= height ? width : height) *= 2;
  std::vector<unsigned char> coverage;
  for (;;) {
    // Each attempt starts from a blank sheet, because after a growth the packer places all glyphs
    // anew.
    coverage.assign(static_cast<std::size_t>(width) * height, 0);
    for (std::size_t i = 0; i < ranges.size(); ++i) ranges[i].chardata_for_range = packed[i].data();
    stbtt_pack_context context{};
    // Stride 0 means rows without gaps, and the padding of 1 keeps a pixel between neighbouring
    // glyphs.
    stbtt_PackBegin(&context, coverage.data(), width, height, 0, 1, nullptr);
    stbtt_PackSetOversampling(&context, 1, 1);
    const int fitted = stbtt_PackFontRanges(&context, file_->bytes(), 0, ranges.data(),
                                            static_cast<int>(ranges.size()));
    stbtt_PackEnd(&context);
    if (fitted || width >= 4096) break;
    (width <= height ? width : height) *= 2;
  }

  for (std::size_t r = 0; r < ranges.size(); ++r) {
    for (int i = 0; i < kRanges[r].count; ++i) {
      const stbtt_packedchar& c = packed[r][static_cast<std::size_t>(i)];
      Glyph g;
      g.atlasX0 = c.x0;
      g.atlasY0 = c.y0;
      g.atlasX1 = c.x1;
      g.atlasY1 = c.y1;
      g.left = c.xoff;
      g.top = c.yoff;
      g.right = c.xoff2;
      g.bottom = c.yoff2;
      g.advance = c.xadvance;
      // The packed data has no code points of its own; the index supplies them: entry 0x49 of the
      // range starting at 0xA0 is 0xE9.
      glyphs_[kRanges[r].first + static_cast<char32_t>(i)] = g;
    }
  }

  auto texture = std::make_shared<Texture>();
  texture->width = width;
  texture->height = height;
  texture->path = "font atlas " + std::to_string(pixelSize) + " px";
  texture->rgba.resize(coverage.size() * 4);
  for (std::size_t i = 0; i < coverage.size(); ++i) {
    // Colour stays white even where coverage is 0, so a tint sets the text's colour and alpha
    // alone gives its shape.
    texture->rgba[i * 4 + 0] = 255;
    texture->rgba[i * 4 + 1] = 255;
    texture->rgba[i * 4 + 2] = 255;
    texture->rgba[i * 4 + 3] = coverage[i];
  }
  texture_ = std::move(texture);
}

const Glyph& FontAtlas::glyph(char32_t codePoint) const {
  if (auto found = glyphs_.find(codePoint); found != glyphs_.end()) return found->second;
  // The lookup cannot throw: '?' is 0x3F, inside the first range, so the constructor has stored
  // it.
  return glyphs_.at(U'?');
}

float FontAtlas::Kerning(char32_t left, char32_t right) const {
  // A character outside the atlas is drawn as '?', so its own kerning would not suit what is
  // shown.
  if (!glyphs_.contains(left) || !glyphs_.contains(right)) return 0.0f;
  return stbtt_GetCodepointKernAdvance(&file_->info(), static_cast<int>(left),
                                       static_cast<int>(right)) *
         scale_;
}

FontLibrary::FontLibrary(std::filesystem::path folder) : folder_(std::move(folder)) {}

FontLibrary::~FontLibrary() = default;

std::filesystem::path FontLibrary::FileOf(FontFace face) const {
  return folder_ / (face == FontFace::Bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
}

std::shared_ptr<const FontFile> FontLibrary::File(const std::filesystem::path& path) {
  if (auto found = files_.find(path); found != files_.end()) return found->second;
  // Remembering failures keeps a missing font from being opened and logged again on each text
  // drawn with it.
  if (std::find(failed_.begin(), failed_.end(), path) != failed_.end()) return nullptr;
  auto file = FontFile::Load(path);
  if (!file) {
    LogError("Cannot read the font " + path.string() + ": text in it is not drawn");
    failed_.push_back(path);
    return nullptr;
  }
  files_[path] = file;
  return file;
}

const FontAtlas* FontLibrary::Get(FontFace face, int pixelSize) {
  return Get(FileOf(face), pixelSize);
}

const FontAtlas* FontLibrary::Get(const std::filesystem::path& fontFile, int pixelSize) {
  // Clamping comes before the key is made, so sizes 72 and 100 share one atlas instead of baking
  // the same one twice.
  pixelSize = std::clamp(pixelSize, 1, kLargestBakedSize);
  const auto key = std::make_pair(fontFile, pixelSize);
  if (auto found = atlases_.find(key); found != atlases_.end()) return found->second.get();
  auto file = File(fontFile);
  if (!file) return nullptr;
  auto atlas = std::make_unique<FontAtlas>(std::move(file), pixelSize);
  // The map owns the atlas and entries are not removed, so the pointer stays valid as long as the
  // library does.
  const FontAtlas* result = atlas.get();
  atlases_[key] = std::move(atlas);
  return result;
}

}  // namespace Platform
