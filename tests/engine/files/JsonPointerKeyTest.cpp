// A key written into a JSON pointer segment reads back as the same key, whatever it holds.
#include <gtest/gtest.h>

#include "engine/files/JsonText.hpp"

namespace Waystrike::Testing {
namespace {

TEST(JsonPointerKey, EscapesAndReadsBackEveryKey) {
  for (const std::string key : {"", "plain", "a/b", "~", "~0", "~1", "/~/", "~01", "x~"}) {
    EXPECT_EQ(Engine::JsonPointerKeyOf(Engine::JsonPointerKey(key)), key) << key;
  }
  EXPECT_EQ(Engine::JsonPointerKey("a/b~c"), "a~1b~0c");
  // An escape that is not one stays as written.
  EXPECT_EQ(Engine::JsonPointerKeyOf("a~2~"), "a~2~");
}

}  // namespace
}  // namespace Waystrike::Testing
