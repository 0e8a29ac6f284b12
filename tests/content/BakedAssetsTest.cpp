/*
 * Writes pictures and sounds to a temporary folder and checks that they read back unchanged, that
 * damaged or missing files give a named error, and that the shared BakedAssets and a SkinCatalog
 * choose correctly between a file and a recipe. The first tests use the file functions alone. The
 * fixture tests bake a small skin by hand: write the files, list them in the manifest, point
 * BakedAssets at the folder, then ask for assets. BakedAssets and the log are shared by the whole
 * process, so the fixture clears the log before a test and drops the folder after it.
 */
#include "content/BakedAssets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>

#include "content/AssetFiles.h"
#include "content/SkinCatalog.h"
#include "platform/core/Log.h"

namespace content {
namespace {

namespace fs = std::filesystem;

// Owns a folder for the length of one test and deletes it with everything inside. The folder's
// name comes from the running test, so an object must be created while a test runs:
// current_test_info() is null at other times.
class TempDir {
 public:
  TempDir() : path_(fs::temp_directory_path() / ("hunter-baked-" + std::to_string(::getpid()) + "-" + Name())) {
    // A crashed run may have left a folder under the same process id and test name; its old files
    // would make a "missing" case find something.
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TempDir() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }

 private:
  static std::string Name() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }
  fs::path path_;
};

// Every byte distinct enough to catch a swapped channel, a flipped row or premultiplied colour.
Picture Pattern(int w, int h) {
  Picture p{w, h, std::vector<std::uint8_t>(std::size_t(w) * h * 4)};
  // Neighbouring channels differ by 37 and neighbouring pixels by 159, modulo 256: the first pixel
  // starts as 0, 37, 74, 111 and the second is 159, 196, 233, 14.
  for (std::size_t i = 0; i < p.rgba.size(); ++i) p.rgba[i] = std::uint8_t(i * 37 + i / 4 * 11);
  // Fully transparent pixels keep their colour: the device's filtering depends on it.
  p.rgba[3] = 0;
  // The formula gives 0 for the first byte, which is also what premultiplying by zero alpha would
  // give. With 200 there, a lost colour shows.
  p.rgba[0] = 200;
  return p;
}

TEST(AssetFiles, PicturesAndSoundsComeBackExactly) {
  TempDir dir;
  struct Case {
    int w, h;
    bool opaque;
  };
  // The widths all differ because the file name is built from the width, so no case overwrites
  // another. The opaque cases set every alpha byte to 255, the others keep the pattern's alpha.
  for (auto [w, h, opaque] : {Case{1, 1, false}, {3, 2, false}, {257, 5, false}, {2, 1, true}, {130, 9, true}}) {
    Picture p = Pattern(w, h);
    if (opaque)
      for (std::size_t i = 3; i < p.rgba.size(); i += 4) p.rgba[i] = 255;
    const fs::path file = PicturePath(dir.path(), "menu", "logo" + std::to_string(w));
    // Nothing here creates the "menu" folder, so writing has to make the parent folder itself.
    ASSERT_TRUE(WritePicture(file, p));
    std::string error;
    auto back = ReadPicture(file, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->width, w);
    EXPECT_EQ(back->height, h);
    EXPECT_EQ(back->rgba, p.rgba) << w << "x" << h;
    std::ifstream in(file, std::ios::binary);
    std::string head(16, '\0');
    in.read(head.data(), 16);
    // After "RIFF" and a four-byte size come the container's name and its first chunk. "VP8L" is
    // the lossless kind, which the exact comparison above depends on.
    EXPECT_EQ(head.substr(8, 8), "WEBPVP8L") << w << "x" << h;
  }
  for (const std::string kind : {".wav", ".flac"}) {
    for (int channels : {1, 2}) {
      engine::AudioClip clip;
      clip.sampleRate = 22050;
      clip.channels = channels;
      // Both ends of the 16-bit range are included, to catch clipping and sign errors. Eight
      // samples make eight mono frames or four stereo ones, so the same list suits both channel
      // counts.
      clip.samples = {0, 1, -1, 32767, -32768, 1234, -4321, 7};
      const fs::path file = dir.path() / ("shot" + std::to_string(channels) + kind);
      ASSERT_TRUE(WriteSound(file, clip));
      std::string error;
      auto back = ReadSound(file, error);
      ASSERT_TRUE(back) << error;
      EXPECT_EQ(back->sampleRate, 22050);
      EXPECT_EQ(back->channels, channels);
      EXPECT_EQ(back->samples, clip.samples) << kind;
      std::ifstream in(file, std::ios::binary);
      std::string magic(4, '\0');
      in.read(magic.data(), 4);
      EXPECT_EQ(magic, kind == ".flac" ? "fLaC" : "RIFF");
    }
  }
  // The bake packs every sound; the game finds a packed one or a plain one.
  engine::AudioClip shot;
  shot.samples.assign(4410, 5);
  EXPECT_EQ(SoundPathFor(dir.path(), "shot").extension(), ".flac");
  ASSERT_TRUE(WriteSound(SoundPathFor(dir.path(), "shot"), shot));
  ASSERT_TRUE(WriteSound(dir.path() / kSoundsOwner / "click.wav", shot));
  // The lookup depends on what is on disk: "shot" exists as .flac and "click" as .wav, so both
  // sounds must be written before these calls.
  EXPECT_EQ(SoundPath(dir.path(), "shot"), SoundPathFor(dir.path(), "shot"));
  EXPECT_EQ(SoundPath(dir.path(), "click"), dir.path() / kSoundsOwner / "click.wav");
}

TEST(AssetFiles, BrokenOrMissingFilesAreErrorsNotPictures) {
  using namespace std::string_literals;
  TempDir dir;
  struct Case {
    std::optional<std::string> content;  // none: no file
    bool picture;
    const char* error;
  };
  // Appended, not joined: GCC 12 misreads a joined temporary in this table as an overflowing copy.
  std::string wav8Bit = "RIFF\x24\0\0\0WAVE"s;
  // The s suffix keeps the zero bytes as content. A plain literal converted to a string would stop
  // at the first of them, and the case would fail for a different reason than the one it names.
  wav8Bit.append("fmt \x10\0\0\0\x01\0\x01\0\x44\xac\0\0\x44\xac\0\0\x01\0\x08\0"s);
  const Case cases[] = {
      {std::nullopt, true, "missing"},
      {"", true, "not a readable picture"},
      {"\x89PNG\r\n\x1a\n broken", true, "not a readable picture"},
      {"RIFF\x04\0\0\0WEBPVP8L"s, true, "not a readable picture"},
      {std::nullopt, false, "missing"},
      {"RIFF\x04\0\0\0WAVE"s, false, "no PCM format"},
      {"RIFX\x04\0\0\0WAVE"s, false, "not a WAV file"},
      {wav8Bit, false, "not 16-bit PCM"},
      // A data chunk longer than the file.
      {"RIFF\x24\0\0\0WAVEdata\xff\0\0\0\x01\x02"s, false, "no PCM format"},
      // The FLAC marker and nothing after it, then a stream cut inside its first block.
      {"fLaC"s, false, "no sound format"},
      {"fLaC\x80\0\0\x22\x10\0"s, false, "no sound format"},
  };
  int n = 0;
  for (const auto& c : cases) {
    // The counter has already moved on when the messages below print it, so a failure reported as
    // 1 belongs to the file case0.
    const fs::path file = dir.path() / ("case" + std::to_string(n++));
    // The stream is a temporary that closes at the end of the statement, so the bytes are on disk
    // before the read. A case without content leaves no file at all.
    if (c.content) std::ofstream(file, std::ios::binary) << *c.content;
    std::string error;
    const bool read = c.picture ? ReadPicture(file, error).has_value() : ReadSound(file, error).has_value();
    EXPECT_FALSE(read) << n;
    EXPECT_EQ(error, c.error) << n;
  }
  // A sound whose middle was damaged is refused whole, not played with a hole in it.
  engine::AudioClip clip;
  // 7919 shares no factor with 20000, so each value from -10000 to 9999 occurs once, in jumps:
  // -10000, -2081, 5838, -6243. Such samples pack badly, which keeps the file large enough to
  // damage in the middle.
  for (int i = 0; i < 20000; ++i) clip.samples.push_back(std::int16_t((i * 7919) % 20000 - 10000));
  const fs::path file = dir.path() / "damaged.flac";
  ASSERT_TRUE(WriteSound(file, clip));
  std::string bytes;
  {
    // The inner scope closes the reader before the same file is written again.
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  // Guarantees that the 64 bytes changed below lie inside the file and about a thousand bytes or
  // more from its start.
  ASSERT_GT(bytes.size(), 2000u);
  // Inverting all bits changes every byte of the run whatever it held; writing a fixed value could
  // leave some as they were.
  for (std::size_t i = bytes.size() / 2; i < bytes.size() / 2 + 64; ++i) bytes[i] = char(~bytes[i]);
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
  std::string error;
  EXPECT_FALSE(ReadSound(file, error));
  EXPECT_EQ(error, "a broken FLAC stream");
}

// Characters that could act as path syntax become percent codes, so ".." turns into "%2E%2E" and a
// slash into "%2F", and the result stays one level below the owner's folder. An empty name becomes
// a lone "%", which no escaped name can equal because an escape carries two more digits.
TEST(AssetFiles, NamesNeverLeaveTheFolder) {
  const fs::path dir = "/assets";
  struct Case {
    const char* owner;
    const char* name;
    const char* path;
  };
  const Case cases[] = {
      {"menu", "playstyle_normal", "/assets/menu/playstyle_normal.webp"},
      {"..", "../../etc/passwd", "/assets/%2E%2E/%2E%2E%2F%2E%2E%2Fetc%2Fpasswd.webp"},
      {"gun shop", "", "/assets/gun%20shop/%.webp"},
  };
  for (const auto& c : cases) EXPECT_EQ(PicturePath(dir, c.owner, c.name), fs::path(c.path));
  // With no packed file to find under this folder, the lookup answers with the plain .wav path.
  EXPECT_EQ(SoundPath(dir, "rifle_fire1"), fs::path("/assets/sounds/rifle_fire1.wav"));
}

// A small skin of its own, baked by hand: what the catalog hands out with and without the files.
class BakedSkin : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::Clear(); }
  // Runs before the fixture's members are destroyed, so the shared instance lets go of the folder
  // while it still exists, and later tests do not look for files in it.
  void TearDown() override { BakedAssets::Get().Use({}); }

  static engine::Texture Painted(int w, int h, std::uint8_t shade) {
    engine::Texture t("", w, h);
    std::fill(t.rgba.begin(), t.rgba.end(), shade);
    return t;
  }
  // The recipes count into this fixture's map through the captured pointer, so a catalog built
  // from them must not outlive the test.
  std::vector<TextureRecipe> Recipes() {
    std::vector<TextureRecipe> recipes;
    for (const char* name : {"panel", "badge", "banner", "misfit"})
      recipes.push_back({name, [this, name] {
                           ++paints[name];
                           return Painted(4, 3, 255);
                         }});
    return recipes;
  }
  // The stream closes on return, so the manifest is complete on disk when the test calls Use
  // afterwards.
  void List(std::initializer_list<ManifestLine> lines) {
    std::ofstream manifest(dir.path() / kManifestName);
    for (const auto& line : lines) manifest << line.Format() << "\n";
  }
  std::map<std::string, int> paints;
  TempDir dir;
};

TEST_F(BakedSkin, PicturesComeFromTheirFilesWhenDrawnAndArePaintedOnlyWhenTheFilesFail) {
  // The pattern differs from the solid 255 that the recipes paint, so the pixels alone tell which
  // source a picture came from.
  const Picture baked = Pattern(4, 3);
  ASSERT_TRUE(WritePicture(PicturePath(dir.path(), "testskin", "panel"), baked));
  ASSERT_TRUE(WritePicture(PicturePath(dir.path(), "testskin", "misfit"), Pattern(5, 3)));
  // "badge" is listed but its file is gone; "banner" was never baked; "misfit" has the wrong size.
  List({{"testskin", "panel", 100, 4, 3}, {"testskin", "badge", 100, 4, 3}, {"testskin", "misfit", 100, 4, 3}});
  BakedAssets::Get().Use(dir.path());
  ASSERT_TRUE(BakedAssets::Get().inUse());

  SkinCatalog skin("testskin", Recipes(), {});
  const engine::Texture& panel = skin.Texture("panel");
  EXPECT_EQ(panel.name, "panel");
  EXPECT_EQ(panel.width, 4);
  EXPECT_EQ(panel.height, 3);
  EXPECT_EQ(panel.Pixels(), baked.rgba);
  // Freed once the device holds its copy, and read again from the file when it needs them again.
  panel.ReleasePixels();
  EXPECT_TRUE(panel.rgba.empty());
  EXPECT_EQ(skin.Texture("panel").Pixels(), baked.rgba);
  // Releasing and reloading must not replace the texture object, since callers hold references to
  // it.
  EXPECT_EQ(&skin.Texture("panel"), &panel);

  struct Case {
    const char* name;
    const char* said;
  };
  const Case failing[] = {
      {"badge", "baked picture 'badge' of skin 'testskin' is missing"},
      {"banner", "picture 'banner' of skin 'testskin' is not in the bake"},
      {"misfit", "baked picture 'misfit' of skin 'testskin' is 5x3, not 4x3"},
  };
  for (const auto& c : failing) {
    const engine::Texture& t = skin.Texture(c.name);
    EXPECT_EQ(t.Pixels(), Painted(4, 3, 255).rgba) << c.name;
    // Asking for the texture and then for its pixels runs the recipe once, not once per request.
    EXPECT_EQ(paints[c.name], 1) << c.name;
    EXPECT_TRUE(engine::Log::Contains(c.said)) << c.name;
    EXPECT_TRUE(engine::Log::Contains(std::string("'") + c.name + "' of 'testskin' is not baked")) << c.name;
  }
  EXPECT_EQ(paints["panel"], 0);
  EXPECT_EQ(BakedAssets::Get().paintedAtRunTime(), 3);
}

TEST_F(BakedSkin, SoundsComeFromTheirFilesShortOnesWholeLongOnesInPieces) {
  // Distinct samples, so a dropped, doubled or swapped piece shows.
  auto ramp = [](int channels, float seconds) {
    engine::AudioClip clip;
    clip.channels = channels;
    clip.samples.resize(std::size_t(seconds * 44100) * std::size_t(channels));
    // Values climb by 7 from -30000 and wrap within 30000: sample 8571 is 29997 and the next is
    // -29997. The subtraction wraps in unsigned arithmetic, and the cast to 16 bits brings back
    // the negative value.
    for (std::size_t i = 0; i < clip.samples.size(); ++i) clip.samples[i] = std::int16_t(i * 7 % 60001 - 30000);
    return clip;
  };
  const engine::AudioClip shot = ramp(2, 1.0f), music = ramp(1, 5.0f);
  ASSERT_TRUE(WriteSound(SoundPathFor(dir.path(), "shot"), shot));
  ASSERT_TRUE(WriteSound(SoundPathFor(dir.path(), "music"), music));
  List({{kSoundsOwner, "shot", 100}, {kSoundsOwner, "music", 100}});
  BakedAssets::Get().Use(dir.path());

  auto readAll = [](engine::SampleReader& reader, std::size_t piece) {
    std::vector<std::int16_t> all, part(piece);
    // A read may return fewer samples than asked for, so just the first n are appended; zero marks
    // the end.
    for (std::size_t n; (n = reader.Read(part)) > 0;) all.insert(all.end(), part.begin(), part.begin() + long(n));
    return all;
  };
  const auto short_ = BakedAssets::Get().Sound("shot");
  ASSERT_TRUE(short_);
  EXPECT_FALSE(short_->streamed);
  EXPECT_EQ(short_->samples, shot.samples);
  ASSERT_TRUE(short_->source);
  // Given back once the sound device holds them, and read again from the file when it needs them.
  short_->ReleaseSamples();
  EXPECT_TRUE(short_->samples.empty());
  // The length has to survive the release, so it cannot be worked out from the samples still in
  // memory.
  EXPECT_FLOAT_EQ(short_->length(), 1.0f);
  EXPECT_EQ(short_->Samples(), shot.samples);

  const auto long_ = BakedAssets::Get().Sound("music");
  ASSERT_TRUE(long_);
  EXPECT_TRUE(long_->streamed);
  EXPECT_TRUE(long_->samples.empty()) << "never decoded whole";
  EXPECT_EQ(long_->channels, 1);
  EXPECT_FLOAT_EQ(long_->length(), 5.0f);
  ASSERT_TRUE(long_->source);
  // The 220500 samples divide evenly into ten pieces of 22050, but pieces of 4097 leave a last one
  // of 3359. Each size opens a new reader, which must start from the beginning.
  for (std::size_t piece : {std::size_t(1), std::size_t(4097), std::size_t(22050)}) {
    auto reader = long_->source->Open();
    ASSERT_TRUE(reader);
    EXPECT_EQ(readAll(*reader, piece), music.samples) << piece;
  }

  // A file broken since: no reader, one line saying why, and nothing played.
  std::ofstream(SoundPathFor(dir.path(), "music"), std::ios::binary | std::ios::trunc) << "not a sound";
  engine::Log::Clear();
  // The clip obtained earlier is still held; its source goes back to the file on each opening and
  // so meets the new content.
  EXPECT_EQ(long_->source->Open(), nullptr);
  EXPECT_TRUE(engine::Log::Contains("baked sound"));
}

TEST_F(BakedSkin, WithoutAFolderEverythingIsPaintedQuietly) {
  BakedAssets::Get().Use(dir.path() / "nowhere");
  EXPECT_FALSE(BakedAssets::Get().inUse());
  EXPECT_TRUE(engine::Log::Contains("no baked art and sounds in"));
  // Removes the one expected message, so that the empty log at the end proves painting itself said
  // nothing.
  engine::Log::Clear();

  SkinCatalog skin("testskin", Recipes(), {});
  const engine::Texture& panel = skin.Texture("panel");
  EXPECT_EQ(panel.rgba, Painted(4, 3, 255).rgba);
  // A painted picture has nowhere to be read again from: it keeps its pixels.
  panel.ReleasePixels();
  EXPECT_EQ(panel.rgba.size(), 48u);
  EXPECT_EQ(paints["panel"], 1);
  // Painting counts as a run-time fallback while a bake is in use; here none is, so the panel
  // painted above leaves the count at zero.
  EXPECT_EQ(BakedAssets::Get().paintedAtRunTime(), 0);
  EXPECT_TRUE(engine::Log::lines().empty());
}

}  // namespace
}  // namespace content
