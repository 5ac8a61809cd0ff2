// Sprites: their pixel size, given in level data or read from their PNG file.
#include "engine/ui/Sprite.hpp"

#include <gtest/gtest.h>

#include "engine/files/ContentFolder.hpp"
#include "tests/support/TestFolder.hpp"

#include <unistd.h>

#include <fstream>

namespace Waystrike::Testing {
namespace {

using namespace Waystrike::Engine;

// Each test gets a fresh folder with an empty `sprites` directory and a sprite named "bullet" that
// has no size or image yet.
class SpriteTest : public ::testing::Test {
 protected:
  SpriteTest() {
    std::filesystem::create_directories(root / "sprites");
    sprite.name = "bullet";
  }

  // A stream does not create directories, so the folder in `file` must exist already. Binary mode
  // keeps the line-break bytes of the PNG signature as they are, and the temporary stream closes
  // at the end of the statement, so the file is complete when `Prepare` reads it.
  void Write(const std::string& file, const std::string& bytes) {
    std::ofstream(root / file, std::ios::binary) << bytes;
  }

  // The start of a PNG file: signature, then the IHDR chunk with a 16×40 image.
  static std::string PngHeader() {
    // Each piece is given its length because it may hold zero bytes, at which a plain string
    // literal would end.
    return std::string("\x89PNG\r\n\x1a\n", 8) + std::string("\0\0\0\x0dIHDR", 8) + std::string("\0\0\0\x10", 4) +
           std::string("\0\0\0\x28", 4) + std::string("\x08\x06\0\0\0", 5);
  }

  // Must stay declared before `root`, which is initialised from its path.
  Testing::TestFolder scratch{"sprite"};
  std::filesystem::path root = scratch.Path();
  Sprite sprite;
  std::string error;
};

TEST_F(SpriteTest, SizeGivenInLevelDataNeedsNoFile) {
  sprite.width = 16;
  sprite.height = 40;
  EXPECT_TRUE(sprite.Prepare(ContentFolder(root), error)) << error;
  EXPECT_TRUE(sprite.ImagePath().empty());
}

// A size read from the file is stored in the sprite's own `width` and `height`, and the image path
// becomes the full path under the content root.
TEST_F(SpriteTest, SizeLeftOutIsReadFromThePng) {
  Write("sprites/bullet.png", PngHeader());
  sprite.image = "sprites/bullet.png";
  ASSERT_TRUE(sprite.Prepare(ContentFolder(root), error)) << error;
  EXPECT_EQ(sprite.width, 16);
  EXPECT_EQ(sprite.height, 40);
  EXPECT_EQ(sprite.ImagePath(), root / "sprites/bullet.png");
}

// One sprite goes through all the failures in turn; it has no size of its own until the last case,
// so the earlier ones depend on the image.
TEST_F(SpriteTest, BadSpritesAreRejectedWithTheirName) {
  EXPECT_FALSE(sprite.Prepare(ContentFolder(root), error));
  EXPECT_EQ(error, "sprite \"bullet\": size 0x0 pixels, expected width and height of at least 1 (or an image file "
                   "to read them from)");

  sprite.image = "sprites/missing.png";
  EXPECT_FALSE(sprite.Prepare(ContentFolder(root), error));
  EXPECT_EQ(error, "sprite \"bullet\": image file \"" + (root / "sprites/missing.png").string() + "\" does not exist");

  // The text is longer than the header `PngHeader` builds, so it is refused for its content and
  // not for being too short.
  Write("sprites/notes.txt", "just some text, long enough to fill a header");
  sprite.image = "sprites/notes.txt";
  EXPECT_FALSE(sprite.Prepare(ContentFolder(root), error));
  EXPECT_EQ(error, "sprite \"bullet\": \"sprites/notes.txt\" is not a PNG file, so its size is unknown");

  // With no image to read from, the given size is judged as it stands, and a negative width is
  // enough to fail it although the height is valid.
  sprite.image.clear();
  sprite.width = -3;
  sprite.height = 10;
  EXPECT_FALSE(sprite.Prepare(ContentFolder(root), error));
  EXPECT_NE(error.find("size -3x10 pixels"), std::string::npos) << error;
}

}  // namespace
}  // namespace Waystrike::Testing
