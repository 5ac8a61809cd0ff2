// The autoplay bot through the command: it wins every demo level for seeds 1 to 5 within a frame
// limit, taking the branch its seed picks, its summary holds together, the same seed plays the
// same game, an unskilled bot loses, two players on a phone finish their games, and the balance
// report sums up many games.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "tests/app/CommandTestSupport.hpp"
#include "tests/support/CaseName.hpp"

namespace Waystrike::Testing {
namespace {

using Json = nlohmann::json;

// Whole games are played through the command and judged by its exit code and printed output alone.
// RunBot serves the tests that need one game's summary, which it picks out of the output; the
// report tests pass --runs instead and search the text for table rows. Many expected values belong
// to particular seeds, so a change to the levels, the balance or the bot's decisions can move
// them.
constexpr int kFrameLimit = 12'000;  // 200 s of play at 60 frames a second

struct BotRun {
  // Stays null when the output holds no summary line.
  Json summary;
  // The raw text of the summary, kept so that two runs can be compared character for character.
  std::string line;
  double seconds = 0;
};

// A failed exit code is recorded but does not stop the caller, which still gets a BotRun. The time
// covers the whole command, its start included, and is only printed, so a slow machine fails
// nothing here.
BotRun RunBot(const std::string& level, const std::string& options) {
  const auto start = std::chrono::steady_clock::now();
  CommandResult result = RunWaystrike("run " + level + " --bot --frames " + std::to_string(kFrameLimit) + " " + options);
  BotRun run;
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(result.exitCode, 0) << result.output;
  std::istringstream lines(result.output);
  for (std::string line; std::getline(lines, line);) {
    // Searching backwards from position 0 can match only at the start of the line, so this is a
    // prefix test. Other output is skipped without being parsed, and the summary has to be the
    // first key of its line.
    if (line.rfind("{\"summary\"", 0) == 0) {
      run.line = line;
      run.summary = Json::parse(line)["summary"];
    }
  }
  return run;
}

struct Game {
  std::string name;
  std::string level;
  int players;
  int seed;
  std::string crossroads;
  std::vector<std::string> branches;  ///< from the view's left, as the bot counts them
};

// GoogleTest finds this overload through the parameter's namespace and names the level and seed in
// a failure instead of printing the bytes of the struct.
void PrintTo(const Game& game, std::ostream* out) { *out << game.level << " seed " << game.seed; }

class BotWinsTest : public ::testing::TestWithParam<Game> {};

TEST_P(BotWinsTest, WinsWithASummaryThatHoldsTogether) {
  const Game game = GetParam();
  const BotRun run = RunBot(game.level, "--seed " + std::to_string(game.seed));
  std::cout << "[bot] " << game.level << " seed " << game.seed << " in " << run.seconds << " s: " << run.line << '\n';
  const Json& summary = run.summary;
  // The reads below go through a const Json, which cannot create a missing key, so a null summary
  // has to end the test here.
  ASSERT_TRUE(summary.is_object()) << "no summary line";
  EXPECT_EQ(summary["outcome"], "victory");
  EXPECT_LT(summary["frames"].get<int>(), kFrameLimit) << "the run ends with the end screen";
  ASSERT_EQ(summary["players"].size(), static_cast<std::size_t>(game.players));
  const Json& bot = summary["bot"];
  EXPECT_EQ(bot["seed"], game.seed);
  EXPECT_EQ(bot["completion"], 1.0);
  EXPECT_EQ(bot["waypoint"], "Exit");
  // Seed mod N among all N arrows, from the view's left.
  const std::string branch = game.branches[static_cast<std::size_t>(game.seed) % game.branches.size()];
  // The whole object is compared, so an extra crossroads fails as well as a wrong branch. For seed
  // 4, Depot has 4 mod 3 = 1, the Crane Yard, and Level1 has 4 mod 2 = 0, the Left Path.
  EXPECT_EQ(bot["branches"], Json({{game.crossroads, branch}}));
  ASSERT_EQ(bot["accuracy"].size(), static_cast<std::size_t>(game.players));
  for (std::size_t k = 0; k < summary["players"].size(); ++k) {
    const Json& player = summary["players"][k];
    EXPECT_GT(player["health"].get<int>(), 0) << player;
    EXPECT_GT(player["score"].get<int>(), 0) << player;
    // Read as double so that the division below keeps its fraction: 3 hits in 4 shots are 0.75,
    // not 0.
    const double shots = player["shots"], hits = player["hits"];
    EXPECT_GT(shots, 0) << player;
    EXPECT_DOUBLE_EQ(bot["accuracy"][k].get<double>(), hits / shots) << "accuracy is hits over shots";
    EXPECT_GT(hits / shots, 0.5) << "a skilled bot mostly hits";
  }
}

// Fifteen cases, five seeds on three levels. Seeds 1 to 5 reach every branch: mod 2 they give 1,
// 0, 1, 0, 1, and mod 3 they give 1, 2, 0, 1, 2.
std::vector<Game> Games() {
  std::vector<Game> games;
  const std::vector<std::string> paths = {"Left Path", "Right Path"};
  for (int seed = 1; seed <= 5; ++seed) {
    const std::string number = std::to_string(seed);
    games.push_back({"Level1 seed" + number, "Level1", 1, seed, "Crossroads", paths});
    games.push_back({"Level1Coop seed" + number, "Level1Coop", 2, seed, "Crossroads", paths});
    games.push_back({"Depot seed" + number, "Depot", 1, seed, "Junction", {"Silo Road", "Crane Yard", "Tunnel"}});
  }
  return games;
}

INSTANTIATE_TEST_SUITE_P(Seeds, BotWinsTest, ::testing::ValuesIn(Games()), CaseName());

TEST(BotCommandTest, TheSameSeedPlaysTheSameGame) {
  // Comparing the complete line makes a difference in any reported number fail, not only one in
  // the outcome.
  EXPECT_EQ(RunBot("Level1", "--seed 3 --bot-skill 0.6").line, RunBot("Level1", "--seed 3 --bot-skill 0.6").line);
}

TEST(BotCommandTest, AnUnskilledBotLosesToTheEnemies) {
  const BotRun run = RunBot("Level1", "--seed 1 --bot-skill 0");
  std::cout << "[bot] Level1 seed 1 at skill 0 in " << run.seconds << " s: " << run.line << '\n';
  EXPECT_EQ(run.summary["outcome"], "game over");
  EXPECT_EQ(run.summary["players"][0]["health"], 0);
  EXPECT_LT(run.summary["bot"]["completion"].get<double>(), 1.0);
}

TEST(BotCommandTest, TheBalanceReportCountsWinsAndLosses) {
  CommandResult result = RunWaystrike("run Level1 --bot --runs 3 --seed 1 --bot-skill 0");
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_NE(result.output.find("Level1: the bot at skill 0 in 3 runs (seeds 1 to 3)"), std::string::npos) << result.output;
  // Three runs, no wins, a share of 0 %.
  EXPECT_NE(result.output.find("| 3 | 0 | 0 % |"), std::string::npos) << result.output;
  EXPECT_NE(result.output.find("| lost at waypoint | runs | of the runs that reached it |"), std::string::npos)
      << result.output;
}

// Every demo level's crossroads: the runs of each branch, seed mod the branch count.
TEST(BotCommandTest, TheBalanceReportCountsTheRunsOfEachBranch) {
  // Seeds 1, 2 and 3 give 1, 0, 1 mod 2, so the right path is taken twice and the left once; mod 3
  // they give 1, 2, 0, so each Depot branch is taken once.
  const struct {
    const char* level;
    std::vector<std::string> rows;
  } cases[] = {
      {"Level1", {"| Crossroads | Left Path | 1 | 33 % |", "| Crossroads | Right Path | 2 | 67 % |"}},
      {"Level1Coop", {"| Crossroads | Left Path | 1 | 33 % |", "| Crossroads | Right Path | 2 | 67 % |"}},
      {"Depot", {"| Junction | Crane Yard | 1 | 33 % |", "| Junction | Silo Road | 1 | 33 % |",
                 "| Junction | Tunnel | 1 | 33 % |"}},
  };
  for (const auto& each : cases) {
    CommandResult result = RunWaystrike(std::string("run ") + each.level + " --bot --runs 3 --seed 1");
    ASSERT_EQ(result.exitCode, 0) << each.level << "\n" << result.output;
    EXPECT_NE(result.output.find("| at crossroads | branch | runs | share |"), std::string::npos) << result.output;
    // Each row is looked up on its own, so the order of the rows in the report does not matter.
    for (const std::string& row : each.rows) EXPECT_NE(result.output.find(row), std::string::npos) << result.output;
  }
}

TEST(BotCommandTest, TheBalanceReportGivesLossesAsAShareOfTheRunsThatReachedTheWaypoint) {
  // The 600 frames are 10 s of play at 60 frames a second, which cuts both games off while they
  // are still at the Gate.
  CommandResult early = RunWaystrike("run Level1 --bot --runs 2 --seed 1 --bot-skill 0 --frames 600");
  ASSERT_EQ(early.exitCode, 0) << early.output;
  EXPECT_EQ(early.output.find("| at crossroads |"), std::string::npos) << "no run got that far\n" << early.output;
  EXPECT_NE(early.output.find("| Gate (unfinished) | 2 | 100 % |"), std::string::npos) << early.output;
  CommandResult result = RunWaystrike("run Level1 --bot --runs 20 --seed 1 --bot-skill 0.5");
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_NE(result.output.find("| Alley | 1 | 5 % |"), std::string::npos) << "1 of the 20 that reached it\n"
                                                                         << result.output;
}

#ifdef __EMSCRIPTEN__
constexpr std::launch kAtOnce = std::launch::deferred;  // node runs the web build without threads
#else
constexpr std::launch kAtOnce = std::launch::async;
#endif

TEST(BotCommandTest, AtHalfSkillTheBotWinsAboutHalfOfItsGames) {
  // Seeds 51 to 90, in four commands at once: a sanitized build plays some thirty times slower.
  std::vector<std::future<CommandResult>> quarters;
  // Starts at 51, 61, 71 and 81, ten seeds each, which makes 40 games.
  for (int first = 51; first < 91; first += 10) {
    // The first seed is captured by value, because the loop has moved on or ended by the time a
    // task reads it.
    quarters.push_back(std::async(kAtOnce, [first] {
      return RunWaystrike("run Level1 --bot --runs 10 --seed " + std::to_string(first) + " --bot-skill 0.5");
    }));
  }
  int wins = 0;
  for (auto& quarter : quarters) {
    // Waits for the quarter to finish; a deferred one is played here, inside the call.
    const CommandResult result = quarter.get();
    ASSERT_EQ(result.exitCode, 0) << result.output;
    std::cout << result.output;
    const std::size_t row = result.output.find("| 10 | ");
    ASSERT_NE(row, std::string::npos) << result.output;
    // The text searched for is 7 characters long, so the number after it is the wins: "| 10 | 6 |
    // 60 % |" yields 6, as stoi stops at the space.
    wins += std::stoi(result.output.substr(row + 7));
  }
  // The bounds are 30 % and 70 % of the 40 games, wide enough for small balance changes to pass.
  EXPECT_GE(wins, 12) << "the demo is too hard for a middling player";
  EXPECT_LE(wins, 28) << "the demo is too easy for a middling player";
}

TEST(BotCommandTest, OnAPhoneBothPlayersReloadWithTheirButtonsAndEveryTwoPlayerGameEnds) {
  // A phone reads no reload key of player 2: a bot that pressed it kept an empty rifle for good.
  for (const char* skill : {"0.5", "1"}) {
    CommandResult result = RunWaystrike("run Level1Coop --bot --mobile --runs 10 --seed 1 --frames 12000 --bot-skill " +
                                        std::string(skill));
    ASSERT_EQ(result.exitCode, 0) << result.output;
    // A game cut off by the frame limit is listed as unfinished, so the absence of that word shows
    // that all ten ended.
    EXPECT_EQ(result.output.find("(unfinished)"), std::string::npos) << "skill " << skill << ": " << result.output;
  }
}

TEST(BotCommandTest, BotOptionsAreCheckedBeforeAnythingRuns) {
  struct Refused {
    std::string options;
    std::string message;
  };
  // A nan compares false with every bound, so a range check that only asks for "too low" or "too
  // high" would let it through. Where just the option's name is expected, the rest of the message
  // may be reworded freely.
  for (const Refused& refused : {Refused{"--bot-skill 0.5", "--bot-skill requires --bot"},
                                 Refused{"--bot --bot-skill 1.5", "--bot-skill"},
                                 Refused{"--bot --bot-skill nan", "--bot-skill"},
                                 Refused{"--runs 4", "--runs requires --bot"},
                                 Refused{"--bot --runs 0", "--runs"},
                                 Refused{"--bot --runs 2 --trace t.jsonl", "--runs excludes --trace"},
                                 Refused{"--bot --input content/inputs/level1-fight.input.json", "--input excludes --bot"}}) {
    CommandResult result = RunWaystrike("run Level1 " + refused.options);
    EXPECT_EQ(result.exitCode, 2) << refused.options << ": " << result.output;
    EXPECT_NE(result.output.find(refused.message), std::string::npos) << refused.options << ": " << result.output;
  }
}

}  // namespace
}  // namespace Waystrike::Testing
