// The files the build bakes the painted art and synthesised sounds into: one PNG per picture under
// its skin's folder, one 16-bit file per sound, FLAC (lossless) or WAV. Pure functions; safe on any
// thread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace content {

// The bake's list of its files, in the order the scenes make them: one line a file,
// "<owner>/<name> TAB <bytes>", and for a picture " TAB <width> TAB <height> TAB <tiles 0|1>".
inline constexpr const char* kManifestName = "baked.txt";
// The owner of the sounds; every other owner is a skin.
inline constexpr const char* kSoundsOwner = "sounds";

struct ManifestLine {
  std::string owner, name;
  std::uintmax_t bytes = 0;
  int width = 0, height = 0;
  bool tiles = false;  // the picture repeats across a surface
  std::string Format() const;
};
bool ParseManifestLine(std::string_view line, ManifestLine& out);

// Decoded picture: RGBA8, rows from the top (engine::Texture's layout, without its identity).
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// DIR/<owner>/<name>.png; characters outside [A-Za-z0-9_-] are written as %XX so no name leaves DIR.
std::filesystem::path PicturePath(const std::filesystem::path& dir, std::string_view owner, std::string_view name);
// DIR/sounds/<name>.flac or .wav, whichever the bake wrote, named the same way.
std::filesystem::path SoundPath(const std::filesystem::path& dir, std::string_view name);
// Sounds this long or longer (music, ambience) are packed as FLAC: they are most of the sounds'
// bytes and are read once. Shorter ones, the effects a hunt loads, stay plain 16-bit WAV, read
// without decoding.
inline constexpr float kPackedSoundSeconds = 3.0f;
// Where the bake writes this clip named `name`.
std::filesystem::path SoundPathFor(const std::filesystem::path& dir, std::string_view name,
                                   const engine::AudioClip& clip);

// Writes the picture as PNG (lossless: every byte of every pixel, alpha 0 included); false on failure.
bool WritePicture(const std::filesystem::path& file, const Picture& picture);
// Reads a PNG written by WritePicture. nullopt with `error` set when missing or unreadable.
std::optional<Picture> ReadPicture(const std::filesystem::path& file, std::string& error);

// Writes the clip as FLAC when the file is named .flac, else as 16-bit PCM WAV; false on failure.
bool WriteSound(const std::filesystem::path& file, const engine::AudioClip& clip);
// Reads a sound written by WriteSound (FLAC or WAV, told by its first bytes); the clip's name is
// left empty. nullopt with `error` set on failure.
std::optional<engine::AudioClip> ReadSound(const std::filesystem::path& file, std::string& error);

}  // namespace content
