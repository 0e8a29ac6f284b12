/*
 * Packs 8-bit RGBA pixels into a PNG held in memory. Alpha is dropped when every pixel is opaque;
 * each row is then filtered in five ways, and the cheapest result is kept behind a byte naming its
 * filter. All rows are deflated together and wrapped in chunks. Rows must be handled from the top
 * down, because filters predict from the row above. Bad dimensions or a failed compression give an
 * empty vector.
 */
#include "content/PngEncoder.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>

namespace content {

namespace {

// Level 9 gains 5 % over 6 on this art but takes eight times longer, on every bake.
constexpr int kZlibLevel = 6;

// PNG stores integers with the high byte first: 258 becomes 0, 0, 1, 2.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(v >> shift));
}

// The length counts the body alone, while the checksum covers type and body, so `start` is taken
// after the length is written.
void Chunk(std::vector<std::uint8_t>& out, std::string_view type, std::span<const std::uint8_t> body) {
  Put32(out, std::uint32_t(body.size()));
  const std::size_t start = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), body.begin(), body.end());
  const uLong crc = crc32(0L, out.data() + start, uInt(out.size() - start));
  Put32(out, std::uint32_t(crc));
}

// Picks the neighbour nearest to a + b - c. For a = 10, b = 20, c = 12 the estimate is 18, so b
// wins. Ties must go to a, then b, because a decoder repeats the same choice.
std::uint8_t Paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return std::uint8_t(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// One row filtered with PNG filter `type` (0 none, 1 sub, 2 up, 3 average, 4 Paeth) into `out`.
void Filter(int type, std::span<const std::uint8_t> row, std::span<const std::uint8_t> above, int bpp,
            std::span<std::uint8_t> out) {
  for (std::size_t x = 0; x < row.size(); ++x) {
    // `bpp` bytes back is the same channel of the pixel to the left. Neighbours outside the
    // picture count as 0.
    const int a = x >= std::size_t(bpp) ? row[x - bpp] : 0;
    const int b = above.empty() ? 0 : above[x];
    const int c = x >= std::size_t(bpp) && !above.empty() ? above[x - bpp] : 0;
    int predicted = 0;
    switch (type) {
      case 1: predicted = a; break;
      case 2: predicted = b; break;
      case 3: predicted = (a + b) / 2; break;
      case 4: predicted = Paeth(a, b, c); break;
      default: break;
    }
    // The difference wraps modulo 256, and decoding wraps back: 3 - 250 is stored as 9, and 250 +
    // 9 gives 3 again.
    out[x] = std::uint8_t(row[x] - predicted);
  }
}

// The usual choice: the filter whose bytes, read as signed, sum smallest in magnitude.
long Cost(std::span<const std::uint8_t> filtered) {
  long sum = 0;
  // A byte of 254 means -2 and costs 2, so small steps down are as cheap as small steps up.
  for (std::uint8_t v : filtered) sum += std::abs(int(std::int8_t(v)));
  return sum;
}

}  // namespace

std::vector<std::uint8_t> EncodeCompactPng(int width, int height, std::span<const std::uint8_t> rgba) {
  if (width <= 0 || height <= 0 || rgba.size() != std::size_t(width) * std::size_t(height) * 4) return {};
  bool opaque = true;
  // Stops at the first pixel that is not fully opaque.
  for (std::size_t i = 3; i < rgba.size() && opaque; i += 4) opaque = rgba[i] == 255;
  const int bpp = opaque ? 3 : 4;
  const std::size_t stride = std::size_t(width) * std::size_t(bpp);

  // One extra byte per row holds the filter type.
  std::vector<std::uint8_t> rows((stride + 1) * std::size_t(height));
  std::vector<std::uint8_t> current(stride), previous;
  std::array<std::vector<std::uint8_t>, 5> candidates;
  for (auto& c : candidates) c.resize(stride);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* source = rgba.data() + std::size_t(y) * std::size_t(width) * 4;
    for (std::size_t x = 0, o = 0; x < std::size_t(width); ++x, source += 4)
      for (int k = 0; k < bpp; ++k) current[o++] = source[k];
    int best = 0;
    long bestCost = 0;
    for (int type = 0; type < 5; ++type) {
      Filter(type, current, previous, bpp, candidates[std::size_t(type)]);
      const long cost = Cost(candidates[std::size_t(type)]);
      // Type 0 sets the first cost; the strict comparison keeps the lower type on a tie.
      if (type == 0 || cost < bestCost) best = type, bestCost = cost;
    }
    std::uint8_t* out = rows.data() + std::size_t(y) * (stride + 1);
    out[0] = std::uint8_t(best);
    std::copy(candidates[std::size_t(best)].begin(), candidates[std::size_t(best)].end(), out + 1);
    // Keeps the unfiltered bytes, since those are what a decoder has rebuilt when it reaches the
    // next row.
    previous = current;
  }

  uLongf packedSize = compressBound(uLong(rows.size()));
  std::vector<std::uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, rows.data(), uLong(rows.size()), kZlibLevel) != Z_OK) return {};
  // compress2 has replaced the worst-case size with the real one, so the unused tail is cut off.
  packed.resize(packedSize);

  static constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> png(kSignature.begin(), kSignature.end());
  std::vector<std::uint8_t> header;
  Put32(header, std::uint32_t(width));
  Put32(header, std::uint32_t(height));
  // 8 bits a channel; colour type 2 (RGB) or 6 (RGBA); deflate, adaptive filtering, no interlace.
  const std::uint8_t colourType = opaque ? 2 : 6;
  for (std::uint8_t v : {std::uint8_t(8), colourType, std::uint8_t(0), std::uint8_t(0), std::uint8_t(0)}) header.push_back(v);
  Chunk(png, "IHDR", header);
  Chunk(png, "IDAT", packed);
  Chunk(png, "IEND", {});
  return png;
}

}  // namespace content
