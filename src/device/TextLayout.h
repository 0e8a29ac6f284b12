// Places the characters of a caption or label in its rectangle: lines split at newlines and, with
// word wrap, at spaces; aligned as the style says; pen positions in pixels, origin top-left.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Font.h"
#include "platform/gui/GuiStyle.h"
#include "platform/core/Math.h"

namespace device {

struct PlacedGlyph {
  char32_t codepoint;
  float penX;      // left end of the advance
  float baseline;  // y of the baseline
};

struct TextBlock {
  std::vector<PlacedGlyph> glyphs;
  int lineCount = 0;
  float width = 0;   // widest line
  float height = 0;  // lineCount * line height
};

TextBlock LayoutText(std::string_view text, const engine::Font& font, float pixels, const engine::Rect& rect,
                     engine::TextAnchor alignment, bool wordWrap);

}  // namespace device
