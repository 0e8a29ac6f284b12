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
// Long enough for a screen's build and its first frames to claim what they draw.
constexpr std::chrono::seconds kUnclaimedLifetime{3};

unsigned WorkerCount() { return std::clamp(std::thread::hardware_concurrency(), 2u, 4u) - 1; }

// Music and ambience play from their files in pieces: decoded whole they would be megabytes in
// memory and as many again in the sound device, for sounds heard a little at a time.
constexpr float kStreamedSeconds = 4.0f;

// A baked sound read again from its file whenever the sound device needs it.
class BakedSound : public engine::SampleSource {
 public:
  explicit BakedSound(fs::path file) : file_(std::move(file)) {}
  std::vector<std::int16_t> Read() override {
    std::string error;
    auto clip = ReadSound(file_, error);
    if (!clip) {
      LOG_WARN("CONTENT: baked sound '{}' is {}", engine::Escaped(file_.string()), engine::Escaped(error));
      return {};
    }
    return std::move(clip->samples);
  }
  std::unique_ptr<engine::SampleReader> Open() override {
    std::string error;
    auto reader = OpenSound(file_, error);
    if (!reader) LOG_WARN("CONTENT: baked sound '{}' is {}", engine::Escaped(file_.string()), engine::Escaped(error));
    return reader;
  }

 private:
  fs::path file_;
};

// A long sound's format and length only; a short one decoded whole.
std::optional<engine::AudioClip> ReadBakedSound(const fs::path& file, std::string& error) {
  auto clip = ReadSoundHead(file, error);
  if (!clip) return std::nullopt;
  clip->streamed = clip->samples.empty() && clip->length() >= kStreamedSeconds;
  if (clip->streamed || !clip->samples.empty()) return clip;
  clip = ReadSound(file, error);
  if (clip) clip->sourceFrames = clip->frames();
  return clip;
}

}  // namespace

BakedAssets& BakedAssets::Get() {
  static BakedAssets assets;
  return assets;
}

BakedAssets::~BakedAssets() { StopWorkers(); }

void BakedAssets::StopWorkers() {
  // A sound being decoded is finished; the others are not started.
  soundsStopping_ = true;
  soundDecoders_.clear();
  soundsStopping_ = false;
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

void BakedAssets::Use(const fs::path& dir, bool decodeAhead) {
  StopWorkers();
  decodeAhead_ = decodeAhead;
  dir_.clear();
  sizes_.clear();
  packedSounds_.clear();
  // What the bake missed is counted against the bake in use.
  paintedAtRunTime_ = 0;
  if (dir.empty()) return;
  std::ifstream manifest(dir / kManifestName);
  struct PackedSound {
    fs::path file;
    std::promise<DecodedSound> decoded;
  };
  std::vector<PackedSound> sounds;
  if (!manifest) {
    LOG_WARN("CONTENT: no baked art and sounds in '{}': painting them at run time (slow)", engine::Escaped(dir.string()));
    return;
  }
  for (std::string line; std::getline(manifest, line);) {
    ManifestLine entry;
    if (!ParseManifestLine(line, entry)) continue;
    if (entry.owner != kSoundsOwner) {
      sizes_[Key(entry.owner, entry.name)] = {entry.width, entry.height, entry.tiles};
      continue;
    }
    // The music is wanted by the first screen: the sounds' decoding starts now, beside the game's
    // start-up, so no screen's load waits on a decoder.
    const fs::path file = SoundPath(dir, entry.name);
    if (file.extension() != ".flac") continue;
    sounds.push_back({file, {}});
    packedSounds_.emplace(entry.name, sounds.back().decoded.get_future());
  }
  auto jobs = std::make_shared<std::vector<PackedSound>>(std::move(sounds));
  auto next = std::make_shared<std::atomic<std::size_t>>(0);
  for (unsigned i = 0; i < std::min<std::size_t>(WorkerCount(), jobs->size()); ++i)
    soundDecoders_.push_back(std::async(std::launch::async, [this, jobs, next] {
      for (std::size_t k; !soundsStopping_ && (k = (*next)++) < jobs->size();) {
        DecodedSound sound;
        sound.clip = ReadBakedSound((*jobs)[k].file, sound.error);
        (*jobs)[k].decoded.set_value(std::move(sound));
      }
    }));
  dir_ = dir;
  LOG_DEBUG("CONTENT: baked art and sounds from '{}' ({} pictures)", engine::Escaped(dir.string()), sizes_.size());
}

void BakedAssets::Prefetch(std::string_view owner, std::span<const std::string> names) {
  if (!inUse() || !decodeAhead_ || names.empty()) return;
  {
    std::lock_guard lock(mutex_);
    // Another screen is being built: what the last one decoded and did not draw is not kept.
    DropUnclaimed();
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

void BakedAssets::DropUnclaimed() {
  const auto stale = std::chrono::steady_clock::now() - kUnclaimedLifetime;
  std::erase_if(jobs_, [&](const auto& kv) {
    return kv.second.state == State::Done && !kv.second.claimed && kv.second.done < stale;
  });
}

void BakedAssets::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    // Idle workers look now and then for pictures no frame has claimed (a notice, a pressed look,
    // the hunt's outcome): their pixels are let go and decoded again if ever drawn.
    if (!changed_.wait_for(lock, kUnclaimedLifetime / 3, [this] { return stopping_ || !queue_.empty(); })) {
      DropUnclaimed();
      continue;
    }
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
    it->second.done = std::chrono::steady_clock::now();
    changed_.notify_all();
  }
}

std::optional<engine::Texture> BakedAssets::Texture(std::string_view owner, std::string_view name,
                                                    std::function<engine::Texture()> paint) {
  if (!inUse()) return std::nullopt;
  auto size = sizes_.find(Key(owner, name));
  if (size == sizes_.end()) {
    LOG_WARN("CONTENT: picture '{}' of skin '{}' is not in the bake", engine::Escaped(name), engine::Escaped(owner));
    return std::nullopt;
  }
  engine::Texture t;
  t.name = std::string(name);
  t.width = size->second.width;
  t.height = size->second.height;
  t.tiles = size->second.tiles;
  t.source = std::make_shared<BakedPicture>(*this, dir_, std::string(owner), std::string(name), t.width, t.height,
                                            std::move(paint));
  return t;
}

std::vector<std::uint8_t> BakedAssets::Read(const fs::path& dir, std::string_view owner, std::string_view name,
                                            int width, int height) {
  const std::string key = Key(owner, name);
  std::optional<Picture> picture;
  std::string error;
  {
    std::unique_lock lock(mutex_);
    auto it = jobs_.find(key);
    if (it != jobs_.end() && it->second.state != State::Queued) {
      it->second.claimed = true;
      changed_.wait(lock, [&] { return it->second.state == State::Done; });
      picture = std::move(it->second.picture);
      error = std::move(it->second.error);
      jobs_.erase(it);
    } else {
      // Not started: decoding it here is quicker than waiting for a worker to reach it.
      if (it != jobs_.end()) jobs_.erase(it);
      lock.unlock();
      picture = ReadPicture(PicturePath(dir, owner, name), error);
    }
  }
  if (picture && (picture->width != width || picture->height != height)) {
    error = fmt::format("{}x{}, not {}x{}", picture->width, picture->height, width, height);
    picture.reset();
  }
  if (!picture) {
    LOG_WARN("CONTENT: baked picture '{}' of skin '{}' is {}", engine::Escaped(name), engine::Escaped(owner),
             engine::Escaped(error));
    return {};
  }
  return std::move(picture->rgba);
}

BakedPicture::BakedPicture(BakedAssets& assets, fs::path dir, std::string owner, std::string name, int width,
                           int height, std::function<engine::Texture()> paint)
    : assets_(assets),
      dir_(std::move(dir)),
      owner_(std::move(owner)),
      name_(std::move(name)),
      width_(width),
      height_(height),
      paint_(std::move(paint)) {}

std::vector<std::uint8_t> BakedPicture::Read() {
  std::vector<std::uint8_t> pixels = assets_.Read(dir_, owner_, name_, width_, height_);
  if (pixels.empty() && paint_) {
    assets_.CountPaintedAtRunTime(owner_, name_);
    engine::Texture painted = paint_();
    if (painted.width == width_ && painted.height == height_) pixels = std::move(painted.rgba);
  }
  return pixels;
}

void BakedPicture::Prefetch() {
  const std::string names[] = {name_};
  assets_.Prefetch(owner_, names);
}

std::optional<engine::AudioClip> BakedAssets::Sound(std::string_view name) {
  if (!inUse()) return std::nullopt;
  std::string error;
  std::optional<engine::AudioClip> clip;
  const fs::path file = SoundPath(dir_, name);
  if (auto packed = packedSounds_.find(name); packed != packedSounds_.end()) {
    DecodedSound decoded = packed->second.get();
    packedSounds_.erase(packed);
    clip = std::move(decoded.clip);
    error = std::move(decoded.error);
  } else {
    clip = ReadBakedSound(file, error);
  }
  if (!clip) {
    LOG_WARN("CONTENT: baked sound '{}' is {}", engine::Escaped(name), engine::Escaped(error));
    return std::nullopt;
  }
  clip->name = std::string(name);
  clip->source = std::make_shared<BakedSound>(file);
  return clip;
}

void BakedAssets::CountPaintedAtRunTime(std::string_view owner, std::string_view name) {
  if (!inUse()) return;
  ++paintedAtRunTime_;
  LOG_WARN("CONTENT: '{}' of '{}' is not baked: made on the main thread", engine::Escaped(name), engine::Escaped(owner));
}

}  // namespace content
