// The GL copies of pictures: a baked picture's own pixels are freed once uploaded and read again
// only when its copy was dropped; a screen left behind gives its copies up over the idle budget.
#include "device/TextureCache.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "device/WindowDevice.h"
#include "platform/core/Log.h"

namespace device {
namespace {

// Pixels "from a file": counts how often they are read.
class CountingSource : public engine::PixelSource {
 public:
  explicit CountingSource(int& reads) : reads_(reads) {}
  std::vector<std::uint8_t> Read() override {
    ++reads_;
    return std::vector<std::uint8_t>(8 * 8 * 4, 200);
  }

 private:
  int& reads_;
};

engine::Texture Baked(const char* name, int& reads) {
  engine::Texture t;
  t.name = name;
  t.width = t.height = 8;
  t.source = std::make_shared<CountingSource>(reads);
  return t;
}

class TextureCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::Init();
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("ALSOFT_DRIVERS", "null", 0);
    // The window's context is current: the cache below uploads into it.
    window = WindowDevice::Open({64, 64, false, false});
    if (!window) GTEST_SKIP() << "no GL 3.3 core context in SDL's offscreen driver here";
  }
  std::unique_ptr<WindowDevice> window;
  static constexpr std::size_t kOne = 8 * 8 * 4 * 4 / 3;  // one picture with its mipmaps
};

TEST_F(TextureCacheTest, ABakedPictureIsReadOnceUploadedAndFreed) {
  TextureCache cache;
  int reads = 0;
  const engine::Texture t = Baked("card", reads);
  const GLuint name = cache.Get(t);
  EXPECT_NE(name, 0u);
  EXPECT_EQ(reads, 1);
  EXPECT_TRUE(t.rgba.empty()) << "the GPU copy is the one drawn from";
  cache.EndFrame();
  EXPECT_EQ(cache.Get(t), name);
  EXPECT_EQ(reads, 1);
  EXPECT_EQ(cache.bytes(), kOne);

  // A painted picture has nowhere to be read again from: it keeps its pixels.
  engine::Texture painted("painted", 8, 8);
  EXPECT_NE(cache.Get(painted), 0u);
  EXPECT_EQ(painted.rgba.size(), 8u * 8u * 4u);
}

TEST_F(TextureCacheTest, PicturesNoFrameDrawsGoOverTheIdleBudgetLongestUnusedFirstAndComeBackFromTheirFiles) {
  TextureCache cache;
  int readsA = 0, readsB = 0, readsC = 0;
  const engine::Texture a = Baked("a", readsA), b = Baked("b", readsB), c = Baked("c", readsC);
  const std::size_t budget = kOne;
  // Everything this frame draws stays, whatever the budget.
  cache.Get(a);
  cache.Get(b);
  cache.Get(c);
  cache.EndFrame(600, 0);
  EXPECT_EQ(cache.size(), 3u);
  // Then "a" is left behind first, "b" next: one idle picture fits, so "a" goes.
  cache.Get(b);
  cache.Get(c);
  cache.EndFrame(600, budget);
  EXPECT_EQ(cache.size(), 3u);
  cache.Get(c);
  cache.EndFrame(600, budget);
  EXPECT_EQ(cache.size(), 2u);
  EXPECT_EQ(cache.bytes(), 2 * kOne);
  cache.Get(b);
  EXPECT_EQ(readsB, 1) << "kept while idle, so not read again";
  cache.Get(a);
  EXPECT_EQ(readsA, 2) << "dropped, so read from its file again";

  // A picture larger than the budget (a screen's backdrop) goes with the first frame without it.
  cache.EndFrame(600, budget);
  cache.Get(a);
  cache.EndFrame(600, budget / 2);
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_EQ(cache.bytes(), kOne);

  // Unused for longer than the frames kept, whatever the budget.
  for (int f = 0; f < 4; ++f) cache.EndFrame(2, 1u << 30);
  EXPECT_EQ(cache.size(), 0u);
  EXPECT_EQ(cache.bytes(), 0u);
}

}  // namespace
}  // namespace device
