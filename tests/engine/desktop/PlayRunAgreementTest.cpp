// The window and the command play the same game: `play --bot` and `run --bot` with the same
// seed and frame time print the same summary and write the same trace, line for line. Needs a
// display (xvfb-run); the level is played to its end in the window, a few seconds.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/app/CommandTestSupport.hpp"
#include "tests/engine/desktop/WindowTestSupport.hpp"
#include "tests/support/TestFolder.hpp"

namespace Waystrike::Testing {
namespace {

std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

/// The last line of the command's output: the summary.
std::string LastLine(const std::string& output) {
  const std::size_t end = output.find_last_not_of('\n');
  const std::size_t start = output.rfind('\n', end);
  return output.substr(start == std::string::npos ? 0 : start + 1, end + 1 - (start == std::string::npos ? 0 : start + 1));
}

TEST(PlayRunAgreement, TheWindowAndTheCommandGiveTheSameSummaryAndTrace) {
  WAYSTRIKE_NEEDS_DISPLAY();
  TestFolder folder("play-run");
  folder.Write("run-settings.json", "{}");
  folder.Write("play-settings.json", "{}");
  const std::string game = "Level1 --content " WAYSTRIKE_CONTENT " --content " WAYSTRIKE_GENERATED_CONTENT " --bot --seed 7 --dt 0.025";
  const CommandResult run = RunWaystrikeWithOutputTo(
      "run " + game + " --screen 640x360 --settings " + (folder / "run-settings.json").string() + " --trace " +
          (folder / "run.jsonl").string(),
      (folder / "run.out").string());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const CommandResult play = RunWaystrikeWithOutputTo(
      "play " + game + " --no-vsync --window 640x360 --settings " +
          (folder / "play-settings.json").string() + " --trace " + (folder / "play.jsonl").string(),
      (folder / "play.out").string());
  ASSERT_EQ(play.exitCode, 0) << play.output;
  const std::string summary = LastLine(Read(folder / "run.out"));
  EXPECT_NE(summary.find("\"outcome\":\"victory\""), std::string::npos) << summary;
  EXPECT_EQ(LastLine(Read(folder / "play.out")), summary);
  const std::string runTrace = Read(folder / "run.jsonl");
  EXPECT_GT(runTrace.size(), 1000u);
  EXPECT_EQ(Read(folder / "play.jsonl"), runTrace);
}

}  // namespace
}  // namespace Waystrike::Testing
