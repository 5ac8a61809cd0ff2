// The demo level played through the command with its fight script: every target is shot, the
// route is cleared and the run ends in victory with the kills' bonuses in the score.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>

#include "tests/app/CommandTestSupport.hpp"

namespace Waystrike::Testing {
namespace {

using Json = nlohmann::json;

constexpr int kLastFrame = 900;

TEST(DemoFightCommand, TheFightScriptShootsEveryTargetAndEndsInVictory) {
  CommandResult result = RunWaystrike("run Level1 --content content --input content/inputs/level1-fight.input.json --frames " +
                                      std::to_string(kLastFrame) + " --dump-at " + std::to_string(kLastFrame));
  ASSERT_EQ(result.exitCode, 0) << result.output;
  Json dump;
  Json summary;
  std::istringstream lines(result.output);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] != '{') continue;
    Json parsed = Json::parse(line);
    if (parsed.contains("summary")) summary = parsed["summary"];
    else dump = parsed["objects"];
  }
  ASSERT_FALSE(summary.is_null()) << result.output;
  EXPECT_EQ(summary["outcome"], "victory") << summary;
  const Json& player = summary["players"][0];
  EXPECT_GT(player["score"].get<int>(), 0);
  EXPECT_GT(player["hits"].get<float>(), 0);
  EXPECT_LE(player["hits"].get<float>(), player["shots"].get<float>());

  ASSERT_FALSE(dump.is_null()) << result.output;
  for (const char* enemy : {"Grunt1", "Grunt2", "Grunt3"}) {
    EXPECT_EQ(dump[enemy]["components"]["WSKEnemy"]["isDead"], true) << enemy;
  }
  EXPECT_EQ(dump["Grunt2"]["components"]["WSKEnemy"]["bonusMultiplier"], 2) << "killed by a head shot";
  EXPECT_EQ(dump["Barrel"]["components"]["WSKDestroyable"]["isDead"], true);
  EXPECT_TRUE(dump.contains("Medkit(Clone)")) << "the barrel drops its pickup";
}

TEST(DemoFightCommand, WithoutShotsTheRouteWaitsAtItsFirstEnemies) {
  CommandResult result = RunWaystrike("run Level1 --content content --frames 900 --dump-at 900");
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_NE(result.output.find("\"outcome\":\"running\""), std::string::npos) << result.output;
  EXPECT_NE(result.output.find("\"currentWaypoint\":\"Route/Start\""), std::string::npos);
}

}  // namespace
}  // namespace Waystrike::Testing
