// The art and sounds the build baked (see AssetFiles.h), read by the game instead of painting them.
// A baked picture is handed out at once with its size and a pixel source: worker threads decode it
// from the moment its skin is made, and the device takes the pixels when it first draws it (or
// decodes them at once if no worker has started). Once the device holds its own copy the pixels
// are freed, and read again if it ever needs them again. Headless, nothing waits for a decode.
// Without a folder in use every asset is painted, as the tests and the bake tool do.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "content/AssetFiles.h"
#include "platform/audio/AudioClip.h"
#include "platform/render/Texture.h"

namespace content {

class BakedAssets;

// A baked picture's pixels: the worker's decode, or the file read now; painted if the file fails.
class BakedPicture : public engine::PixelSource {
 public:
  BakedPicture(BakedAssets& assets, std::filesystem::path dir, std::string owner, std::string name, int width,
               int height, std::function<engine::Texture()> paint);
  std::vector<std::uint8_t> Read() override;
  void Prefetch() override;

 private:
  BakedAssets& assets_;
  std::filesystem::path dir_;
  std::string owner_, name_;
  int width_, height_;
  std::function<engine::Texture()> paint_;
};

class BakedAssets {
 public:
  // The process's baked assets (main thread: Use, Prefetch, Texture, Sound).
  static BakedAssets& Get();

  BakedAssets() = default;
  ~BakedAssets();
  BakedAssets(const BakedAssets&) = delete;
  BakedAssets& operator=(const BakedAssets&) = delete;

  // Reads assets from DIR from now on; a folder that is missing logs one warning and paints instead.
  // An empty path stops using baked assets. Without `decodeAhead` (nothing is drawn: headless) a
  // picture is decoded only when its pixels are asked for.
  void Use(const std::filesystem::path& dir, bool decodeAhead = true);
  bool inUse() const { return !dir_.empty(); }
  const std::filesystem::path& dir() const { return dir_; }

  // Starts decoding these pictures of `owner` on worker threads. Pictures decoded ahead that
  // nothing drew within a few seconds (a button's pressed look, a notice, the hunt's outcome) are
  // let go: they are decoded again when drawn.
  void Prefetch(std::string_view owner, std::span<const std::string> names);
  // The baked picture named `name`, its pixels still to come from its source; nullopt (with one log
  // line) when it is not baked. Should its file prove unreadable, `paint` makes the pixels instead.
  std::optional<engine::Texture> Texture(std::string_view owner, std::string_view name,
                                         std::function<engine::Texture()> paint);
  std::optional<engine::AudioClip> Sound(std::string_view name);

  // Assets painted or synthesised at run time since the bake in use was put in use: each one is a
  // picture or sound the bake missed, and a delay in some frame.
  int paintedAtRunTime() const { return paintedAtRunTime_; }
  void CountPaintedAtRunTime(std::string_view owner, std::string_view name);

 private:
  friend class BakedPicture;
  // The decoded pixels, waiting for a worker that has started on them; empty when unreadable.
  std::vector<std::uint8_t> Read(const std::filesystem::path& dir, std::string_view owner, std::string_view name,
                                 int width, int height);

  enum class State { Queued, Decoding, Done };
  struct Job {
    State state = State::Queued;
    std::optional<Picture> picture;
    std::string error;
    std::chrono::steady_clock::time_point done;
    bool claimed = false;  // the device waits for it
  };
  void Work();
  // Forgets the pictures decoded ahead that nothing has claimed for a few seconds (mutex_ held).
  void DropUnclaimed();
  void StopWorkers();

  struct Size {
    int width = 0, height = 0;
    bool tiles = false;
  };
  std::filesystem::path dir_;
  bool decodeAhead_ = true;
  std::map<std::string, Size, std::less<>> sizes_;  // "<owner>/<name>", from the bake's list
  int paintedAtRunTime_ = 0;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::map<std::string, Job, std::less<>> jobs_;  // "<owner>/<name>"
  struct DecodedSound {
    std::optional<engine::AudioClip> clip;
    std::string error;
  };
  // The packed (FLAC) sounds, decoded on a few threads of their own from the moment the folder is
  // in use, in the bake's order (the menu's first).
  std::map<std::string, std::future<DecodedSound>, std::less<>> packedSounds_;
  std::vector<std::future<void>> soundDecoders_;
  std::atomic<bool> soundsStopping_ = false;  // the game ends or changes folder: leave the rest
  std::deque<std::string> queue_;
  std::vector<std::thread> workers_;
  bool stopping_ = false;
};

}  // namespace content
