// `waystrike play` (built with the front end) refuses a bad input map, a frame time out of range and options that do
// not go together before any window opens.
#include <gtest/gtest.h>

#include "tests/app/CommandTestSupport.hpp"
#include "tests/support/TestFolder.hpp"

namespace Waystrike::Testing {
namespace {

TEST(PlayCommandOptions, ABadInputMapAFrameTimeOutOfRangeOrRecordingWhileWatchingIsRefused) {
  TestFolder folder("play-options");
  folder.Write("keys.json", R"({ "Fire1": ["key:spacebar"] })");
  const CommandResult map = RunWaystrike("play Level1 --input-map " + (folder / "keys.json").string());
  EXPECT_EQ(map.exitCode, 2) << map.output;
  EXPECT_NE(map.output.find("--input-map: " + (folder / "keys.json").string() +
                            " at /Fire1/0: unknown control \"key:spacebar\""),
            std::string::npos)
      << map.output;
  for (const char* dt : {"0", "-1", "nan", "100"}) {
    const CommandResult frameTime = RunWaystrike(std::string("play Level1 --dt ") + dt);
    EXPECT_NE(frameTime.exitCode, 0) << dt;
    EXPECT_NE(frameTime.output.find("--dt"), std::string::npos) << frameTime.output;
  }
  const CommandResult both = RunWaystrike("play Level1 --watch --record " + (folder / "run.input.json").string());
  EXPECT_NE(both.exitCode, 0);
  EXPECT_NE(both.output.find("--record excludes --watch"), std::string::npos) << both.output;
}

}  // namespace
}  // namespace Waystrike::Testing
