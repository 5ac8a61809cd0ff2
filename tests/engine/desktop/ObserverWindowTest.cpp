// The debug overlay only reads: a seeded bot game in the window plays the same with the overlay
// shown from the first frame, as the recording of what the bot did shows.
#include <gtest/gtest.h>

#include "tests/app/CommandTestSupport.hpp"
#include "tests/engine/desktop/WindowTestSupport.hpp"
#include "tests/support/TestFolder.hpp"

namespace Waystrike::Testing {
namespace {

TEST(ObserverWindowTest, ABotGamePlaysTheSameWithTheOverlayShown) {
  WAYSTRIKE_NEEDS_DISPLAY();
  TestFolder folder("overlay-observes");
  const auto record = [&](const std::string& name, const std::string& overlay) {
    const std::string file = (folder / name).string();
    const CommandResult result = RunWaystrike(
        "play Level1 --bot --seed 32 --bot-skill 0 --dt 0.016666668 --frames 900 --no-vsync --window 640x360 --record " +
        file + overlay);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    return folder.Read(name);
  };
  const std::string plain = record("plain.input.json", "");
  const std::string watched = record("overlay.input.json", " --overlay");
  ASSERT_GT(plain.size(), 10'000u) << "the bot aimed and fired";
  EXPECT_TRUE(plain == watched) << "the overlay changed what the bot saw and did";
}

}  // namespace
}  // namespace Waystrike::Testing
