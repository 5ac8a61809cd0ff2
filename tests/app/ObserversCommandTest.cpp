// Watching a game never changes it: a seeded bot game gives the same summary with or without a
// trace and with dumps at any frames, the same dumps with or without a trace, and the same trace
// whatever dumps are taken.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/CommandTestSupport.hpp"
#include "tests/support/CaseName.hpp"
#include "tests/support/TestFolder.hpp"

namespace Waystrike::Testing {
namespace {

struct Game {
  std::string name;
  std::string options;
  std::vector<std::string> dumpFrames;  // sets of --dump-at frames, each watched on its own
};

void PrintTo(const Game& game, std::ostream* out) { *out << game.options; }

/// What a run wrote: standard output (dumps, then the summary) and its trace, if any.
struct Watched {
  std::string output;
  std::string trace;
};

class ObserversTest : public ::testing::TestWithParam<Game> {
 protected:
  /// The game with dumps at `dumpAt` (none when empty) and, when `traced`, a trace.
  Watched Run(const std::string& dumpAt, bool traced) {
    const std::string trace = (folder / "trace.jsonl").string();
    std::filesystem::remove(trace);
    const std::string options =
        GetParam().options + (dumpAt.empty() ? "" : " --dump-at " + dumpAt) + (traced ? " --trace " + trace : "");
    const CommandResult result = RunWaystrikeWithOutputTo(options, (folder / "out.jsonl").string());
    EXPECT_EQ(result.exitCode, 0) << options << ": " << result.output;
    return {folder.Read("out.jsonl"), traced ? folder.Read("trace.jsonl") : ""};
  }
  static std::string Summary(const std::string& output) {
    const std::size_t last = output.rfind("{\"summary\"");
    return last == std::string::npos ? "" : output.substr(last);
  }

  TestFolder folder{"observers"};
};

TEST_P(ObserversTest, TracesAndDumpsOnlyRead) {
  const Watched plain = Run("", false);
  ASSERT_FALSE(Summary(plain.output).empty()) << plain.output;
  const Watched traced = Run("", true);
  EXPECT_EQ(Summary(traced.output), Summary(plain.output)) << "with a trace";
  EXPECT_FALSE(traced.trace.empty());
  for (const std::string& frames : GetParam().dumpFrames) {
    const Watched dumped = Run(frames, false);
    EXPECT_EQ(Summary(dumped.output), Summary(plain.output)) << "with dumps at " << frames;
    const Watched both = Run(frames, true);
    EXPECT_EQ(both.output, dumped.output) << "dumps at " << frames << " with a trace";
    EXPECT_EQ(both.trace, traced.trace) << "the trace with dumps at " << frames;
  }
}

// Level1 seed 32 at skill 0 ran two flight steps of a flier in frame 1,827 with a trace on; in
// Fight seed 9 a dump at frame 1,680 moved a hurt event from frame 1,743 with a trace on.
INSTANTIATE_TEST_SUITE_P(
    BotGames, ObserversTest,
    ::testing::Values(
        Game{"Level1Seed32Unskilled", "run Level1 --bot --seed 32 --bot-skill 0",
             {"1826,1827,1828", "300,600,900,1200,1500,1800,2100,2400,2700,3000,3300,3600,3900,4200,4500"}},
        Game{"FightSeed9", "run Fight --bot --seed 9 --bot-skill 0.5", {"1680", "1000,1743,1744,2500"}},
        Game{"Level1CoopOnAPhone", "run Level1Coop --bot --seed 3 --bot-skill 0.5 --mobile --frames 6000",
             {"500,1500,2500,3500"}},
        Game{"Level1AtThirtyFrames", "run Level1 --bot --seed 7 --bot-skill 1 --dt 0.033333335", {"100,200,300,400,500"}}),
    CaseName());

}  // namespace
}  // namespace Waystrike::Testing
