// The starter kit: a level of its own content folder, made only of the kit's templates (the
// kit folder copied in beside it), checks clean and is won by the bot.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/app/CommandTestSupport.hpp"
#include "tests/support/TestFolder.hpp"

namespace Waystrike::Testing {
namespace {

namespace fs = std::filesystem;

TEST(StarterKit, ALevelOfOnlyKitTemplatesInItsOwnFolderChecksCleanAndIsWon) {
  TestFolder folder("kit");
  fs::copy(fs::path(WAYSTRIKE_SOURCE_DIR) / "content/kit", folder / "kit");
  fs::copy(fs::path(WAYSTRIKE_TEST_DATA) / "kitlevel/Outpost.scene.json", folder / "Outpost.scene.json");
  CommandResult check = RunWaystrike("check " + (folder / "Outpost.scene.json").string());
  EXPECT_EQ(check.exitCode, 0) << check.output;
  EXPECT_EQ(check.output, (folder / "Outpost.scene.json").string() + ": ok\n") << "not even a note";
  CommandResult run = RunWaystrike("run Outpost --content " + folder.Path().string() + " --bot --seed 1");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find(R"("outcome":"victory")"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find(R"("completion":1.0)"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace Waystrike::Testing
