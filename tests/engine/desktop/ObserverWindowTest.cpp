// Observers in the window only read: a seeded bot game plays the same with the debug overlay
// shown from the first frame, as the recording of what the bot did shows; and the bot's own sight
// (its rays into the scene) leaves the game alone: the recording replayed without the bot gives
// the dumps of the bot's headless game.
#include <gtest/gtest.h>

#include "tests/app/CommandTestSupport.hpp"
#include "tests/engine/desktop/WindowTestSupport.hpp"
#include "tests/support/TestFolder.hpp"

namespace Waystrike::Testing {
namespace {

TEST(ObserverWindowTest, ABotGamePlaysTheSameWithTheOverlayShownAndWithoutTheBotsSight) {
  WAYSTRIKE_NEEDS_DISPLAY();
  TestFolder folder("overlay-observes");
  const auto record = [&](const std::string& name, const std::string& overlay) {
    // A fresh settings file each, as the headless run starts: the user's one is shared with other
    // tests. And a display of its own where there is one to start: on a display shared with other
    // window tests, their windows coming and going move the pointer over this one.
    const std::string file = (folder / name).string();
    const CommandResult result = RunShell(
        "cd " WAYSTRIKE_CONTENT "/.. && $(command -v xvfb-run >/dev/null && echo xvfb-run -a) " WAYSTRIKE_BINARY
        " play Level1 --bot --seed 32 --bot-skill 0 --dt 0.016666668 --frames 900 --no-vsync --window 640x360 --record " +
        file + " --settings " + file + ".settings" + overlay);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    return folder.Read(name);
  };
  const std::string plain = record("plain.input.json", "");
  const std::string watched = record("overlay.input.json", " --overlay");
  ASSERT_GT(plain.size(), 10'000u) << "the bot aimed and fired";
  EXPECT_TRUE(plain == watched) << "the overlay changed what the bot saw and did";

  const std::string dumps = " --frames 900 --dump-at 450,900";
  const CommandResult replayed = RunWaystrikeWithOutputTo(
      "run Level1 --input " + (folder / "plain.input.json").string() + dumps, (folder / "replayed.jsonl").string());
  const CommandResult bot = RunWaystrikeWithOutputTo("run Level1 --bot --seed 32 --bot-skill 0 --screen 640x360" + dumps,
                                                     (folder / "bot.jsonl").string());
  ASSERT_EQ(replayed.exitCode, 0) << replayed.output;
  ASSERT_EQ(bot.exitCode, 0) << bot.output;
  const auto dumpsOf = [&](const std::string& name) {
    const std::string lines = folder.Read(name);
    return lines.substr(0, lines.find("{\"summary\""));
  };
  const std::string botDumps = dumpsOf("bot.jsonl");
  ASSERT_NE(botDumps.find("{\"frame\":900"), std::string::npos) << "the bot's game ran 900 frames";
  EXPECT_TRUE(dumpsOf("replayed.jsonl") == botDumps) << "the bot's sight changed the game";
}

}  // namespace
}  // namespace Waystrike::Testing
