// The demo level played through the command. With its fight script every target is shot while
// the enemies walk, fly and strike back, and the run ends in victory with the kills' bonuses in
// the score; without shots the route waits at its first enemies until they win.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <set>
#include <sstream>

#include "tests/app/CommandTestSupport.hpp"
#include "tests/support/TestFolder.hpp"

namespace Waystrike::Testing {
namespace {

using Json = nlohmann::json;

struct DemoRun {
  Json summary;
  Json lastDump;
  std::vector<Json> trace;
};

/// Runs the demo level for `frames` frames with `arguments`, dumping the last frame.
DemoRun RunDemo(const std::string& arguments, int frames) {
  TestFolder folder("demo-fight");
  const std::string trace = (folder.Path() / "trace.jsonl").string();
  CommandResult result = RunWaystrike("run Fight --content content " + arguments + " --frames " +
                                      std::to_string(frames) + " --dump-at " + std::to_string(frames) + " --trace " + trace);
  EXPECT_EQ(result.exitCode, 0) << result.output;
  DemoRun run;
  std::istringstream lines(result.output);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] != '{') continue;
    Json parsed = Json::parse(line);
    if (parsed.contains("summary")) run.summary = parsed["summary"];
    else run.lastDump = parsed["objects"];
  }
  std::istringstream events(folder.Read("trace.jsonl"));
  for (std::string line; std::getline(events, line);) run.trace.push_back(Json::parse(line));
  return run;
}

/// The objects that played the animator state `state`.
std::set<std::string> Played(const DemoRun& run, const std::string& state) {
  std::set<std::string> objects;
  for (const Json& event : run.trace) {
    if (event["event"] == "state played" && event["state"] == state) objects.insert(event["object"]);
  }
  return objects;
}

TEST(DemoFightCommand, TheFightScriptShootsEveryTargetWhileTheEnemiesFightBackAndEndsInVictory) {
  const DemoRun run = RunDemo("--input content/inputs/level1-fight.input.json", 1200);
  ASSERT_FALSE(run.summary.is_null());
  EXPECT_EQ(run.summary["outcome"], "victory") << run.summary;
  const Json& player = run.summary["players"][0];
  EXPECT_GT(player["score"].get<int>(), 0);
  EXPECT_GT(player["hits"].get<float>(), 0);
  EXPECT_LE(player["hits"].get<float>(), player["shots"].get<float>());
  EXPECT_LT(player["health"].get<int>(), 8) << "the enemies struck back";

  const Json& objects = run.lastDump;
  ASSERT_FALSE(objects.is_null());
  for (const char* enemy : {"Grunt1", "Grunt2", "Grunt3", "Drone"}) {
    EXPECT_EQ(objects[enemy]["components"]["WSKEnemy"]["isDead"], true) << enemy;
  }
  EXPECT_EQ(objects["Grunt2"]["components"]["WSKEnemy"]["bonusMultiplier"], 2) << "killed by a head shot";
  EXPECT_EQ(objects["Barrel"]["components"]["WSKDestroyable"]["isDead"], true);
  EXPECT_TRUE(objects.contains("Medkit(Clone)")) << "the barrel drops its pickup";
  EXPECT_NE(objects["Grunt3"]["position"], Json::parse("[16.0, 1.0, 25.0]")) << "the walker walked";
  EXPECT_NE(objects["Drone"]["position"], Json::parse("[13.0, 3.5, 28.0]")) << "the flier flew";
  EXPECT_NE(objects["Grunt1"]["position"], Json::parse("[-3.0, 1.0, 9.0]")) << "the melee enemy closed in";

  // Both kinds of attack came through the animator's timed event.
  const std::set<std::string> attackers = Played(run, "Attack");
  EXPECT_TRUE(attackers.contains("Grunt1")) << "melee";
  EXPECT_TRUE(attackers.contains("Grunt2")) << "projectile";
  bool slowed = false;
  for (const Json& event : run.trace) {
    if (event["event"] == "time scale set" && event["scale"].get<double>() < 0.5) slowed = true;
  }
  EXPECT_TRUE(slowed) << "the cover waypoint's action starts slow motion";
}

TEST(DemoFightCommand, WithoutShotsTheRouteWaitsAtItsFirstEnemiesUntilTheyWin) {
  const DemoRun run = RunDemo("", 1200);
  EXPECT_EQ(run.summary["outcome"], "game over") << run.summary;
  EXPECT_EQ(run.lastDump["GameController"]["components"]["WSKGameController"]["currentWaypoint"], "Route/Start");
}

}  // namespace
}  // namespace Waystrike::Testing
