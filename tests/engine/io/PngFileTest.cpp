// PNG decoding of sprite pictures: every colour type to RGBA, and hostile files refused before
// they cost memory.
#include "engine/files/PngFile.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace Waystrike::Engine {
namespace {

std::string Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(PngFile, DecodesToRgbaRowsFromTheTop) {
  RgbaImage image;
  std::string error;
  ASSERT_TRUE(ReadPng(WAYSTRIKE_TEST_DATA "/media/dot.png", image, error)) << error;
  EXPECT_EQ(image.width, 2);
  EXPECT_EQ(image.height, 2);
  const std::vector<unsigned char> expected = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 128, 0, 0, 255, 128};
  EXPECT_EQ(image.pixels, expected);
  ASSERT_TRUE(ReadPng(WAYSTRIKE_TEST_DATA "/media/grey.png", image, error)) << error;
  EXPECT_EQ(image.pixels.size(), 12u) << "grey becomes RGBA too";
  EXPECT_EQ(image.pixels[3], 255);
}

TEST(PngFile, HostileFilesAreRefusedBeforeTheyCostMemory) {
  struct Case {
    const char* title;
    std::string bytes;
    const char* error;
  };
  const Case cases[] = {
      // Found by fuzzing the earlier decoder, which took these 18 bytes for a TGA picture of 647 MB.
      {"not a PNG", Bytes(WAYSTRIKE_TEST_DATA "/../../fuzz/regressions/png/tga-header-asks-for-647-MB"),
       "not a readable PNG file"},
      // 100000 x 100000 pixels in the header of a file of 80 bytes: 40 GB if believed.
      {"huge header", Bytes(WAYSTRIKE_TEST_DATA "/media/huge-header.png"),
       "a picture of 100000x100000 pixels is larger than the limit"},
      {"empty", "", "not a readable PNG file"},
      {"cut short", Bytes(WAYSTRIKE_TEST_DATA "/media/dot.png").substr(0, 50), "PNG file"},
  };
  for (const Case& c : cases) {
    RgbaImage image;
    std::string error;
    EXPECT_FALSE(DecodePng(c.bytes, image, error)) << c.title;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.title << ": " << error;
    EXPECT_TRUE(image.pixels.empty()) << c.title;
  }
}

}  // namespace
}  // namespace Waystrike::Engine
