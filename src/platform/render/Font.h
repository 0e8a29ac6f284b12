// A TrueType font (stb_truetype), loaded once per process: metrics and glyph bitmaps at a pixel size.
// The pixel size is the em size. The device builds its glyph atlas from the same glyphs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/TextLook.h"

namespace engine {

struct FontMetrics {
  float ascent = 0;      // baseline to the top of the tallest glyphs, positive
  float descent = 0;     // baseline to the bottom, positive
  float lineHeight = 0;  // baseline to baseline
};

// One glyph's coverage bitmap (rows from the top) and where it sits relative to the pen.
struct GlyphBitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> coverage;  // width * height, 0..255
  int bearingX = 0;  // pen position to the bitmap's left edge, pixels
  int bearingY = 0;  // baseline to the bitmap's top edge, pixels, negative above the baseline
  float advance = 0; // pen step to the next glyph, pixels
};

class Font {
 public:
  // The game's faces (DejaVu Sans and DejaVu Sans Bold), cached for the process.
  static const Font& Get(FontStyle style);
  // Any font file, cached by path. A missing or broken file logs one error and gives an
  // invalid font that measures and draws nothing.
  static const Font& Load(const std::string& path);

  // Only Load constructs fonts; the key keeps the constructor usable with make_unique.
  class Key {
    friend class Font;
    Key() = default;
  };
  Font(Key, std::string path);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  bool valid() const { return impl_ != nullptr; }
  const std::string& path() const { return path_; }
  FontMetrics Metrics(float pixelSize) const;
  float Advance(char32_t codepoint, float pixelSize) const;
  float Kerning(char32_t left, char32_t right, float pixelSize) const;
  // The glyph rasterised with its pen position at x + subpixelX (0 <= subpixelX < 1).
  GlyphBitmap Glyph(char32_t codepoint, float pixelSize, float subpixelX = 0.0f) const;

 private:
  struct Impl;
  std::string path_;
  std::unique_ptr<Impl> impl_;
};

// UTF-8 to code points; malformed bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view utf8);

}  // namespace engine
