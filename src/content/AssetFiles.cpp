/*
 * Writes pictures as lossless WebP and sounds as FLAC or WAV, reads them back, and formats and
 * parses the manifest lines that list them. Names are escaped into file names before any path is
 * built. Pictures can be split by SplitLateGrain into an image without its grain plus a recipe,
 * which WritePicture stores in an extra chunk and ReadPicture replays after decoding. Sounds are
 * told apart by their first bytes when read, then either decoded whole into a clip or streamed
 * piece by piece. Most readers report failure as an empty result with a short reason in the error
 * argument.
 */
#include "content/AssetFiles.h"

#include <FLAC/stream_decoder.h>
#include <FLAC/stream_encoder.h>
#include <webp/decode.h>
#include <webp/encode.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

#include "platform/core/Log.h"


namespace content {

namespace fs = std::filesystem;

namespace {

// Keeps letters, digits, '_' and '-' and writes every other byte as '%' and two hex digits, so "a
// b" becomes "a%20b". '/' and '.' are escaped too, which makes the result one path component
// without an extension. '%' itself becomes "%25", so two different names cannot give the same
// text.
std::string FileName(std::string_view name) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Unsigned, so that bytes from 0x80 up shift to an index of 8 to 15 and not to a negative one.
  for (unsigned char c : name) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (plain) {
      out += char(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  // A lone "%" stands for the empty name. No other name produces it, because elsewhere two digits
  // follow each '%'.
  return out.empty() ? std::string("%") : out;
}

// Opening at the end makes tellg the file's size. A file that cannot be opened or read in full
// gives nullopt, while an empty file gives an empty vector.
std::optional<std::vector<std::uint8_t>> ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> bytes(std::size_t(in.tellg()));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()))) return std::nullopt;
  return bytes;
}

bool WriteBytes(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
  std::error_code ec;
  // The error code is not looked at: if the folder could not be made, opening the file fails and
  // the result of flush reports it.
  fs::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  // Flushing before the check brings out write errors that would otherwise surface only in the
  // destructor, where nobody sees them.
  return bool(out.flush());
}


// Lowest byte first, the order RIFF files use on every platform: 0x01020304 is stored as 04 03 02
// 01.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}
void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(std::uint8_t(v));
  out.push_back(std::uint8_t(v >> 8));
}
// The top byte is widened to unsigned before the shift, because moving a value of 128 or more up
// by 24 does not fit a signed int.
std::uint32_t Get32(const std::uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24; }
std::uint16_t Get16(const std::uint8_t* p) { return std::uint16_t(p[0] | p[1] << 8); }

}  // namespace

fs::path PicturePath(const fs::path& dir, std::string_view owner, std::string_view name) {
  return dir / FileName(owner) / (FileName(name) + ".webp");
}

// Prefers the FLAC file when it exists and otherwise answers with the WAV path, without checking
// that one. A sound with neither file is thus reported as missing by whoever opens the path.
fs::path SoundPath(const fs::path& dir, std::string_view name) {
  const fs::path stem = dir / kSoundsOwner / FileName(name);
  fs::path packed = stem;
  packed += ".flac";
  std::error_code ec;
  if (fs::exists(packed, ec)) return packed;
  fs::path plain = stem;
  plain += ".wav";
  return plain;
}

// The path for writing: always FLAC, whatever is on disk. WriteSound goes by this extension when
// it picks the format.
fs::path SoundPathFor(const fs::path& dir, std::string_view name) {
  return dir / kSoundsOwner / (FileName(name) + ".flac");
}

// Gives "owner/name", a tab and the byte count, and for pictures also width, height and a 0 or 1
// for tiling, for example "ui/wall", 5120, 256, 128, 1. ParseManifestLine reads the same order, so
// both must change together. No line end is added.
std::string ManifestLine::Format() const {
  // Appended piece by piece: GCC 12 at -O3 warns falsely on a chain of string additions.
  std::string line = owner;
  line += '/';
  line += name;
  line += '\t';
  line += std::to_string(bytes);
  if (owner != kSoundsOwner) {
    line += '\t';
    line += std::to_string(width);
    line += '\t';
    line += std::to_string(height);
    line += tiles ? "\t1" : "\t0";
  }
  return line;
}

// Splits at the first slash and the first tab, so a name may hold slashes but an owner may not,
// and neither may hold a tab. When it returns false, out may already be partly overwritten.
bool ParseManifestLine(std::string_view line, ManifestLine& out) {
  const auto slash = line.find('/'), tab = line.find('\t');
  if (slash == std::string_view::npos || tab == std::string_view::npos || tab < slash) return false;
  out.owner = std::string(line.substr(0, slash));
  out.name = std::string(line.substr(slash + 1, tab - slash - 1));
  std::istringstream figures{std::string(line.substr(tab + 1))};
  // Sounds carry no size, so values left from an earlier line in a reused object are cleared here.
  out.width = out.height = 0;
  figures >> out.bytes;
  out.tiles = false;
  if (out.owner != kSoundsOwner) {
    int tiles = 0;
    figures >> out.width >> out.height >> tiles;
    out.tiles = tiles != 0;
  }
  // A missing or unreadable number sets the fail state. Merely reaching the end of the text after
  // the last number does not.
  return !figures.fail();
}

namespace {

// The WebP encoder's effort, 0 to 9: 4 packs within 2 % of 6 at two thirds of its time, on every bake.
constexpr int kWebpLevel = 4;
// The late grain's chunk after the image's own: decoders of WebP pass over chunks they do not know.
constexpr char kGrainChunk[] = "GRAN";
// First byte of the chunk body. ParseGrainChunk refuses any other value, so a change to the layout
// needs a new number here.
constexpr std::uint8_t kGrainVersion = 1;

// Stores the exact bits, so grain replayed from the file uses the same values as when it was split
// off. 1.0f becomes 00 00 80 3F.
void PutFloat(std::vector<std::uint8_t>& out, float v) {
  std::uint32_t bits;
  std::memcpy(&bits, &v, 4);
  Put32(out, bits);
}
float GetFloat(const std::uint8_t* p) {
  const std::uint32_t bits = Get32(p);
  float v;
  std::memcpy(&v, &bits, 4);
  return v;
}

// Rect, cell size, amount, seed, clip kind, clip rect and clip radius: 16 + 4 + 4 + 4 + 1 + 16 + 4
// = 49 bytes. GrainChunkBody must write them in this order, and the offsets in ParseGrainChunk
// (16, 20, 24, 28, 29, 45) follow from it.
constexpr std::size_t kPassBytes = 4 * 4 + 4 + 4 + 4 + 1 + 4 * 4 + 4;

void PutRect(std::vector<std::uint8_t>& out, const Rect& r) {
  for (float v : {r.x, r.y, r.width, r.height}) PutFloat(out, v);
}
Rect GetRect(const std::uint8_t* p) { return {GetFloat(p), GetFloat(p + 4), GetFloat(p + 8), GetFloat(p + 12)}; }

// The body is the version, the number of passes, the passes themselves and then the deflated pixel
// mask. More than 255 passes do not fit the one-byte count, and a mask of the wrong length is
// refused.
std::optional<std::vector<std::uint8_t>> GrainChunkBody(const LateGrain& grain, std::size_t pixels) {
  if (grain.where.size() != pixels || grain.passes.empty() || grain.passes.size() > 255) return std::nullopt;
  std::vector<std::uint8_t> body{kGrainVersion, std::uint8_t(grain.passes.size())};
  for (const GrainPass& g : grain.passes) {
    PutRect(body, g.rect);
    PutFloat(body, g.cellSize);
    PutFloat(body, g.amount);
    Put32(body, g.seed);
    body.push_back(std::uint8_t(g.clip.kind));
    PutRect(body, g.clip.rect);
    PutFloat(body, g.clip.radius);
  }
  // One bit a pixel, packed: long runs of the same bit, which deflate folds into little.
  std::vector<std::uint8_t> bits((pixels + 7) / 8);
  // Pixel i goes to byte i / 8, lowest bit first: pixel 10 is bit 2 of byte 1. Ten pixels take (10
  // + 7) / 8 = 2 bytes, with the spare bits left at zero.
  for (std::size_t i = 0; i < pixels; ++i)
    if (grain.where[i]) bits[i / 8] |= std::uint8_t(1u << (i % 8));
  // compressBound gives the largest size the result can have. compress2 then lowers packedSize to
  // what it used, and only that much is appended.
  uLongf packedSize = compressBound(uLong(bits.size()));
  std::vector<std::uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, bits.data(), uLong(bits.size()), 9) != Z_OK) return std::nullopt;
  body.insert(body.end(), packed.begin(), packed.begin() + std::ptrdiff_t(packedSize));
  return body;
}

// Undoes GrainChunkBody. The length is checked against the pass count before any pass is read, and
// whatever follows the passes is taken as the packed mask.
std::optional<LateGrain> ParseGrainChunk(const std::uint8_t* b, std::size_t n, std::size_t pixels) {
  if (n < 2 || b[0] != kGrainVersion) return std::nullopt;
  const std::size_t count = b[1];
  if (count == 0 || n < 2 + count * kPassBytes) return std::nullopt;
  LateGrain grain;
  const std::uint8_t* p = b + 2;
  for (std::size_t k = 0; k < count; ++k, p += kPassBytes) {
    GrainPass g;
    g.rect = GetRect(p);
    g.cellSize = GetFloat(p + 16);
    g.amount = GetFloat(p + 20);
    g.seed = Get32(p + 24);
    // Checked before the cast, so a damaged byte cannot become a clip kind above the last accepted
    // one.
    if (p[28] > std::uint8_t(Clip::Kind::Ellipse)) return std::nullopt;
    g.clip.kind = Clip::Kind(p[28]);
    g.clip.rect = GetRect(p + 29);
    g.clip.radius = GetFloat(p + 45);
    grain.passes.push_back(g);
  }
  std::vector<std::uint8_t> bits((pixels + 7) / 8);
  uLongf unpacked = uLongf(bits.size());
  // The mask must unpack to exactly the bytes that the picture's pixel count calls for. A chunk
  // belonging to a picture of another size normally fails here.
  if (uncompress(bits.data(), &unpacked, p, uLong(b + n - p)) != Z_OK || unpacked != bits.size()) return std::nullopt;
  grain.where.resize(pixels);
  for (std::size_t i = 0; i < pixels; ++i) grain.where[i] = (bits[i / 8] >> (i % 8)) & 1u;
  return grain;
}

// Returns an empty vector on any failure, which WritePicture recognises by its length.
std::vector<std::uint8_t> EncodeWebp(const Picture& p) {
  WebPConfig config;
  WebPPicture picture;
  if (!WebPConfigInit(&config) || !WebPConfigLosslessPreset(&config, kWebpLevel) || !WebPPictureInit(&picture))
    return {};
  // Transparent pixels keep their colour: filtered drawing blends it in at the edges.
  config.exact = 1;
  // Keeps the import in ARGB. Without it the pixels would be converted to YUV and lose their exact
  // values before encoding.
  picture.use_argb = 1;
  picture.width = p.width;
  picture.height = p.height;
  WebPMemoryWriter writer;
  WebPMemoryWriterInit(&writer);
  picture.writer = WebPMemoryWrite;
  picture.custom_ptr = &writer;
  const bool ok = WebPPictureImportRGBA(&picture, p.rgba.data(), p.width * 4) && WebPEncode(&config, &picture);
  // Frees the picture's own pixels but not the encoded output, which belongs to the writer. That
  // is released separately, after the bytes have been copied out.
  WebPPictureFree(&picture);
  std::vector<std::uint8_t> out;
  if (ok) out.assign(writer.mem, writer.mem + writer.size);
  WebPMemoryWriterClear(&writer);
  return out;
}

}  // namespace

// Noise packs badly, so this finds the pixels whose grain can be added again on loading. It
// replays the passes on the ungrained picture and, where the outcome equals the finished pixel,
// keeps the ungrained one and marks it. Other pixels, such as those painted over later, stay
// finished and unmarked.
std::optional<std::pair<Picture, LateGrain>> SplitLateGrain(const Picture& finished, const Picture& ungrained,
                                                            std::vector<GrainPass> passes) {
  const std::size_t pixels = std::size_t(finished.width) * std::size_t(finished.height);
  if (passes.empty() || ungrained.width != finished.width || ungrained.height != finished.height ||
      finished.rgba.size() != pixels * 4 || ungrained.rgba.size() != pixels * 4)
    return std::nullopt;
  std::vector<std::uint8_t> grained = ungrained.rgba;
  for (const GrainPass& g : passes) ApplyGrain(grained, finished.width, finished.height, g);
  Picture kept = finished;
  LateGrain grain{std::move(passes), std::vector<std::uint8_t>(pixels)};
  std::size_t gained = 0;
  for (std::size_t i = 0; i < pixels; ++i) {
    const std::uint8_t* done = &finished.rgba[i * 4];
    // All four channels must match, since a pixel off by one step in a single channel would load
    // with a different colour.
    if (!std::equal(done, done + 4, &grained[i * 4])) continue;
    grain.where[i] = 1;
    const std::uint8_t* before = &ungrained.rgba[i * 4];
    // Counts pixels the grain really changed. Pixels it left alone are marked as well but save
    // nothing by themselves.
    if (!std::equal(done, done + 4, before)) ++gained;
    std::copy(before, before + 4, &kept.rgba[i * 4]);
  }
  // With no changed pixel the mask would only add bytes, so the caller gets nullopt and can store
  // the finished picture as it is.
  if (gained == 0) return std::nullopt;
  return std::pair{std::move(kept), std::move(grain)};
}

bool WritePicture(const fs::path& file, const Picture& p, const LateGrain* grain) {
  // Clamping keeps a negative size from turning into a huge unsigned one before the next line
  // rejects it.
  const std::size_t pixels = std::size_t(std::max(p.width, 0)) * std::size_t(std::max(p.height, 0));
  if (p.width <= 0 || p.height <= 0 || p.rgba.size() != pixels * 4) return false;
  std::vector<std::uint8_t> webp = EncodeWebp(p);
  // The RIFF header alone takes 12 bytes, so anything shorter, above all the empty result of a
  // failed encode, is not a picture.
  if (webp.size() < 12) return false;
  if (grain) {
    auto body = GrainChunkBody(*grain, pixels);
    if (!body) return false;
    webp.insert(webp.end(), kGrainChunk, kGrainChunk + 4);
    Put32(webp, std::uint32_t(body->size()));
    webp.insert(webp.end(), body->begin(), body->end());
    // RIFF chunks start at even offsets, so an odd body gets one filler byte that its size field
    // does not count. A body of 101 bytes adds 4 + 4 + 101 + 1 = 110 in all.
    if (body->size() & 1) webp.push_back(0);
    // The header's size field counts everything after its first 8 bytes. It is taken once the
    // chunk and its filler are in place and patched at offset 4, because Put32 can only append.
    const auto riff = std::uint32_t(webp.size() - 8);
    for (int i = 0; i < 4; ++i) webp[4 + std::size_t(i)] = std::uint8_t(riff >> (8 * i));
  }
  return WriteBytes(file, webp);
}

std::optional<Picture> ReadPicture(const fs::path& file, std::string& error) {
  auto bytes = ReadBytes(file);
  if (!bytes) {
    error = "missing";
    return std::nullopt;
  }
  const std::uint8_t* b = bytes->data();
  const std::size_t n = bytes->size();
  int w = 0, h = 0;
  // The length test comes first so that the comparisons stay inside the buffer.
  if (n < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WEBP", 4) != 0 || !WebPGetInfo(b, n, &w, &h)) {
    error = "not a readable picture";
    return std::nullopt;
  }
  Picture p{w, h, std::vector<std::uint8_t>(std::size_t(w) * std::size_t(h) * 4)};
  if (!WebPDecodeRGBAInto(b, n, p.rgba.data(), p.rgba.size(), w * 4)) {
    error = "not a readable picture";
    return std::nullopt;
  }
  // Walks the chunks after the 12-byte header, each with a 4-byte tag and a 4-byte size before its
  // body. The image's own chunks are passed over here, as they are already decoded.
  for (std::size_t at = 12; at + 8 <= n;) {
    const std::uint32_t size = Get32(b + at + 4);
    const std::size_t body = at + 8;
    // Compared with what is left, not added to the offset, so a large size cannot wrap around. A
    // chunk that claims more than the file holds ends the walk.
    if (size > n - body) break;
    if (std::memcmp(b + at, kGrainChunk, 4) == 0) {
      auto grain = ParseGrainChunk(b + body, size, std::size_t(w) * std::size_t(h));
      if (!grain) {
        // A damaged chunk fails the whole picture, so it is not shown with its grain silently
        // missing.
        error = "a broken grain chunk";
        return std::nullopt;
      }
      // Replayed in stored order, the order SplitLateGrain tested them in, and only for the marked
      // pixels.
      for (const GrainPass& g : grain->passes) ApplyGrain(p.rgba, w, h, g, grain->where.data());
    }
    at = body + size + (size & 1);
  }
  return p;
}

namespace {

// Called by the encoder for each piece of output, the header included, and collects them in the
// vector passed as context.
FLAC__StreamEncoderWriteStatus AppendEncoded(const FLAC__StreamEncoder*, const FLAC__byte buffer[], size_t bytes,
                                             uint32_t, uint32_t, void* context) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  out->insert(out->end(), buffer, buffer + bytes);
  return FLAC__STREAM_ENCODER_WRITE_STATUS_OK;
}

// A FLAC stream read from memory into a clip.
struct FlacReading {
  explicit FlacReading(const std::vector<std::uint8_t>& b) : bytes(b) {}
  // Only a reference: the bytes must outlive the decoding.
  const std::vector<std::uint8_t>& bytes;
  std::size_t at = 0;
  engine::AudioClip clip;
  unsigned bitsPerSample = 0;
  std::string error;
};

// Hands over as much as is left, up to the decoder's buffer size, and reports the end of the
// stream once nothing remains.
FLAC__StreamDecoderReadStatus ReadEncoded(const FLAC__StreamDecoder*, FLAC__byte buffer[], size_t* bytes, void* context) {
  auto* r = static_cast<FlacReading*>(context);
  const std::size_t n = std::min(*bytes, r->bytes.size() - r->at);
  std::memcpy(buffer, r->bytes.data() + r->at, n);
  r->at += n;
  *bytes = n;
  return n == 0 ? FLAC__STREAM_DECODER_READ_STATUS_END_OF_STREAM : FLAC__STREAM_DECODER_READ_STATUS_CONTINUE;
}

// FLAC delivers one array per channel, while clips hold the channels interleaved: in stereo,
// sample 5 of channel 1 lands at 5 * 2 + 1 = 11. Before TakeFormat has run, the depth and channel
// count are still zero, so a frame without a stream header is refused.
FLAC__StreamDecoderWriteStatus TakeDecoded(const FLAC__StreamDecoder*, const FLAC__Frame* frame,
                                           const FLAC__int32* const channels[], void* context) {
  auto* r = static_cast<FlacReading*>(context);
  if (r->bitsPerSample != 16 || int(frame->header.channels) != r->clip.channels) {
    r->error = "not 16-bit sound";
    return FLAC__STREAM_DECODER_WRITE_STATUS_ABORT;
  }
  const std::size_t n = frame->header.blocksize, count = frame->header.channels, first = r->clip.samples.size();
  r->clip.samples.resize(first + n * count);
  std::int16_t* out = r->clip.samples.data() + first;
  for (std::size_t c = 0; c < count; ++c)
    for (std::size_t i = 0; i < n; ++i) out[i * count + c] = std::int16_t(channels[c][i]);
  return FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
}

void TakeFormat(const FLAC__StreamDecoder*, const FLAC__StreamMetadata* metadata, void* context) {
  if (metadata->type != FLAC__METADATA_TYPE_STREAMINFO) return;
  auto* r = static_cast<FlacReading*>(context);
  r->clip.sampleRate = int(metadata->data.stream_info.sample_rate);
  r->clip.channels = int(metadata->data.stream_info.channels);
  r->bitsPerSample = metadata->data.stream_info.bits_per_sample;
  // Only a reservation. A stream that does not state its length gives zero here, and the vector
  // grows as frames arrive.
  r->clip.samples.reserve(std::size_t(metadata->data.stream_info.total_samples) * std::size_t(r->clip.channels));
}

// The decoder may recover and carry on after such an error, so it is noted for ReadFlac to refuse
// the sound afterwards. The first reason is kept.
void NoteBroken(const FLAC__StreamDecoder*, FLAC__StreamDecoderErrorStatus, void* context) {
  auto* r = static_cast<FlacReading*>(context);
  if (r->error.empty()) r->error = "a broken FLAC stream";
}

bool WriteFlac(const fs::path& file, const engine::AudioClip& clip) {
  // FLAC holds at most 8 channels, and the samples must divide evenly into frames, one sample per
  // channel.
  if (clip.channels <= 0 || clip.channels > 8 || clip.sampleRate <= 0 ||
      clip.samples.size() % std::size_t(clip.channels) != 0)
    return false;
  std::unique_ptr<FLAC__StreamEncoder, decltype(&FLAC__stream_encoder_delete)> encoder(FLAC__stream_encoder_new(),
                                                                                      &FLAC__stream_encoder_delete);
  if (!encoder) return false;
  // One frame is one sample for every channel, so 88200 stereo samples make 44100 frames. This
  // count ends up in the stream header.
  const std::size_t frames = clip.samples.size() / std::size_t(clip.channels);
  FLAC__StreamEncoder* e = encoder.get();
  // The strongest level: the bake encodes once, the game only decodes, and decoding costs the same.
  bool ok = FLAC__stream_encoder_set_channels(e, unsigned(clip.channels)) &&
            FLAC__stream_encoder_set_bits_per_sample(e, 16) &&
            FLAC__stream_encoder_set_sample_rate(e, unsigned(clip.sampleRate)) &&
            FLAC__stream_encoder_set_compression_level(e, 8) &&
            FLAC__stream_encoder_set_total_samples_estimate(e, frames);
  std::vector<std::uint8_t> flac;
  // With no seek callback the encoder cannot go back and correct its header. The sample total set
  // above is therefore what readers such as ReadSoundHead will see, and it has to be exact.
  ok = ok && FLAC__stream_encoder_init_stream(e, AppendEncoded, nullptr, nullptr, nullptr, &flac) ==
                 FLAC__STREAM_ENCODER_INIT_STATUS_OK;
  if (!ok) return false;
  // The encoder takes 32-bit integers even for 16-bit sound.
  const std::vector<FLAC__int32> wide(clip.samples.begin(), clip.samples.end());
  ok = frames == 0 || FLAC__stream_encoder_process_interleaved(e, wide.data(), unsigned(frames));
  // Finish stands before ok so that it runs even after a failed encode. It also pushes out the
  // last partial block, so the bytes are complete only after it.
  ok = FLAC__stream_encoder_finish(e) && ok;
  return ok && WriteBytes(file, flac);
}

// Writes the 44-byte header of plain 16-bit PCM, followed by the samples.
bool WriteWav(const fs::path& file, const engine::AudioClip& clip) {
  if (clip.channels <= 0 || clip.sampleRate <= 0) return false;
  const auto dataBytes = std::uint32_t(clip.samples.size() * 2);
  std::vector<std::uint8_t> wav;
  wav.reserve(44 + dataBytes);
  for (char c : std::string_view("RIFF")) wav.push_back(std::uint8_t(c));
  // The size of everything after these first 8 bytes: the other 36 header bytes plus the samples.
  Put32(wav, 36 + dataBytes);
  for (char c : std::string_view("WAVEfmt ")) wav.push_back(std::uint8_t(c));
  Put32(wav, 16);
  Put16(wav, 1);  // PCM
  Put16(wav, std::uint16_t(clip.channels));
  Put32(wav, std::uint32_t(clip.sampleRate));
  // Bytes per second, then bytes per frame in the next field. Stereo at 44100 gives 44100 * 2 * 2
  // = 176400 and 4.
  Put32(wav, std::uint32_t(clip.sampleRate * clip.channels * 2));
  Put16(wav, std::uint16_t(clip.channels * 2));
  Put16(wav, 16);
  for (char c : std::string_view("data")) wav.push_back(std::uint8_t(c));
  Put32(wav, dataBytes);
  for (std::int16_t s : clip.samples) Put16(wav, std::uint16_t(s));
  return WriteBytes(file, wav);
}

// Walks the chunks as ReadPicture does and skips the ones it does not know. The format must come
// before the samples; a data chunk met earlier is passed over.
std::optional<engine::AudioClip> ReadWav(const std::vector<std::uint8_t>& bytes, std::string& error) {
  const std::uint8_t* b = bytes.data();
  const std::size_t n = bytes.size();
  if (n < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0) {
    error = "not a WAV file";
    return std::nullopt;
  }
  engine::AudioClip clip;
  bool haveFormat = false;
  for (std::size_t at = 12; at + 8 <= n;) {
    const std::uint32_t size = Get32(b + at + 4);
    const std::size_t body = at + 8;
    if (size > n - body) break;
    if (std::memcmp(b + at, "fmt ", 4) == 0 && size >= 16) {
      // Format tag 1 is uncompressed PCM, and the bits per sample stand 14 bytes into the chunk.
      if (Get16(b + body) != 1 || Get16(b + body + 14) != 16) {
        error = "not 16-bit PCM";
        return std::nullopt;
      }
      clip.channels = Get16(b + body + 2);
      clip.sampleRate = int(Get32(b + body + 4));
      haveFormat = clip.channels > 0 && clip.sampleRate > 0;
    } else if (std::memcmp(b + at, "data", 4) == 0 && haveFormat) {
      // Two bytes a sample, so an odd last byte is dropped.
      clip.samples.resize(size / 2);
      for (std::size_t i = 0; i < clip.samples.size(); ++i) clip.samples[i] = std::int16_t(Get16(b + body + 2 * i));
      return clip;
    }
    at = body + size + (size & 1);
  }
  error = haveFormat ? "no sample data" : "no PCM format";
  return std::nullopt;
}

// Decodes the whole stream through the callbacks above, which share one FlacReading. The outcome
// is judged from that object after decoding, because the callbacks can only leave notes in it.
std::optional<engine::AudioClip> ReadFlac(const std::vector<std::uint8_t>& bytes, std::string& error) {
  std::unique_ptr<FLAC__StreamDecoder, decltype(&FLAC__stream_decoder_delete)> decoder(FLAC__stream_decoder_new(),
                                                                                      &FLAC__stream_decoder_delete);
  FlacReading reading(bytes);
  // Zeroed so that a stream whose header never arrived can be recognised after decoding.
  reading.clip.channels = 0;
  reading.clip.sampleRate = 0;
  if (!decoder || FLAC__stream_decoder_init_stream(decoder.get(), ReadEncoded, nullptr, nullptr, nullptr, nullptr,
                                                   TakeDecoded, TakeFormat, NoteBroken, &reading) !=
                      FLAC__STREAM_DECODER_INIT_STATUS_OK) {
    error = "not readable";
    return std::nullopt;
  }
  const bool decoded = FLAC__stream_decoder_process_until_end_of_stream(decoder.get());
  FLAC__stream_decoder_finish(decoder.get());
  // A reason noted by a callback says more than this general one, so it is kept when there is one.
  if (reading.error.empty() && (!decoded || reading.clip.channels <= 0 || reading.clip.sampleRate <= 0))
    reading.error = "no sound format";
  if (!reading.error.empty()) {
    error = std::move(reading.error);
    return std::nullopt;
  }
  return std::move(reading.clip);
}

// A FLAC file read a few thousand samples at a time.
class FlacFileReader : public engine::SampleReader {
 public:
  // Reads only as far as the end of the metadata, so the rate, channels and length are known on
  // return while no samples are decoded yet. The decoder keeps the reader's address as its
  // context, which is why the object is made on the heap and must not be copied or moved.
  static std::unique_ptr<FlacFileReader> Open(const fs::path& file, std::string& error) {
    std::unique_ptr<FlacFileReader> r(new FlacFileReader(file));
    if (!r->decoder_ ||
        FLAC__stream_decoder_init_file(r->decoder_.get(), file.c_str(), Take, Format, Broken, r.get()) !=
            FLAC__STREAM_DECODER_INIT_STATUS_OK) {
      error = "missing";
      return nullptr;
    }
    if (!FLAC__stream_decoder_process_until_end_of_metadata(r->decoder_.get()) || r->channels <= 0 ||
        r->sampleRate <= 0) {
      error = r->error_.empty() ? "no sound format" : r->error_;
      return nullptr;
    }
    if (r->bitsPerSample_ != 16) {
      error = "not 16-bit sound";
      return nullptr;
    }
    return r;
  }

  // Counts single samples, not frames, and returns fewer than asked only at the end or after an
  // error. A stereo block of 4096 frames puts 8192 samples in pending_: requests of 3000 take
  // 3000, 3000, then 2192 plus 808 from the next block.
  std::size_t Read(std::span<std::int16_t> out) override {
    std::size_t filled = 0;
    while (filled < out.size()) {
      if (at_ == pending_.size()) {
        pending_.clear();
        at_ = 0;
        if (ended_) break;
        // One step may yield a metadata block or no samples at all, so the loop goes round and
        // looks at pending_ again.
        const bool ok = FLAC__stream_decoder_process_single(decoder_.get());
        if (!ok || !error_.empty() ||
            FLAC__stream_decoder_get_state(decoder_.get()) == FLAC__STREAM_DECODER_END_OF_STREAM) {
          // Samples delivered by this last step are still handed out, because ended_ is tested
          // only when pending_ is empty. It also stops further decoding, so the warning is logged
          // once.
          ended_ = true;
          if (!error_.empty() || !ok) LOG_WARN("CONTENT: sound file '{}' is {}", engine::Escaped(file_.string()),
                                               error_.empty() ? "not readable" : error_);
        }
        continue;
      }
      const std::size_t n = std::min(out.size() - filled, pending_.size() - at_);
      std::copy_n(pending_.begin() + std::ptrdiff_t(at_), n, out.begin() + std::ptrdiff_t(filled));
      at_ += n;
      filled += n;
    }
    return filled;
  }

  int sampleRate = 0, channels = 0;
  // Taken from the stream header, and zero when the header does not state a length.
  std::size_t frames = 0;

 private:
  explicit FlacFileReader(fs::path file) : file_(std::move(file)) {}

  // Runs inside process_single and appends interleaved samples to pending_. Read has just cleared
  // that buffer, and its memory is reused from block to block.
  static FLAC__StreamDecoderWriteStatus Take(const FLAC__StreamDecoder*, const FLAC__Frame* frame,
                                             const FLAC__int32* const channels[], void* context) {
    auto* r = static_cast<FlacFileReader*>(context);
    if (int(frame->header.channels) != r->channels || frame->header.bits_per_sample != 16) {
      r->error_ = "not 16-bit sound";
      return FLAC__STREAM_DECODER_WRITE_STATUS_ABORT;
    }
    const std::size_t n = frame->header.blocksize, count = frame->header.channels, first = r->pending_.size();
    r->pending_.resize(first + n * count);
    std::int16_t* out = r->pending_.data() + first;
    for (std::size_t c = 0; c < count; ++c)
      for (std::size_t i = 0; i < n; ++i) out[i * count + c] = std::int16_t(channels[c][i]);
    return FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
  }
  static void Format(const FLAC__StreamDecoder*, const FLAC__StreamMetadata* metadata, void* context) {
    if (metadata->type != FLAC__METADATA_TYPE_STREAMINFO) return;
    auto* r = static_cast<FlacFileReader*>(context);
    r->sampleRate = int(metadata->data.stream_info.sample_rate);
    r->channels = int(metadata->data.stream_info.channels);
    r->bitsPerSample_ = metadata->data.stream_info.bits_per_sample;
    r->frames = std::size_t(metadata->data.stream_info.total_samples);
  }
  static void Broken(const FLAC__StreamDecoder*, FLAC__StreamDecoderErrorStatus, void* context) {
    auto* r = static_cast<FlacFileReader*>(context);
    if (r->error_.empty()) r->error_ = "a broken FLAC stream";
  }

  fs::path file_;
  // Deleting the decoder also closes the file it opened.
  std::unique_ptr<FLAC__StreamDecoder, decltype(&FLAC__stream_decoder_delete)> decoder_{FLAC__stream_decoder_new(),
                                                                                        &FLAC__stream_decoder_delete};
  unsigned bitsPerSample_ = 0;
  // Decoded samples not yet handed out start at at_; those before it are already used.
  std::vector<std::int16_t> pending_;
  std::size_t at_ = 0;
  bool ended_ = false;
  std::string error_;
};

// Samples already in memory handed out in pieces (a WAV file is read whole).
class HeldSamplesReader : public engine::SampleReader {
 public:
  explicit HeldSamplesReader(std::vector<std::int16_t> samples) : samples_(std::move(samples)) {}
  std::size_t Read(std::span<std::int16_t> out) override {
    // At the end the remainder is zero, so further calls return 0.
    const std::size_t n = std::min(out.size(), samples_.size() - at_);
    std::copy_n(samples_.begin() + std::ptrdiff_t(at_), n, out.begin());
    at_ += n;
    return n;
  }

 private:
  std::vector<std::int16_t> samples_;
  std::size_t at_ = 0;
};

// Goes by the first four bytes, not the extension. A missing or shorter file counts as not FLAC,
// and the WAV path then reports the reason.
bool IsFlacFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  char magic[4] = {};
  return in.read(magic, 4) && std::memcmp(magic, "fLaC", 4) == 0;
}

}  // namespace

// Here the extension decides: ".flac" gives FLAC, anything else WAV.
bool WriteSound(const fs::path& file, const engine::AudioClip& clip) {
  return file.extension() == ".flac" ? WriteFlac(file, clip) : WriteWav(file, clip);
}

std::optional<engine::AudioClip> ReadSound(const fs::path& file, std::string& error) {
  auto bytes = ReadBytes(file);
  if (!bytes) {
    error = "missing";
    return std::nullopt;
  }
  if (bytes->size() >= 4 && std::memcmp(bytes->data(), "fLaC", 4) == 0) return ReadFlac(*bytes, error);
  return ReadWav(*bytes, error);
}

// For FLAC the clip comes back without samples, only with rate, channels and the length in
// sourceFrames. Other files are read whole, so their samples are in the clip too.
std::optional<engine::AudioClip> ReadSoundHead(const fs::path& file, std::string& error) {
  if (!IsFlacFile(file)) {
    auto clip = ReadSound(file, error);
    if (clip) clip->sourceFrames = clip->frames();
    return clip;
  }
  auto reader = FlacFileReader::Open(file, error);
  if (!reader) return std::nullopt;
  engine::AudioClip clip;
  clip.sampleRate = reader->sampleRate;
  clip.channels = reader->channels;
  clip.sourceFrames = reader->frames;
  return clip;
}

// FLAC is decoded as it is read, while other sounds are loaded first and served from memory. Null
// means failure, with the reason in error.
std::unique_ptr<engine::SampleReader> OpenSound(const fs::path& file, std::string& error) {
  if (IsFlacFile(file)) return FlacFileReader::Open(file, error);
  auto clip = ReadSound(file, error);
  if (!clip) return nullptr;
  return std::make_unique<HeldSamplesReader>(std::move(clip->samples));
}

}  // namespace content
