#include "content/AssetFiles.h"

#include <stb_image.h>

#include <array>
#include <cstring>
#include <fstream>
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

fs::path SoundPath(const fs::path& dir, std::string_view name) { return dir / kSoundsOwner / (FileName(name) + ".wav"); }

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

bool WriteSound(const fs::path& file, const engine::AudioClip& clip) {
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

std::optional<engine::AudioClip> ReadSound(const fs::path& file, std::string& error) {
  auto bytes = ReadBytes(file);
  if (!bytes) {
    error = "missing";
    return std::nullopt;
  }
  const std::uint8_t* b = bytes->data();
  const std::size_t n = bytes->size();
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

}  // namespace content
