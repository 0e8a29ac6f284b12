#include "app/AssetBake.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <thread>

#include "content/AssetFiles.h"
#include "content/SkinCatalog.h"
#include "content/Sounds.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/PrefsDatabase.h"
#include "scenes/BuildList.h"

namespace app {

namespace fs = std::filesystem;

namespace {

struct PaintedPicture {
  BakedFile file;
  content::Picture picture;
  std::optional<content::LateGrain> grain;
};

// The picture painted again with its grain held back: where the grain is the last thing on a
// pixel, the file keeps the smooth pixel under it and the game grains it as it loads (a fine
// grain packs poorly, and costs little to put on).
void HoldBackGrain(content::SkinCatalog& skin, const std::string& name, PaintedPicture& painted) {
  content::GrainDeferral deferral;
  const std::optional<engine::Texture> ungrained = skin.Paint(name);
  if (!ungrained || deferral.noted().empty()) return;
  std::vector<content::GrainPass> passes;
  for (const auto& noted : deferral.noted()) {
    // Grain on a scratch picture copied into this one cannot be put back on afterwards.
    if (noted.texture != ungrained->id) return;
    passes.push_back(noted.grain);
  }
  auto split = content::SplitLateGrain(painted.picture, {ungrained->width, ungrained->height, ungrained->rgba},
                                       std::move(passes));
  if (!split) return;
  painted.picture = std::move(split->first);
  painted.grain = std::move(split->second);
}

// Every scene built once, headless with a store in memory: each skin is made by the scenes that show it.
void MakeEverySkin() {
  engine::Engine engine(std::make_unique<engine::NullDevice>(engine::ScreenSize{1024, 768}),
                        engine::PrefsDatabase::OpenInMemory(), {true, 1});
  scenes::InstallGame(engine);
  for (const auto& scene : engine.buildList()) engine.LoadSceneNow(scene.name);
}

// Compression is the slow half of the bake: spread it over a few threads.
bool WritePictures(const fs::path& dir, std::vector<PaintedPicture>& pictures) {
  std::atomic<std::size_t> next = 0;
  std::atomic<bool> ok = true;
  auto work = [&] {
    for (std::size_t i; (i = next++) < pictures.size();) {
      auto& p = pictures[i];
      const fs::path file = content::PicturePath(dir, p.file.owner, p.file.name);
      if (!content::WritePicture(file, p.picture, p.grain ? &*p.grain : nullptr)) ok = false;
      std::error_code ec;
      p.file.bytes = fs::file_size(file, ec);
      p.picture = {};
      p.grain.reset();
    }
  };
  std::vector<std::jthread> threads;
  for (unsigned i = 0; i < 3; ++i) threads.emplace_back(work);
  threads.clear();
  return ok;
}

}  // namespace

std::optional<std::vector<BakedFile>> BakeAssets(const fs::path& dir) {
  std::error_code ec;
  if (fs::exists(dir, ec) && !fs::exists(dir / content::kManifestName, ec) && !fs::is_empty(dir, ec)) {
    LOG_ERROR("BAKE: '{}' holds files that are not a bake; not replacing them", engine::Escaped(dir.string()));
    return std::nullopt;
  }
  fs::remove_all(dir, ec);
  fs::create_directories(dir, ec);
  if (ec) {
    LOG_ERROR("BAKE: cannot make '{}': {}", engine::Escaped(dir.string()), ec.message());
    return std::nullopt;
  }

  MakeEverySkin();
  std::vector<PaintedPicture> pictures;
  for (content::SkinCatalog* skin : content::SkinCatalog::All())
    for (const auto& name : skin->TextureNames()) {
      // Painted by the scenes already, or now.
      const engine::Texture& t = skin->Texture(name);
      pictures.push_back({{skin->name(), name, 0, t.width, t.height, t.tiles}, {t.width, t.height, t.rgba}, {}});
      HoldBackGrain(*skin, name, pictures.back());
    }
  std::vector<BakedFile> baked;
  for (const auto& name : content::Sounds::Names()) {
    const engine::AudioClip& clip = content::Sounds::Get(name);
    // Other names of one sound share its file.
    if (clip.name != name && !clip.name.empty()) continue;
    BakedFile file{content::kSoundsOwner, name, 0, 0, 0, false};
    const fs::path path = content::SoundPathFor(dir, name);
    if (!content::WriteSound(path, clip)) {
      LOG_ERROR("BAKE: cannot write '{}'", engine::Escaped(path.string()));
      return std::nullopt;
    }
    file.bytes = fs::file_size(path, ec);
    baked.push_back(file);
  }
  if (!WritePictures(dir, pictures)) {
    LOG_ERROR("BAKE: cannot write the pictures into '{}'", engine::Escaped(dir.string()));
    return std::nullopt;
  }
  // Pictures first, in the order the scenes made their skins: the game decodes them in this order.
  std::vector<BakedFile> sounds = std::move(baked);
  baked.clear();
  for (auto& p : pictures) baked.push_back(std::move(p.file));
  baked.insert(baked.end(), sounds.begin(), sounds.end());

  std::ofstream stamp(dir / content::kManifestName);
  for (const auto& f : baked) stamp << content::ManifestLine{f.owner, f.name, f.bytes, f.width, f.height, f.tiles}.Format() << '\n';
  if (!stamp.flush()) {
    LOG_ERROR("BAKE: cannot write '{}'", engine::Escaped((dir / content::kManifestName).string()));
    return std::nullopt;
  }
  return baked;
}

}  // namespace app
