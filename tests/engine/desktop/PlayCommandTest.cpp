// `waystrike play` (built with the front end) refuses a bad input map, a frame time out of range and options that do
// not go together before any window opens.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/app/CommandTestSupport.hpp"
#include "tests/support/TestFolder.hpp"

namespace Waystrike::Testing {
namespace {

// Runs the real command as a child process and judges it by its exit code and printed text. The
// first test gives options that must be refused, so it needs no display; the second lets short
// games run and makes their output files fail to write, which does need one. The seed tried here
// is 2^64, one more than an unsigned 64-bit number can hold.
TEST(PlayCommandOptions, ABadInputMapAFrameTimeOutOfRangeOrRecordingWhileWatchingIsRefused) {
  TestFolder folder("play-options");
  folder.Write("keys.json", R"({ "Fire1": ["key:spacebar"] })");
  const CommandResult map = RunWaystrike("play Level1 --input-map " + (folder / "keys.json").string());
  EXPECT_EQ(map.exitCode, 2) << map.output;
  EXPECT_NE(map.output.find("--input-map: " + (folder / "keys.json").string() +
                            ":1:13 at /Fire1/0: unknown control \"key:spacebar\""),
            std::string::npos)
      << map.output;
  // "nan" parses as a number yet compares false with every bound, so a check that merely rejects
  // values below or above the range would let it through.
  for (const char* dt : {"0", "-1", "nan", "100"}) {
    const CommandResult frameTime = RunWaystrike(std::string("play Level1 --dt ") + dt);
    EXPECT_NE(frameTime.exitCode, 0) << dt;
    EXPECT_NE(frameTime.output.find("--dt"), std::string::npos) << frameTime.output;
  }
  const CommandResult seed = RunWaystrike("play Level1 --seed 18446744073709551616");
  EXPECT_EQ(seed.exitCode, 2) << seed.output;
  EXPECT_NE(seed.output.find("--seed: expected a whole number from 0 to 18446744073709551615"), std::string::npos)
      << seed.output;
  const CommandResult both = RunWaystrike("play Level1 --watch --record " + (folder / "run.input.json").string());
  EXPECT_NE(both.exitCode, 0);
  EXPECT_NE(both.output.find("--record excludes --watch"), std::string::npos) << both.output;
}

// Covers two kinds of failed write: a device that refuses all data, and a full disk under a path
// where an older file already stands.
TEST(PlayCommandOutput, AScreenshotOrRecordingThatCannotBeWrittenIsAFailureAndTheOldFileStaysWhole) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "needs a display (xvfb-run)";
  TestFolder folder("play-output");
  // On Linux /dev/full opens normally and fails each write with "no space left", so the error
  // appears when data is written, not when the file is opened.
  const CommandResult device = RunWaystrike("play Level1 --frames 2 --dt 0.02 --window 64x48 --screenshot /dev/full");
  EXPECT_EQ(device.exitCode, 1) << device.output;
  EXPECT_NE(device.output.find("screenshot \"/dev/full\" cannot be written"), std::string::npos) << device.output;
  const std::string file = (folder / "out").string();
  for (const std::string& option : {"--screenshot " + file, "--record " + file}) {
    // Written anew for each option, so the recording's pass does not depend on what the
    // screenshot's pass left behind.
    folder.Write("out", "the old file");
    const CommandResult full = RunWaystrikeOnAFullDisk("play Level1 --frames 40 --dt 0.02 --window 64x48 " + option);
    EXPECT_EQ(full.exitCode, 1) << option << "\n" << full.output;
    // Starts at the path and its closing quote, so the same check fits the message of either
    // option.
    EXPECT_NE(full.output.find(file + "\" cannot be written"), std::string::npos) << option << "\n" << full.output;
    EXPECT_EQ(folder.Read("out"), "the old file") << option;
  }
}

}  // namespace
}  // namespace Waystrike::Testing
