// The files the build bakes the painted art and synthesised sounds into: one lossless WebP per
// picture under its skin's folder, one 16-bit file per sound, FLAC (lossless) or WAV. Pure
// functions; safe on any thread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/Painter.h"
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

// A picture kept as it was before its last grain: the grain goes back on at load, on the pixels
// `where` marks (one byte a pixel, width x height); the others are kept as finished.
struct LateGrain {
  std::vector<GrainPass> passes;
  std::vector<std::uint8_t> where;
};
// Splits a finished picture from the same picture painted with its grain deferred: the pixels
// that the grain alone finishes are kept ungrained, the rest as finished. nullopt when the grain
// finishes no pixel.
std::optional<std::pair<Picture, LateGrain>> SplitLateGrain(const Picture& finished, const Picture& ungrained,
                                                            std::vector<GrainPass> passes);

// DIR/<owner>/<name>.webp; characters outside [A-Za-z0-9_-] are written as %XX so no name leaves DIR.
std::filesystem::path PicturePath(const std::filesystem::path& dir, std::string_view owner, std::string_view name);
// DIR/sounds/<name>.flac or .wav, whichever the bake wrote, named the same way.
std::filesystem::path SoundPath(const std::filesystem::path& dir, std::string_view name);
// Where the bake writes the sound named `name`: every sound is packed losslessly as FLAC.
std::filesystem::path SoundPathFor(const std::filesystem::path& dir, std::string_view name);

// Writes the picture as lossless WebP (every byte of every pixel, alpha 0 included), with its late
// grain in a chunk of its own when given; false on failure.
bool WritePicture(const std::filesystem::path& file, const Picture& picture, const LateGrain* grain = nullptr);
// Reads a picture written by WritePicture, its late grain put on. nullopt with `error` set when
// missing or unreadable.
std::optional<Picture> ReadPicture(const std::filesystem::path& file, std::string& error);

// Writes the clip as FLAC when the file is named .flac, else as 16-bit PCM WAV; false on failure.
bool WriteSound(const std::filesystem::path& file, const engine::AudioClip& clip);
// Reads a sound written by WriteSound (FLAC or WAV, told by its first bytes); the clip's name is
// left empty. nullopt with `error` set on failure.
std::optional<engine::AudioClip> ReadSound(const std::filesystem::path& file, std::string& error);
// A sound's format and length (`sourceFrames`) without decoding a FLAC file (a WAV file comes with
// its samples). nullopt with `error` set on failure.
std::optional<engine::AudioClip> ReadSoundHead(const std::filesystem::path& file, std::string& error);
// A reader of the sound's samples from the first one; nullptr with `error` set on failure.
std::unique_ptr<engine::SampleReader> OpenSound(const std::filesystem::path& file, std::string& error);

}  // namespace content
