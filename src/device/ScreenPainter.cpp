/*
 * Translates draw commands into textured quads, with text going through line layout and a glyph
 * atlas on the way. A frame runs BeginFrame, then any number of Add calls, then UploadAtlas, and
 * after that the batch may be drawn. Glyph quads name the atlas texture before their coverage has
 * reached it, so the upload must come between adding and drawing. The texture has to keep the
 * atlas's size, because texture coordinates are worked out from that size.
 */
#include "device/ScreenPainter.h"

#include <cmath>

#include "platform/render/Font.h"
#include "device/TextLayout.h"

namespace device {

ScreenPainter::ScreenPainter(TextureCache& textures) : textures_(textures) { MakeAtlasTexture(); }

void ScreenPainter::BeginFrame() {
  atlas_.BeginFrame();
  // A changed atlas size needs a new texture before any glyph quad of this frame is built.
  if (atlas_.size() != atlasTextureSize_) MakeAtlasTexture();
}

void ScreenPainter::MakeAtlasTexture() {
  atlasTexture_ = MakeTexture();
  atlasTextureSize_ = atlas_.size();
  glBindTexture(GL_TEXTURE_2D, atlasTexture_.get());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Left undefined: only glyphs and the blank ring round each are ever sampled.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas_.size(), atlas_.size(), 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Coverage in every channel: the texel is already a premultiplied white.
  const GLint swizzle[4] = {GL_RED, GL_RED, GL_RED, GL_RED};
  glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
}

void ScreenPainter::Add(const engine::DrawList& list, QuadBatch& batch) {
  for (const engine::DrawCommand& command : list) Add(command, batch);
}

// A command may carry both a picture and text; the picture is added first, so the text lies over
// it. A picture the cache has no texture for is left out, and its text is still drawn.
void ScreenPainter::Add(const engine::DrawCommand& command, QuadBatch& batch) {
  if (command.texture) {
    if (GLuint id = textures_.Get(*command.texture)) batch.Add(id, command.rect, {}, command.tint);
  }
  if (!command.text.empty())
    AddText(command.text, command.rect, command.fontPixels, command.fontStyle, command.alignment, command.wordWrap,
            command.textColor * command.tint, batch);
}

void ScreenPainter::AddText(std::string_view text, const engine::Rect& rect, float fontPixels,
                            engine::FontStyle style, engine::TextAnchor alignment, bool wordWrap,
                            const engine::Color& color, QuadBatch& batch) {
  // Glyphs are cached per whole pixel size; the layout uses the same size so spacing matches.
  const int pixels = int(std::lround(fontPixels));
  // Sizes are checked after rounding: 0.4 becomes 0 and draws nothing, as does anything above 512.
  if (pixels <= 0 || pixels > 512) return;
  const engine::Font& font = engine::Font::Get(style);
  if (!font.valid()) return;
  const int faceIndex = style == engine::FontStyle::Bold ? 1 : 0;
  const TextBlock block = LayoutText(text, font, float(pixels), rect, alignment, wordWrap);
  // Texel positions times this give texture coordinates: texel 64 in an atlas 512 wide is 0.125.
  const float inv = 1.0f / float(atlas_.size());
  for (const PlacedGlyph& g : block.glyphs) {
    const AtlasGlyph* glyph = atlas_.Find(faceIndex, font, pixels, g.codepoint);
    // A glyph without pixels, such as a space, needs no quad; the layout has already counted its
    // advance in the pens that follow.
    if (!glyph || glyph->width == 0) continue;
    // Pens may fall between pixels. Rounding puts texels exactly on screen pixels, so linear
    // filtering does not blur the glyph.
    const float x = std::round(g.penX) + float(glyph->offsetX);
    const float y = std::round(g.baseline) + float(glyph->offsetY);
    const UvRect uv{float(glyph->x) * inv, float(glyph->y) * inv, float(glyph->x + glyph->width) * inv,
                    float(glyph->y + glyph->height) * inv};
    batch.Add(atlasTexture_.get(), {x, y, float(glyph->width), float(glyph->height)}, uv, color);
  }
}

void ScreenPainter::UploadAtlas() {
  if (!atlas_.dirty()) return;
  glBindTexture(GL_TEXTURE_2D, atlasTexture_.get());
  // Coverage is one byte per texel, so rows of odd widths would be misread under GL's default
  // alignment of four.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  for (const AtlasUpload& up : atlas_.uploads())
    glTexSubImage2D(GL_TEXTURE_2D, 0, up.x, up.y, up.width, up.height, GL_RED, GL_UNSIGNED_BYTE, up.coverage.data());
  // Comes after the loop, which still reads the pending uploads.
  atlas_.MarkUploaded();
}

}  // namespace device
