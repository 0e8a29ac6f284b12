// The build's baked art and sounds against the painting code, and the game running on them.
#include "app/AssetBake.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "content/AssetFiles.h"
#include "content/BakedAssets.h"
#include "content/SkinCatalog.h"
#include "content/Sounds.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/PrefsDatabase.h"
#include "scenes/BuildList.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// The build passes this folder in as a macro, so the bake must have run before the two tests that
// read it.
const fs::path kBuildAssets = HUNTER_ASSET_DIR;

// Nothing here touches a screen or a stored file: the device is the null one, at a fixed 1024 by
// 768, and the preferences live in memory. InstallGame must run before anyone walks buildList().
std::unique_ptr<engine::Engine> GameEngine() {
  auto e = std::make_unique<engine::Engine>(std::make_unique<engine::NullDevice>(engine::ScreenSize{1024, 768}),
                                            engine::PrefsDatabase::OpenInMemory());
  scenes::InstallGame(*e);
  return e;
}

TEST(AssetBake, TheBuildsPicturesAndSoundsAreExactlyWhatThePaintingCodeMakes) {
  {
    // The scenes are loaded first so that the skin catalogues they use are there to be listed. The
    // engine goes at the end of this block, while the catalogues stay reachable through All().
    auto game = GameEngine();
    for (const auto& scene : game->buildList()) game->LoadSceneNow(scene.name);
  }
  ASSERT_FALSE(content::SkinCatalog::All().empty());
  std::map<std::string, content::ManifestLine> listed;
  std::ifstream manifest(kBuildAssets / content::kManifestName);
  for (std::string text; std::getline(manifest, text);) {
    content::ManifestLine line;
    ASSERT_TRUE(content::ParseManifestLine(text, line)) << text;
    // The owner is part of the key, so two skins may each have a picture of the same name.
    listed[line.owner + "/" + line.name] = line;
  }
  int compared = 0;
  for (content::SkinCatalog* skin : content::SkinCatalog::All())
    for (const auto& name : skin->TextureNames()) {
      std::string error;
      auto baked = content::ReadPicture(content::PicturePath(kBuildAssets, skin->name(), name), error);
      ASSERT_TRUE(baked) << skin->name() << "/" << name << ": " << error;
      const engine::Texture painted = *skin->Paint(name);
      EXPECT_EQ(baked->width, painted.width) << name;
      EXPECT_EQ(baked->height, painted.height) << name;
      // A plain truth check keeps a failure from printing every byte of both pictures.
      EXPECT_TRUE(baked->rgba == painted.rgba) << skin->name() << "/" << name << " differs from its painting";
      // The bake's list hands out the size and the tiling before the pixels come.
      const content::ManifestLine& line = listed[skin->name() + "/" + name];
      // Looking up a picture the manifest lacks inserts a default line, so a missing entry has to
      // show up here as wrong figures.
      EXPECT_EQ(line.width, painted.width) << name;
      EXPECT_EQ(line.height, painted.height) << name;
      EXPECT_EQ(line.tiles, painted.tiles) << name;
      ++compared;
    }
  for (const auto& name : content::Sounds::Names()) {
    const engine::AudioClip made = *content::Sounds::Synthesise(name);
    std::string error;
    // The file is looked up by the clip's own name, not by the name it was synthesised under.
    auto baked = content::ReadSound(content::SoundPath(kBuildAssets, made.name), error);
    ASSERT_TRUE(baked) << name << ": " << error;
    EXPECT_EQ(baked->sampleRate, made.sampleRate) << name;
    EXPECT_EQ(baked->channels, made.channels) << name;
    EXPECT_TRUE(baked->samples == made.samples) << name << " differs from its synthesis";
  }
  // Catalogues without a single texture name would pass the loops above without comparing
  // anything.
  EXPECT_GT(compared, 0);
}

TEST(AssetBake, OnTheBakedAssetsNoSceneOfTheGamePaintsAnything) {
  // The log is shared by the process, so it is emptied first; otherwise a line from an earlier
  // test could fail the check at the end.
  engine::Log::Clear();
  content::BakedAssets::Get().Use(kBuildAssets);
  ASSERT_TRUE(content::BakedAssets::Get().inUse());
  auto game = GameEngine();
  for (const auto& scene : game->buildList()) {
    game->LoadSceneNow(scene.name);
    // The extra frames also catch pictures that a scene first asks for after it has loaded.
    game->RunFrames(30);
  }
  // Every picture as the device would take it: read from its file.
  for (content::SkinCatalog* skin : content::SkinCatalog::All())
    for (const auto& name : skin->TextureNames()) {
      const engine::Texture& t = skin->Texture(name);
      // Four bytes per pixel: a 10 by 5 picture must hold 200.
      EXPECT_EQ(t.Pixels().size(), std::size_t(t.width) * std::size_t(t.height) * 4) << skin->name() << "/" << name;
    }
  EXPECT_EQ(content::BakedAssets::Get().paintedAtRunTime(), 0);
  EXPECT_FALSE(engine::Log::Contains("is not baked"));
  // The engine goes before the baked folder is taken away, so no scene is alive during the switch.
  // BakedAssets is shared, and later tests must not inherit this folder.
  game.reset();
  content::BakedAssets::Get().Use({});
}

// One stray file is enough for BakeAssets to refuse the folder, and the refusal must leave that
// file in place. The process id in the name keeps parallel runs apart.
TEST(AssetBake, AFolderThatIsNotABakeIsLeftAlone) {
  const fs::path dir = fs::temp_directory_path() / ("hunter-notabake-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "notes.txt") << "mine";
  EXPECT_FALSE(BakeAssets(dir));
  EXPECT_TRUE(fs::exists(dir / "notes.txt"));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace app
