// The art and sounds the build baked (see AssetFiles.h), read by the game instead of painting them.
// Skins ask for their pictures ahead of need: worker threads decode them while the scene is built,
// and the first use takes the decoded picture (or decodes it at once if no worker has started it).
// Without a folder in use every asset is painted, as the tests and the bake tool do.
#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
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

class BakedAssets {
 public:
  // The process's baked assets (main thread: Use, Prefetch, Texture, Sound).
  static BakedAssets& Get();

  BakedAssets() = default;
  ~BakedAssets();
  BakedAssets(const BakedAssets&) = delete;
  BakedAssets& operator=(const BakedAssets&) = delete;

  // Reads assets from DIR from now on; a folder that is missing logs one warning and paints instead.
  // An empty path stops using baked assets.
  void Use(const std::filesystem::path& dir);
  bool inUse() const { return !dir_.empty(); }
  const std::filesystem::path& dir() const { return dir_; }

  // Starts decoding these pictures of `owner` on worker threads.
  void Prefetch(std::string_view owner, std::span<const std::string> names);
  // The baked picture, named `name`; nullopt (with one log line) when it is not baked or unreadable.
  std::optional<engine::Texture> Texture(std::string_view owner, std::string_view name);
  std::optional<engine::AudioClip> Sound(std::string_view name);

  // Assets painted or synthesised at run time although baked assets are in use: each one is a
  // picture or sound the bake missed, and a delay in some frame.
  int paintedAtRunTime() const { return paintedAtRunTime_; }
  void CountPaintedAtRunTime(std::string_view owner, std::string_view name);

 private:
  enum class State { Queued, Decoding, Done };
  struct Job {
    State state = State::Queued;
    std::optional<Picture> picture;
    std::string error;
  };
  void Work();
  void StopWorkers();

  std::filesystem::path dir_;
  int paintedAtRunTime_ = 0;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::map<std::string, Job, std::less<>> jobs_;  // "<owner>/<name>"
  std::deque<std::string> queue_;
  std::vector<std::thread> workers_;
  bool stopping_ = false;
};

}  // namespace content
