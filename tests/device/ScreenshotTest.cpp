/*
 * Checks turning an image upside down in memory and writing it as a PNG, which is read back with
 * stb_image to compare the pixels.
 */
#include "device/Screenshot.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>

namespace device {
namespace {

// Rows are 8 bytes (two RGBA pixels) and row r starts with the value r * 10, so for height 3 the
// first bytes 0, 10, 20 become 20, 10, 0. Odd heights cover the middle row, which stays where it
// is.
TEST(Screenshot, FlipRowsTurnsTheImageUpsideDown) {
  for (int height : {1, 2, 3, 4}) {
    std::vector<std::uint8_t> pixels;
    for (int row = 0; row < height; ++row)
      for (int i = 0; i < 2 * 4; ++i) pixels.push_back(std::uint8_t(row * 10 + i));
    FlipRows(pixels, 2, height);
    for (int row = 0; row < height; ++row)
      EXPECT_EQ(pixels[std::size_t(row) * 8], std::uint8_t((height - 1 - row) * 10)) << height << " " << row;
  }
}

TEST(Screenshot, PngHoldsThePixelsTopRowFirst) {
  const auto dir = std::filesystem::temp_directory_path() / "hunter_screenshot_test";
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "shot.png").string();
  RgbaImage image{3, 2, {}};
  // Red tells the columns apart and green the rows, so a mirrored or upside-down file would not
  // match.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) image.pixels.insert(image.pixels.end(), {std::uint8_t(x * 80), std::uint8_t(y * 200), 7, 255});
  ASSERT_TRUE(WritePng(path, image));
  // No partial file may stay beside the finished one.
  EXPECT_FALSE(std::filesystem::exists(path + ".part"));

  int w = 0, h = 0, channels = 0;
  // Asking for 4 channels makes stb_image return RGBA whatever the file holds, so the bytes
  // compare directly.
  unsigned char* loaded = stbi_load(path.c_str(), &w, &h, &channels, 4);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 2);
  EXPECT_TRUE(std::equal(image.pixels.begin(), image.pixels.end(), loaded));
  stbi_image_free(loaded);
  std::filesystem::remove_all(dir);
}

TEST(Screenshot, AnUnwritablePathOrEmptyImageFailsWithoutAFile) {
  RgbaImage image{1, 1, {1, 2, 3, 255}};
  EXPECT_FALSE(WritePng("/nonexistent-folder/for/sure/shot.png", image));
  // The temp folder exists, so here the refusal comes from the image having no pixels.
  EXPECT_FALSE(WritePng((std::filesystem::temp_directory_path() / "hunter_empty.png").string(), RgbaImage{}));
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::temp_directory_path() / "hunter_empty.png"));
}

}  // namespace
}  // namespace device
