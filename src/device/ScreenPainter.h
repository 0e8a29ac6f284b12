// Turns the engine's draw lists into quads: textures stretched over their rectangles with their
// tint, and text laid out in the style's size, colour and alignment from the glyph atlas.
#pragma once

#include "device/GlObjects.h"
#include "device/GlyphAtlas.h"
#include "device/QuadBatch.h"
#include "device/TextureCache.h"
#include "platform/render/DrawList.h"

namespace device {

class ScreenPainter {
 public:
  explicit ScreenPainter(TextureCache& textures);

  void BeginFrame();
  void Add(const engine::DrawList& list, QuadBatch& batch);
  void Add(const engine::DrawCommand& command, QuadBatch& batch);
  void AddText(std::string_view text, const engine::Rect& rect, float fontPixels, engine::FontStyle style,
               engine::TextAnchor alignment, bool wordWrap, const engine::Color& color, QuadBatch& batch);
  // Sends new glyphs to the GPU; call after adding and before drawing.
  void UploadAtlas();

  const GlyphAtlas& atlas() const { return atlas_; }

 private:
  // A texture of the atlas's size, its texels left undefined.
  void MakeAtlasTexture();

  TextureCache& textures_;
  GlyphAtlas atlas_;
  GlTexture atlasTexture_;
  int atlasTextureSize_ = 0;
};

}  // namespace device
