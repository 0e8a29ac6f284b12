/*
 * Turns a string into positioned glyphs in three steps: decode to code points, split into lines,
 * then place each line by its measured width. Lines are index ranges into the decoded string, so
 * nothing is copied while wrapping. Wrapping, measuring and placing all add up the same advances
 * and kerning, and they have to stay in step or aligned text would drift from its rectangle.
 */
#include "device/TextLayout.h"

#include <algorithm>

namespace device {

namespace {

struct Line {
  std::size_t begin, end;  // code point range, end exclusive, trailing spaces excluded
};

struct Measurer {
  const engine::Font& face;
  float pixels;
  // Kerning counts just between two characters inside the range, as in LayoutText's pen movement.
  float Width(const std::u32string& s, std::size_t begin, std::size_t end) const {
    float w = 0;
    for (std::size_t i = begin; i < end; ++i) {
      w += face.Advance(s[i], pixels);
      if (i + 1 < end) w += face.Kerning(s[i], s[i + 1], pixels);
    }
    return w;
  }
};

std::size_t TrimEnd(const std::u32string& s, std::size_t begin, std::size_t end) {
  while (end > begin && s[end - 1] == U' ') --end;
  return end;
}

// Greedy wrapping at spaces; a word wider than the rectangle is broken between characters.
void WrapParagraph(const std::u32string& s, std::size_t begin, std::size_t end, float maxWidth, const Measurer& m,
                   std::vector<Line>& lines) {
  std::size_t lineStart = begin;
  while (lineStart < end) {
    float width = 0;
    std::size_t i = lineStart;
    // npos means no space has been met on this line yet.
    std::size_t lastBreak = std::string::npos;
    for (; i < end; ++i) {
      if (s[i] == U' ') lastBreak = i;
      float advance = m.face.Advance(s[i], m.pixels);
      if (i > lineStart) advance += m.face.Kerning(s[i - 1], s[i], m.pixels);
      // The first character is taken however wide it is, so every line moves forward and the loop
      // ends. Spaces never break a line; they may run past the edge and are trimmed later.
      if (width + advance > maxWidth && i > lineStart && s[i] != U' ') break;
      width += advance;
    }
    if (i >= end) {
      lines.push_back({lineStart, TrimEnd(s, lineStart, end)});
      return;
    }
    // With advances of 10, no kerning and a width of 50, "aaa bbbb" stops at index 5 and is cut at
    // the space, index 3; the next line starts at 4. An unbroken "aaaaaaa" is cut at 5.
    std::size_t cut = (lastBreak != std::string::npos && lastBreak > lineStart) ? lastBreak : i;
    lines.push_back({lineStart, TrimEnd(s, lineStart, cut)});
    lineStart = cut;
    while (lineStart < end && s[lineStart] == U' ') ++lineStart;
  }
}

}  // namespace

TextBlock LayoutText(std::string_view text, const engine::Font& face, float pixels, const engine::Rect& rect,
                     engine::TextAnchor alignment, bool wordWrap) {
  TextBlock block;
  if (text.empty() || pixels <= 0) return block;
  const std::u32string s = engine::DecodeUtf8(text);
  const Measurer m{face, pixels};

  std::vector<Line> lines;
  std::size_t paragraph = 0;
  // Runs one past the last character so that the final paragraph is closed too; "a\n" therefore
  // gives two lines, the second empty.
  for (std::size_t i = 0; i <= s.size(); ++i) {
    if (i == s.size() || s[i] == U'\n') {
      // Drops the carriage return of a Windows line ending.
      std::size_t end = (i > paragraph && s[i - 1] == U'\r') ? i - 1 : i;
      if (wordWrap && rect.width > 0) {
        std::size_t before = lines.size();
        WrapParagraph(s, paragraph, end, rect.width, m, lines);
        // WrapParagraph adds nothing for an empty paragraph; this keeps the blank line and its
        // height.
        if (lines.size() == before) lines.push_back({paragraph, paragraph});
      } else {
        lines.push_back({paragraph, TrimEnd(s, paragraph, end)});
      }
      paragraph = i + 1;
    }
  }

  const engine::FontMetrics metrics = face.Metrics(pixels);
  const float lineHeight = metrics.lineHeight;
  block.lineCount = int(lines.size());
  block.height = lineHeight * float(lines.size());

  using engine::TextAnchor;
  // Relies on the enum running row by row, three to a row: value 5 gives column 2 and row 1.
  const int column = int(alignment) % 3;  // left, centre, right
  const int row = int(alignment) / 3;     // upper, middle, lower
  float top = rect.y;
  // Text taller than the rectangle sticks out equally at both ends: a block of 30 in a height of
  // 20 starts 5 above it.
  if (row == 1) top = rect.y + (rect.height - block.height) * 0.5f;
  if (row == 2) top = rect.y + rect.height - block.height;

  for (std::size_t n = 0; n < lines.size(); ++n) {
    const Line& line = lines[n];
    const float width = m.Width(s, line.begin, line.end);
    block.width = std::max(block.width, width);
    float pen = rect.x;
    if (column == 1) pen = rect.x + (rect.width - width) * 0.5f;
    if (column == 2) pen = rect.x + rect.width - width;
    const float baseline = top + float(n) * lineHeight + metrics.ascent;
    for (std::size_t i = line.begin; i < line.end; ++i) {
      // Spaces inside a line get an entry as well, so users of the block must cope with glyphs
      // that have no pixels.
      block.glyphs.push_back({s[i], pen, baseline});
      pen += face.Advance(s[i], pixels);
      if (i + 1 < line.end) pen += face.Kerning(s[i], s[i + 1], pixels);
    }
  }
  return block;
}

}  // namespace device
