#include "content/AssetFiles.h"

#include <FLAC/stream_decoder.h>
#include <FLAC/stream_encoder.h>
#include <stb_image.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

#include "content/PngEncoder.h"

namespace content {

namespace fs = std::filesystem;

namespace {

std::string FileName(std::string_view name) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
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
  return out.empty() ? std::string("%") : out;
}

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
  fs::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return bool(out.flush());
}


void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}
void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(std::uint8_t(v));
  out.push_back(std::uint8_t(v >> 8));
}
std::uint32_t Get32(const std::uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24; }
std::uint16_t Get16(const std::uint8_t* p) { return std::uint16_t(p[0] | p[1] << 8); }

}  // namespace

fs::path PicturePath(const fs::path& dir, std::string_view owner, std::string_view name) {
  return dir / FileName(owner) / (FileName(name) + ".png");
}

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

fs::path SoundPathFor(const fs::path& dir, std::string_view name, const engine::AudioClip& clip) {
  return dir / kSoundsOwner / (FileName(name) + (clip.length() >= kPackedSoundSeconds ? ".flac" : ".wav"));
}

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

bool ParseManifestLine(std::string_view line, ManifestLine& out) {
  const auto slash = line.find('/'), tab = line.find('\t');
  if (slash == std::string_view::npos || tab == std::string_view::npos || tab < slash) return false;
  out.owner = std::string(line.substr(0, slash));
  out.name = std::string(line.substr(slash + 1, tab - slash - 1));
  std::istringstream figures{std::string(line.substr(tab + 1))};
  out.width = out.height = 0;
  figures >> out.bytes;
  out.tiles = false;
  if (out.owner != kSoundsOwner) {
    int tiles = 0;
    figures >> out.width >> out.height >> tiles;
    out.tiles = tiles != 0;
  }
  return !figures.fail();
}

bool WritePicture(const fs::path& file, const Picture& p) {
  if (p.width <= 0 || p.height <= 0 || p.rgba.size() != std::size_t(p.width) * std::size_t(p.height) * 4) return false;
  const std::vector<std::uint8_t> png = EncodeCompactPng(p.width, p.height, p.rgba);
  if (png.empty()) return false;
  return WriteBytes(file, png);
}

std::optional<Picture> ReadPicture(const fs::path& file, std::string& error) {
  auto bytes = ReadBytes(file);
  if (!bytes) {
    error = "missing";
    return std::nullopt;
  }
  int w = 0, h = 0, channels = 0;
  stbi_uc* pixels = stbi_load_from_memory(bytes->data(), int(bytes->size()), &w, &h, &channels, 4);
  if (!pixels) {
    error = "not a readable PNG";
    return std::nullopt;
  }
  Picture p{w, h, std::vector<std::uint8_t>(pixels, pixels + std::size_t(w) * std::size_t(h) * 4)};
  stbi_image_free(pixels);
  return p;
}

namespace {

FLAC__StreamEncoderWriteStatus AppendEncoded(const FLAC__StreamEncoder*, const FLAC__byte buffer[], size_t bytes,
                                             uint32_t, uint32_t, void* context) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  out->insert(out->end(), buffer, buffer + bytes);
  return FLAC__STREAM_ENCODER_WRITE_STATUS_OK;
}

// A FLAC stream read from memory into a clip.
struct FlacReading {
  explicit FlacReading(const std::vector<std::uint8_t>& b) : bytes(b) {}
  const std::vector<std::uint8_t>& bytes;
  std::size_t at = 0;
  engine::AudioClip clip;
  unsigned bitsPerSample = 0;
  std::string error;
};

FLAC__StreamDecoderReadStatus ReadEncoded(const FLAC__StreamDecoder*, FLAC__byte buffer[], size_t* bytes, void* context) {
  auto* r = static_cast<FlacReading*>(context);
  const std::size_t n = std::min(*bytes, r->bytes.size() - r->at);
  std::memcpy(buffer, r->bytes.data() + r->at, n);
  r->at += n;
  *bytes = n;
  return n == 0 ? FLAC__STREAM_DECODER_READ_STATUS_END_OF_STREAM : FLAC__STREAM_DECODER_READ_STATUS_CONTINUE;
}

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
  r->clip.samples.reserve(std::size_t(metadata->data.stream_info.total_samples) * std::size_t(r->clip.channels));
}

void NoteBroken(const FLAC__StreamDecoder*, FLAC__StreamDecoderErrorStatus, void* context) {
  auto* r = static_cast<FlacReading*>(context);
  if (r->error.empty()) r->error = "a broken FLAC stream";
}

bool WriteFlac(const fs::path& file, const engine::AudioClip& clip) {
  if (clip.channels <= 0 || clip.channels > 8 || clip.sampleRate <= 0 ||
      clip.samples.size() % std::size_t(clip.channels) != 0)
    return false;
  std::unique_ptr<FLAC__StreamEncoder, decltype(&FLAC__stream_encoder_delete)> encoder(FLAC__stream_encoder_new(),
                                                                                      &FLAC__stream_encoder_delete);
  if (!encoder) return false;
  const std::size_t frames = clip.samples.size() / std::size_t(clip.channels);
  FLAC__StreamEncoder* e = encoder.get();
  // The strongest level: the bake encodes once, the game only decodes, and decoding costs the same.
  bool ok = FLAC__stream_encoder_set_channels(e, unsigned(clip.channels)) &&
            FLAC__stream_encoder_set_bits_per_sample(e, 16) &&
            FLAC__stream_encoder_set_sample_rate(e, unsigned(clip.sampleRate)) &&
            FLAC__stream_encoder_set_compression_level(e, 8) &&
            FLAC__stream_encoder_set_total_samples_estimate(e, frames);
  std::vector<std::uint8_t> flac;
  ok = ok && FLAC__stream_encoder_init_stream(e, AppendEncoded, nullptr, nullptr, nullptr, &flac) ==
                 FLAC__STREAM_ENCODER_INIT_STATUS_OK;
  if (!ok) return false;
  const std::vector<FLAC__int32> wide(clip.samples.begin(), clip.samples.end());
  ok = frames == 0 || FLAC__stream_encoder_process_interleaved(e, wide.data(), unsigned(frames));
  ok = FLAC__stream_encoder_finish(e) && ok;
  return ok && WriteBytes(file, flac);
}

bool WriteWav(const fs::path& file, const engine::AudioClip& clip) {
  if (clip.channels <= 0 || clip.sampleRate <= 0) return false;
  const auto dataBytes = std::uint32_t(clip.samples.size() * 2);
  std::vector<std::uint8_t> wav;
  wav.reserve(44 + dataBytes);
  for (char c : std::string_view("RIFF")) wav.push_back(std::uint8_t(c));
  Put32(wav, 36 + dataBytes);
  for (char c : std::string_view("WAVEfmt ")) wav.push_back(std::uint8_t(c));
  Put32(wav, 16);
  Put16(wav, 1);  // PCM
  Put16(wav, std::uint16_t(clip.channels));
  Put32(wav, std::uint32_t(clip.sampleRate));
  Put32(wav, std::uint32_t(clip.sampleRate * clip.channels * 2));
  Put16(wav, std::uint16_t(clip.channels * 2));
  Put16(wav, 16);
  for (char c : std::string_view("data")) wav.push_back(std::uint8_t(c));
  Put32(wav, dataBytes);
  for (std::int16_t s : clip.samples) Put16(wav, std::uint16_t(s));
  return WriteBytes(file, wav);
}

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
      if (Get16(b + body) != 1 || Get16(b + body + 14) != 16) {
        error = "not 16-bit PCM";
        return std::nullopt;
      }
      clip.channels = Get16(b + body + 2);
      clip.sampleRate = int(Get32(b + body + 4));
      haveFormat = clip.channels > 0 && clip.sampleRate > 0;
    } else if (std::memcmp(b + at, "data", 4) == 0 && haveFormat) {
      clip.samples.resize(size / 2);
      for (std::size_t i = 0; i < clip.samples.size(); ++i) clip.samples[i] = std::int16_t(Get16(b + body + 2 * i));
      return clip;
    }
    at = body + size + (size & 1);
  }
  error = haveFormat ? "no sample data" : "no PCM format";
  return std::nullopt;
}

std::optional<engine::AudioClip> ReadFlac(const std::vector<std::uint8_t>& bytes, std::string& error) {
  std::unique_ptr<FLAC__StreamDecoder, decltype(&FLAC__stream_decoder_delete)> decoder(FLAC__stream_decoder_new(),
                                                                                      &FLAC__stream_decoder_delete);
  FlacReading reading(bytes);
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
  if (reading.error.empty() && (!decoded || reading.clip.channels <= 0 || reading.clip.sampleRate <= 0))
    reading.error = "no sound format";
  if (!reading.error.empty()) {
    error = std::move(reading.error);
    return std::nullopt;
  }
  return std::move(reading.clip);
}

}  // namespace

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

}  // namespace content
