#include "content/BakedAssets.h"

#include <algorithm>
#include <fstream>

#include "platform/core/Log.h"

namespace content {

namespace fs = std::filesystem;

namespace {

std::string Key(std::string_view owner, std::string_view name) {
  std::string key(owner);
  key += '/';
  key += name;
  return key;
}

// A few decoding threads: enough to hide a scene's pictures behind its build, few enough to leave
// the main thread a core on a phone.
unsigned WorkerCount() { return std::clamp(std::thread::hardware_concurrency(), 2u, 4u) - 1; }

engine::Texture ToTexture(std::string_view name, Picture&& p) {
  engine::Texture t;
  t.name = std::string(name);
  t.width = p.width;
  t.height = p.height;
  t.rgba = std::move(p.rgba);
  return t;
}

}  // namespace

BakedAssets& BakedAssets::Get() {
  static BakedAssets assets;
  return assets;
}

BakedAssets::~BakedAssets() { StopWorkers(); }

void BakedAssets::StopWorkers() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    queue_.clear();
  }
  changed_.notify_all();
  for (auto& w : workers_) w.join();
  workers_.clear();
  std::lock_guard lock(mutex_);
  stopping_ = false;
  jobs_.clear();
}

void BakedAssets::Use(const fs::path& dir) {
  StopWorkers();
  dir_.clear();
  if (dir.empty()) return;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    LOG_WARN("CONTENT: no baked art and sounds in '{}': painting them at run time (slow)", engine::Escaped(dir.string()));
    return;
  }
  dir_ = dir;
  LOG_DEBUG("CONTENT: baked art and sounds from '{}'", engine::Escaped(dir.string()));
  // Every picture the bake listed, in the order its scenes first show them: the first scene's are
  // ready first, and the rest are decoded before the player reaches them.
  std::ifstream manifest(dir / kManifestName);
  std::map<std::string, std::vector<std::string>> bySkin;
  std::vector<std::string> skins;
  for (std::string line; std::getline(manifest, line);) {
    const auto slash = line.find('/'), space = line.rfind(' ');
    if (slash == std::string::npos || space == std::string::npos || space < slash) continue;
    const std::string owner = line.substr(0, slash);
    if (owner == kSoundsOwner) continue;
    if (!bySkin.contains(owner)) skins.push_back(owner);
    bySkin[owner].push_back(line.substr(slash + 1, space - slash - 1));
  }
  for (const auto& skin : skins) Prefetch(skin, bySkin[skin]);
}

void BakedAssets::Prefetch(std::string_view owner, std::span<const std::string> names) {
  if (!inUse() || names.empty()) return;
  {
    std::lock_guard lock(mutex_);
    for (const auto& name : names) {
      std::string key = Key(owner, name);
      if (jobs_.contains(key)) continue;
      jobs_.emplace(key, Job{});
      queue_.push_back(std::move(key));
    }
    if (workers_.empty())
      for (unsigned i = 0; i < WorkerCount(); ++i) workers_.emplace_back([this] { Work(); });
  }
  changed_.notify_all();
}

void BakedAssets::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    const std::string key = std::move(queue_.front());
    queue_.pop_front();
    auto it = jobs_.find(key);
    if (it == jobs_.end() || it->second.state != State::Queued) continue;
    it->second.state = State::Decoding;
    const auto slash = key.find('/');
    const fs::path file = PicturePath(dir_, std::string_view(key).substr(0, slash), std::string_view(key).substr(slash + 1));
    lock.unlock();
    std::string error;
    std::optional<Picture> picture = ReadPicture(file, error);
    lock.lock();
    // The map's nodes stay put while other jobs come and go.
    it->second.picture = std::move(picture);
    it->second.error = std::move(error);
    it->second.state = State::Done;
    changed_.notify_all();
  }
}

std::optional<engine::Texture> BakedAssets::Texture(std::string_view owner, std::string_view name) {
  if (!inUse()) return std::nullopt;
  const std::string key = Key(owner, name);
  std::optional<Picture> picture;
  std::string error;
  {
    std::unique_lock lock(mutex_);
    auto it = jobs_.find(key);
    if (it != jobs_.end() && it->second.state != State::Queued) {
      changed_.wait(lock, [&] { return it->second.state == State::Done; });
      picture = std::move(it->second.picture);
      error = std::move(it->second.error);
      jobs_.erase(it);
    } else {
      // Not started: decoding it here is quicker than waiting for a worker to reach it.
      if (it != jobs_.end()) jobs_.erase(it);
      lock.unlock();
      picture = ReadPicture(PicturePath(dir_, owner, name), error);
    }
  }
  if (!picture) {
    LOG_WARN("CONTENT: baked picture '{}' of skin '{}' is {}", engine::Escaped(name), engine::Escaped(owner),
             engine::Escaped(error));
    return std::nullopt;
  }
  return ToTexture(name, std::move(*picture));
}

std::optional<engine::AudioClip> BakedAssets::Sound(std::string_view name) {
  if (!inUse()) return std::nullopt;
  std::string error;
  auto clip = ReadSound(SoundPath(dir_, name), error);
  if (!clip) {
    LOG_WARN("CONTENT: baked sound '{}' is {}", engine::Escaped(name), engine::Escaped(error));
    return std::nullopt;
  }
  clip->name = std::string(name);
  return clip;
}

void BakedAssets::CountPaintedAtRunTime(std::string_view owner, std::string_view name) {
  if (!inUse()) return;
  ++paintedAtRunTime_;
  LOG_WARN("CONTENT: '{}' of '{}' is not baked: made on the main thread", name, owner);
}

}  // namespace content
