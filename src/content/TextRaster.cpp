/*
 * Turns UTF-8 text into positioned glyphs, and those into pixels of a texture. The text is decoded
 * and split at newlines, each paragraph is wrapped into lines, and the lines become runs of glyphs
 * in a block at the origin. Drawing moves that block into its box, gathers the glyph bitmaps in
 * one coverage mask and stamps the mask with fill, outline and shadow. Measuring runs the same
 * layout, so measured sizes and drawn lines follow the same wrapping rules.
 */
#include "content/TextRaster.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace content {

namespace {

// Kerning counts only between neighbours, not after the last letter. LayoutText advances its pen
// by the same sum, so the width tested while wrapping is the width the line ends up with.
float LineWidth(const Font& font, std::u32string_view line, float size) {
  float w = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    w += font.Advance(line[i], size);
    if (i + 1 < line.size()) w += font.Kerning(line[i], line[i + 1], size);
  }
  return w;
}

// Greedy word wrap of one paragraph (no newlines inside).
void WrapParagraph(const Font& font, std::u32string_view para, float size, float wrapWidth,
                   std::vector<std::u32string>& out) {
  if (wrapWidth <= 0) {
    out.emplace_back(para);
    return;
  }
  std::u32string line;
  std::size_t i = 0;
  while (i <= para.size()) {
    std::size_t end = para.find(U' ', i);
    if (end == std::u32string_view::npos) end = para.size();
    std::u32string word(para.substr(i, end - i));
    // The first word of a line is taken without a space before it, so the space at a break is
    // dropped.
    std::u32string candidate = line.empty() ? word : line + U' ' + word;
    if (LineWidth(font, candidate, size) <= wrapWidth) {
      line = std::move(candidate);
    } else {
      if (!line.empty()) {
        out.push_back(line);
        line.clear();
      }
      // A word wider than the box is broken between letters, at least one letter a line.
      while (!word.empty() && LineWidth(font, word, size) > wrapWidth) {
        // Starting at one letter guarantees progress when even a single letter is too wide. With
        // letters 10 wide, no kerning and a box of 35, "abcdefgh" gives "abc" and "def", and "gh"
        // starts the line that the next word may join.
        std::size_t n = 1;
        while (n < word.size() && LineWidth(font, std::u32string_view(word).substr(0, n + 1), size) <= wrapWidth) ++n;
        out.push_back(word.substr(0, n));
        word.erase(0, n);
      }
      line = std::move(word);
    }
    i = end + 1;
  }
  // Pushed even when empty, so a blank paragraph still takes up a line.
  out.push_back(line);
}

}  // namespace

TextLayout LayoutText(const Font& font, std::string_view utf8, float size, float wrapWidth) {
  TextLayout layout;
  layout.pixelSize = size;
  if (!font.valid() || size <= 0) return layout;
  std::u32string text = engine::DecodeUtf8(utf8);
  // Without its carriage returns, CRLF text breaks just once per line; tabs become spaces and so
  // can wrap too.
  std::erase(text, U'\r');
  std::replace(text.begin(), text.end(), U'\t', U' ');

  std::vector<std::u32string> lines;
  std::size_t start = 0;
  while (true) {
    std::size_t nl = text.find(U'\n', start);
    std::u32string_view para = std::u32string_view(text).substr(start, nl == std::u32string::npos ? std::u32string::npos : nl - start);
    WrapParagraph(font, para, size, wrapWidth, lines);
    if (nl == std::u32string::npos) break;
    start = nl + 1;
  }

  engine::FontMetrics m = font.Metrics(size);
  float baseline = m.ascent;
  for (const auto& line : lines) {
    TextLine info;
    info.first = layout.glyphs.size();
    float x = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
      layout.glyphs.push_back({line[i], x, baseline});
      x += font.Advance(line[i], size);
      if (i + 1 < line.size()) x += font.Kerning(line[i], line[i + 1], size);
    }
    info.count = line.size();
    info.width = x;
    layout.width = std::max(layout.width, x);
    layout.lines.push_back(info);
    baseline += m.lineHeight;
  }
  // The wrapper yields at least one line per paragraph, even for empty text, so the unsigned
  // size() - 1 can't wrap round. With ascent 20, descent 5, line height 30 and three lines the
  // height is 85.
  layout.height = m.ascent + m.descent + m.lineHeight * float(lines.size() - 1);
  return layout;
}

// Adds offsets to the glyph positions, so it expects a block still at the origin; a second call
// would shift it again.
void AlignLayout(TextLayout& layout, Rect box, engine::TextAnchor anchor) {
  using engine::TextAnchor;
  int column = 0, row = 0;  // 0 start, 1 centre, 2 end
  switch (anchor) {
    case TextAnchor::UpperLeft: break;
    case TextAnchor::UpperCenter: column = 1; break;
    case TextAnchor::UpperRight: column = 2; break;
    case TextAnchor::MiddleLeft: row = 1; break;
    case TextAnchor::MiddleCenter: row = 1; column = 1; break;
    case TextAnchor::MiddleRight: row = 1; column = 2; break;
    case TextAnchor::LowerLeft: row = 2; break;
    case TextAnchor::LowerCenter: row = 2; column = 1; break;
    case TextAnchor::LowerRight: row = 2; column = 2; break;
  }
  float dy = box.y + (box.height - layout.height) * 0.5f * float(row);
  for (const auto& line : layout.lines) {
    float dx = box.x + (box.width - line.width) * 0.5f * float(column);
    for (std::size_t i = line.first; i < line.first + line.count; ++i) {
      layout.glyphs[i].x += dx;
      layout.glyphs[i].y += dy;
    }
  }
}

Vector2 MeasureText(const Font& font, std::string_view utf8, float size, float wrapWidth) {
  TextLayout l = LayoutText(font, utf8, size, wrapWidth);
  return {l.width, l.height};
}

void DrawText(engine::Texture& target, std::string_view utf8, Rect box, const TextLook& look) {
  const Font& font = Font::Get(look.face);
  TextLayout layout = LayoutText(font, utf8, look.pixelSize, look.wrap ? box.width : 0.0f);
  if (layout.glyphs.empty()) return;
  AlignLayout(layout, box, look.anchor);

  struct Placed {
    engine::GlyphBitmap bitmap;
    int x, y;
  };
  std::vector<Placed> placed;
  int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
  for (const auto& g : layout.glyphs) {
    float fx = std::floor(g.x);
    // The fraction of x goes to the font for subpixel placement. Rounding down keeps it in 0 to 1
    // left of zero as well: -0.25 becomes pixel -1 and fraction 0.75.
    engine::GlyphBitmap bmp = font.Glyph(g.codepoint, look.pixelSize, g.x - fx);
    if (bmp.width == 0) continue;
    int x = int(fx) + bmp.bearingX, y = int(std::lround(g.y)) + bmp.bearingY;
    minX = std::min(minX, x);
    minY = std::min(minY, y);
    maxX = std::max(maxX, x + bmp.width);
    maxY = std::max(maxY, y + bmp.height);
    placed.push_back({std::move(bmp), x, y});
  }
  // Text of nothing but blank glyphs gets this far, with the bounds still at their INT_MAX and
  // INT_MIN start values, which must not reach the size arithmetic below.
  if (placed.empty()) return;

  StampLook stamp;
  stamp.fill = look.fill;
  stamp.outline = look.outline;
  stamp.outlineColor = look.outlineColor;
  stamp.shadowOffset = look.shadowOffset;
  stamp.shadowBlur = look.shadowBlur;
  stamp.shadowColor = look.shadowColor;
  // The mask leaves room for the outline and the blurred shadow (the offset moves the whole mask).
  const int pad = stamp.Padding();
  const int ox = minX - pad, oy = minY - pad;
  Mask mask(maxX - minX + 2 * pad, maxY - minY + 2 * pad);
  for (const auto& p : placed)
    for (int y = 0; y < p.bitmap.height; ++y)
      for (int x = 0; x < p.bitmap.width; ++x) {
        float v = p.bitmap.coverage[std::size_t(y) * p.bitmap.width + x] / 255.0f;
        float& m = mask(p.x - ox + x, p.y - oy + y);
        // Where neighbouring glyphs overlap, the stronger coverage wins, so the sum can't exceed
        // full coverage.
        m = std::max(m, v);
      }
  Painter(target).Stamp(mask, ox, oy, stamp);
}

engine::Texture RasterText(std::string name, std::string_view utf8, const TextLook& look, float wrapWidth) {
  const Font& font = Font::Get(look.face);
  Vector2 size = MeasureText(font, utf8, look.pixelSize, wrapWidth);
  // Room on each side for the effects: outline 2, blur 4 and offset (3, -5) need 2 + 6 + 5 = 13,
  // plus 2 spare, so 15.
  float pad = std::ceil(look.outline + look.shadowBlur * 1.5f +
                        std::max(std::fabs(look.shadowOffset.x), std::fabs(look.shadowOffset.y))) + 2.0f;
  int w = int(std::ceil(size.x + 2 * pad)), h = int(std::ceil(size.y + 2 * pad));
  engine::Texture tex(std::move(name), std::max(w, 1), std::max(h, 1));
  TextLook inBox = look;
  // The wrapWidth argument decides, not the caller's look.wrap. As the box is exactly the measured
  // block, the anchor's vertical part has no effect, while its horizontal part still aligns
  // shorter lines against the widest.
  inBox.wrap = wrapWidth > 0;
  // The widest line fits the box, so wrapping at its width gives the same lines.
  DrawText(tex, utf8, {pad, pad, size.x, size.y}, inBox);
  return tex;
}

}  // namespace content
