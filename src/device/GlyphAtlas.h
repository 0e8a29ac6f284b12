// Rasterised glyphs of every face and pixel size in use, packed on shelves into one single-channel
// texture. Only the glyphs placed since the last upload are kept here: the texture is the atlas.
// It starts small and doubles, up to its largest size, when a frame's text does not fit.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/render/Font.h"

namespace device {

struct AtlasGlyph {
  int x = 0, y = 0, width = 0, height = 0;  // region in the atlas (empty for blanks)
  int offsetX = 0, offsetY = 0;             // pen to the region's top-left, y down
};

// A placed glyph's coverage on its way to the texture, with a blank texel all round it, so linear
// filtering at its edges never picks up ink left from before the atlas started afresh.
struct AtlasUpload {
  int x = 0, y = 0, width = 0, height = 0;
  std::vector<std::uint8_t> coverage;  // width x height, rows top down
};

class GlyphAtlas {
 public:
  explicit GlyphAtlas(int size = 1024, int largest = 2048);

  // The glyph of `face` (an index the caller keeps stable) at a whole pixel size, rasterised on first
  // use; nullptr when the atlas is full this frame.
  const AtlasGlyph* Find(int faceIndex, const engine::Font& font, int pixels, char32_t codepoint);
  // Starts a frame: an atlas that overflowed last frame is emptied (twice the size if it can grow)
  // and refilled from now on.
  void BeginFrame();

  int size() const { return size_; }
  // Glyphs placed since the last upload, in the order placed.
  const std::vector<AtlasUpload>& uploads() const { return uploads_; }
  bool dirty() const { return !uploads_.empty(); }
  void MarkUploaded() { uploads_.clear(); }
  std::size_t glyphCount() const { return glyphs_.size(); }
  bool overflowed() const { return overflowed_; }

 private:
  static std::uint64_t Key(int faceIndex, int pixels, char32_t codepoint) {
    return (std::uint64_t(faceIndex) << 48) | (std::uint64_t(pixels) << 32) | std::uint64_t(codepoint);
  }
  bool Place(int width, int height, int& x, int& y);
  void Clear();

  int size_;
  int largest_;
  std::vector<AtlasUpload> uploads_;
  std::unordered_map<std::uint64_t, AtlasGlyph> glyphs_;
  struct Shelf {
    int y, height, usedWidth;
  };
  std::vector<Shelf> shelves_;
  int nextShelfY_ = 0;
  bool overflowed_ = false;
};

}  // namespace device
