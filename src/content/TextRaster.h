// Text layout (newlines, word wrap, alignment in a rectangle) and rasterisation into textures,
// with gradient fill, outline and drop shadow. Layout is shared with the device's glyph atlas.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Font.h"
#include "content/Painter.h"
#include "platform/gui/GuiStyle.h"

namespace content {

// The render layer's font, as the painting code names it.
using engine::Font;

// A glyph's pen position: x along the line, y on the baseline; pixels, y down.
struct PlacedGlyph {
  char32_t codepoint = 0;
  float x = 0;
  float y = 0;
};

struct TextLine {
  std::size_t first = 0;  // index into TextLayout::glyphs
  std::size_t count = 0;
  float width = 0;        // advance width of the line
};

struct TextLayout {
  float pixelSize = 0;
  std::vector<PlacedGlyph> glyphs;  // block at the origin: first baseline at the ascent
  std::vector<TextLine> lines;
  float width = 0;   // widest line
  float height = 0;  // ascent of the first line to the descent of the last
};

// Lays out UTF-8 text; "\n" breaks lines; wrapWidth > 0 wraps at spaces (long words at letters).
TextLayout LayoutText(const Font& font, std::string_view utf8, float pixelSize, float wrapWidth = 0);
// Moves the block into `box` following `anchor`; every line is aligned on its own.
void AlignLayout(TextLayout& layout, Rect box, engine::TextAnchor anchor);
// Width and height of the laid-out block.
Vector2 MeasureText(const Font& font, std::string_view utf8, float pixelSize, float wrapWidth = 0);

struct TextLook {
  engine::FontStyle face = engine::FontStyle::Bold;
  float pixelSize = 32;
  Brush fill = Color::white();
  float outline = 0;  // pixels around the glyphs
  Color outlineColor = Color::black();
  Vector2 shadowOffset{0, 0};
  float shadowBlur = 0;  // pixels
  Color shadowColor{0, 0, 0, 0.6f};
  engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter;
  bool wrap = false;  // wrap at the box width
};

// Draws text into `box` of the target (it may spill over the box; nothing is clipped).
void DrawText(engine::Texture& target, std::string_view utf8, Rect box, const TextLook& look);
// A texture just big enough for the text with its outline and shadow.
engine::Texture RasterText(std::string name, std::string_view utf8, const TextLook& look, float wrapWidth = 0);

}  // namespace content
