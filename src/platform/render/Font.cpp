/*
 * Loads TrueType files through stb_truetype, keeps them cached for the process, and turns font
 * units into pixel metrics and coverage bitmaps. Metrics, advances, kerning and glyphs share one
 * scale, so measured text matches drawn text. A font that failed to load has a null impl_, and its
 * methods then return zeros or an empty bitmap. DecodeUtf8 stands apart and turns text into the
 * code points these methods take.
 */
#include "platform/render/Font.h"

#include <stb_truetype.h>

#include <cmath>
#include <fstream>
#include <map>

#include "platform/core/Log.h"

#ifndef HUNTER_FONT_DIR
// Joined to the file names as adjacent string literals, so an override must be a quoted literal as
// well.
#define HUNTER_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

namespace engine {

// stbtt_fontinfo points into data instead of copying it, so the buffer must outlive info and must
// not be resized after stbtt_InitFont.
struct Font::Impl {
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  int ascent = 0, descent = 0, lineGap = 0;  // font units
  float Scale(float pixelSize) const { return stbtt_ScaleForMappingEmToPixels(&info, pixelSize); }
};

Font::Font(Key, std::string path) : path_(std::move(path)) {
  std::ifstream in(path_, std::ios::binary);
  if (!in) {
    LOG_ERROR("FONT: cannot open font '{}'; text in this face draws nothing", Escaped(path_));
    return;
  }
  // Built in a local and moved into impl_ only once everything has succeeded, so a non-null impl_
  // means a usable font.
  auto impl = std::make_unique<Impl>();
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  in.seekg(0, std::ios::beg);
  // A failed tellg gives -1; like an empty file or a short read, it leaves data empty and ends in
  // the error below.
  if (size > 0) {
    impl->data.resize(std::size_t(size));
    in.read(reinterpret_cast<char*>(impl->data.data()), size);
    if (!in) impl->data.clear();
  }
  int offset = impl->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(impl->data.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&impl->info, impl->data.data(), offset)) {
    LOG_ERROR("FONT: '{}' is not a usable TrueType font; text in this face draws nothing", Escaped(path_));
    return;
  }
  stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->lineGap);
  impl_ = std::move(impl);
}

Font::~Font() = default;

const Font& Font::Load(const std::string& path) {
  // Fonts live for the process: glyph users may keep references.
  static std::map<std::string, std::unique_ptr<Font>, std::less<>> cache;
  auto it = cache.find(path);
  // Failed fonts are cached too, so a bad path is logged once and not tried again. The unique_ptr
  // keeps each Font at a fixed address.
  if (it == cache.end()) it = cache.emplace(path, std::make_unique<Font>(Key{}, path)).first;
  return *it->second;
}

const Font& Font::Get(FontStyle style) {
  return Load(style == FontStyle::Bold ? HUNTER_FONT_DIR "/DejaVuSans-Bold.ttf" : HUNTER_FONT_DIR "/DejaVuSans.ttf");
}

FontMetrics Font::Metrics(float pixelSize) const {
  if (!impl_) return {};
  float s = impl_->Scale(pixelSize);
  FontMetrics m;
  m.ascent = float(impl_->ascent) * s;
  // Font units count descent as negative below the baseline, hence the sign change here and the
  // subtraction in lineHeight: 1500, -500 and a gap of 100 make 2100 units.
  m.descent = float(-impl_->descent) * s;
  m.lineHeight = float(impl_->ascent - impl_->descent + impl_->lineGap) * s;
  return m;
}

float Font::Advance(char32_t cp, float pixelSize) const {
  if (!impl_) return 0;
  int advance = 0, lsb = 0;
  stbtt_GetCodepointHMetrics(&impl_->info, int(cp), &advance, &lsb);
  return float(advance) * impl_->Scale(pixelSize);
}

float Font::Kerning(char32_t left, char32_t right, float pixelSize) const {
  if (!impl_) return 0;
  return float(stbtt_GetCodepointKernAdvance(&impl_->info, int(left), int(right))) * impl_->Scale(pixelSize);
}

GlyphBitmap Font::Glyph(char32_t cp, float pixelSize, float subpixelX) const {
  GlyphBitmap g;
  if (!impl_ || pixelSize <= 0) return g;
  g.advance = Advance(cp, pixelSize);
  float s = impl_->Scale(pixelSize);
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  // The box depends on the subpixel shift, so the rasteriser below must get the same shift and
  // scale or the glyph would not fit its bitmap.
  stbtt_GetCodepointBitmapBoxSubpixel(&impl_->info, int(cp), s, s, subpixelX, 0.0f, &x0, &y0, &x1, &y1);
  g.bearingX = x0;
  g.bearingY = y0;
  g.width = std::max(0, x1 - x0);
  g.height = std::max(0, y1 - y0);
  // A space has no pixels but still moves the pen, which is why advance is set before this return.
  if (g.width == 0 || g.height == 0) return g;
  g.coverage.assign(std::size_t(g.width) * g.height, 0);
  stbtt_MakeCodepointBitmapSubpixel(&impl_->info, g.coverage.data(), g.width, g.height, g.width, s, s, subpixelX, 0.0f,
                                    int(cp));
  return g;
}

std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      out.push_back(c);
      ++i;
      continue;
    }
    int extra = (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    // A sequence cut off by the end of the text yields one U+FFFD per byte: E2 82 alone gives two.
    if (extra < 0 || i + std::size_t(extra) >= s.size()) {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    char32_t cp = extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + std::size_t(k)]);
      if ((cc >> 6) != 0x2) {
        ok = false;
        break;
      }
      // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are malformed too.
    static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
    if (!ok || cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(U'\uFFFD');
      // Skips only the lead byte, so a valid character after it survives: C3 41 gives U+FFFD and
      // then 'A'.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += std::size_t(extra) + 1;
  }
  return out;
}

}  // namespace engine
