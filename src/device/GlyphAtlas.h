// Rasterised glyphs of every face and pixel size in use, packed on shelves into one coverage
// bitmap that the renderer uploads as a single-channel texture.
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

class GlyphAtlas {
 public:
  explicit GlyphAtlas(int size = 2048);

  // The glyph of `face` (an index the caller keeps stable) at a whole pixel size, rasterised on first
  // use; nullptr when the atlas is full this frame.
  const AtlasGlyph* Find(int faceIndex, const engine::Font& font, int pixels, char32_t codepoint);
  // Starts a frame: an atlas that overflowed last frame is emptied and refilled from now on.
  void BeginFrame();

  int size() const { return size_; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  // Rows touched since the last upload; empty when nothing changed.
  bool dirty() const { return dirtyEnd_ > dirtyBegin_; }
  int dirtyBegin() const { return dirtyBegin_; }
  int dirtyEnd() const { return dirtyEnd_; }
  void MarkUploaded() { dirtyBegin_ = dirtyEnd_ = 0; }
  std::size_t glyphCount() const { return glyphs_.size(); }
  bool overflowed() const { return overflowed_; }

 private:
  static std::uint64_t Key(int faceIndex, int pixels, char32_t codepoint) {
    return (std::uint64_t(faceIndex) << 48) | (std::uint64_t(pixels) << 32) | std::uint64_t(codepoint);
  }
  bool Place(int width, int height, int& x, int& y);
  void Clear();

  int size_;
  std::vector<std::uint8_t> pixels_;
  std::unordered_map<std::uint64_t, AtlasGlyph> glyphs_;
  struct Shelf {
    int y, height, usedWidth;
  };
  std::vector<Shelf> shelves_;
  int nextShelfY_ = 0;
  int dirtyBegin_ = 0, dirtyEnd_ = 0;
  bool overflowed_ = false;
};

}  // namespace device
