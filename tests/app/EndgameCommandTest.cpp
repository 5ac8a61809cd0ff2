// A level played to its end through the command, with the templates levels use for cover,
// crossroads arrows and the end screens: one script kills, hides, takes the right branch and
// reaches the victory screen, confirms its initials ("Submit") and plays again (a second
// "Submit"); the other takes the left branch into a trap, sees the game-over screen and goes to
// the menu. Each way out asks for an advert first.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <sstream>

#include "tests/app/CommandTestSupport.hpp"
#include "tests/support/TestFolder.hpp"
#include "tests/support/DemoContent.hpp"

namespace Waystrike::Testing {
namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

const fs::path kFixtures = WAYSTRIKE_TEST_DATA "/endgame";
const fs::path kContent = WAYSTRIKE_CONTENT;

struct EndgameRun {
  std::map<int, Json> dumps;  // objects by frame
  Json summary;
  std::vector<Json> trace;
};

/// Runs the finale with `script` in a content folder of its own: the fixture's scenes and the
/// demo's templates, rank icons and button picture (the victory screen's initials entry).
EndgameRun RunFinale(const std::string& script) {
  TestFolder folder("endgame");
  for (const char* scene : {"Finale.scene.json", "StartMenu.scene.json"}) fs::copy(kFixtures / scene, folder / scene);
  fs::create_directories(folder / "templates");
  for (const char* group : {"route", "screens"}) {
    fs::copy(kContent / "templates" / group, folder / "templates" / group, fs::copy_options::recursive);
  }
  fs::create_directories(folder / "sprites");
  for (const fs::path root : DemoContent()) {
    for (const auto& entry : fs::directory_iterator(root / "sprites")) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with("rank") || name.starts_with("button.")) fs::copy(entry.path(), folder / "sprites" / name);
    }
  }
  // Standard output to a file of its own: the advert controller's log lines go to standard error.
  const CommandResult result = RunWaystrikeWithOutputTo(
      "run Finale --content " + folder.Path().string() + " --input " + (kFixtures / script).string() +
          " --frames 640 --dump-at 180,610,640 --trace " + (folder / "trace.jsonl").string(),
      (folder / "run.jsonl").string());
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EndgameRun run;
  std::istringstream lines(folder.Read("run.jsonl"));
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] != '{') continue;
    Json parsed = Json::parse(line);
    if (parsed.contains("summary")) run.summary = parsed["summary"];
    else run.dumps[parsed["frame"].get<int>()] = parsed["objects"];
  }
  std::istringstream events(folder.Read("trace.jsonl"));
  for (std::string line; std::getline(events, line);) run.trace.push_back(Json::parse(line));
  return run;
}

Json Component(const Json& objects, const std::string& path, const std::string& type) {
  return objects.contains(path) ? objects[path]["components"][type] : Json();
}

std::string Label(const Json& objects, const std::string& screen, const std::string& label) {
  const Json text = Component(objects, screen + "/Base/Stats/" + label, "Text");
  return text.is_null() ? "(missing)" : text["text"].get<std::string>();
}

/// Position in the trace of the first event after `from` for which `match` holds, or -1.
template <class Match>
long Find(const std::vector<Json>& trace, Match match, long from = -1) {
  for (long i = from + 1; i < static_cast<long>(trace.size()); ++i) {
    if (match(trace[i])) return i;
  }
  return -1;
}

/// The frame's interstitial request (a show, or a load when none is ready) and the scene load
/// that follows it.
void ExpectAdvertThenLoad(const std::vector<Json>& trace, int frame, const std::string& scene) {
  const long advert = Find(trace, [&](const Json& event) {
    return event["frame"] == frame && event["event"] == "advert call" && event["advert"] == "interstitial" &&
           (event["call"] == "Show" || event["call"] == "LoadAd");
  });
  ASSERT_GE(advert, 0) << "no interstitial request at frame " << frame;
  const long load = Find(trace, [](const Json& event) { return event["event"] == "scene loaded"; }, advert);
  ASSERT_GE(load, 0) << "no scene load after the advert";
  EXPECT_EQ(trace[load]["scene"], scene);
  EXPECT_EQ(trace[load]["frame"], frame);
}

TEST(EndgameCommand, TheTemplatesCheckClean) {
  std::string files;
  for (const char* group : {"route", "screens"}) {
    for (const auto& entry : fs::directory_iterator(kContent / "templates" / group)) files.append(" ").append(entry.path().string());
  }
  const CommandResult check = RunWaystrike("check " + kDemoContentOptions + files);
  EXPECT_EQ(check.exitCode, 0) << check.output;
  EXPECT_EQ(check.output.find("note:"), std::string::npos) << check.output;
  EXPECT_EQ(check.output.find("problem"), std::string::npos) << check.output;
}

TEST(EndgameCommand, KillHideChooseTheRightBranchAndWinWithTheTotalAndRankThenPlayAgain) {
  const EndgameRun run = RunFinale("victory.input.json");
  ASSERT_EQ(run.dumps.size(), 3u);

  // Held hide input at the post: the view is behind the cover and the button is upside down.
  const Json& hiding = run.dumps.at(180);
  EXPECT_EQ(hiding["Player"]["position"], Json::parse("[0.8, 1.0, 14.3]"));
  EXPECT_EQ(Component(hiding, "Player", "WSKPlayer")["hidingObject"], "Cover");
  EXPECT_EQ(hiding["GameCanvas/ButtonHide"]["scale"], Json::parse("[1.0, -1.0, 1.0]"));
  EXPECT_EQ(Component(hiding, "Grunt", "WSKEnemy")["isDead"], true) << "killed by two shots";

  // The right arrow led to the exit: the victory screen with the total and the rank.
  const Json& end = run.dumps.at(610);
  EXPECT_EQ(Component(end, "Controller", "WSKGameController")["currentWaypoint"], "Route/Exit");
  EXPECT_EQ(end["VictoryCanvas"]["active"], true);
  EXPECT_EQ(Label(end, "VictoryCanvas", "TextAccuracy"), "ACCURACY: 67%") << "4 hits in 6 shots";
  EXPECT_EQ(Label(end, "VictoryCanvas", "TextHealth"), "HEALTH: 100%");
  EXPECT_EQ(Label(end, "VictoryCanvas", "TextCompletion"), "COMPLETION: 100%");
  // Two kills of 100, then 5000 for health, 6667 for accuracy and 10000 for completion.
  EXPECT_EQ(Label(end, "VictoryCanvas", "TextScore"), "SCORE: 21867");
  EXPECT_EQ(Component(end, "VictoryCanvas/Base/RankIcon", "Image")["sprite"], "rankSilver");
  EXPECT_FALSE(end.contains("GameCanvas")) << "destroyed at victory";
  EXPECT_FALSE(end.contains("PauseCanvas"));
  EXPECT_TRUE(end.contains("WaypointArrow(Clone)")) << "the arrow not chosen stays";
  EXPECT_FALSE(end.contains("WaypointArrow(Clone)[1]"));

  // "Submit" asks for the advert and plays the level again from its start.
  ExpectAdvertThenLoad(run.trace, 620, "Finale");
  const Json& again = run.dumps.at(640);
  EXPECT_EQ(Component(again, "Controller", "WSKGameController")["currentWaypoint"], "Route/Start");
  EXPECT_EQ(Component(again, "Controller", "WSKGameController")["isGameOver"], false);
  EXPECT_EQ(Component(again, "Player", "WSKPlayer")["score"], 0);
}

TEST(EndgameCommand, TheLeftBranchIsATrapThatEndsInGameOverAndTheMenu) {
  const EndgameRun run = RunFinale("game-over.input.json");
  ASSERT_EQ(run.dumps.size(), 3u);

  const Json& end = run.dumps.at(610);
  EXPECT_EQ(Component(end, "Controller", "WSKGameController")["currentWaypoint"], "Route/Left");
  EXPECT_EQ(Component(end, "Player", "WSKPlayer")["health"], 0);
  EXPECT_EQ(end["GameOverCanvas"]["active"], true);
  EXPECT_EQ(Label(end, "GameOverCanvas", "TextAccuracy"), "ACCURACY: 67%");
  EXPECT_EQ(Label(end, "GameOverCanvas", "TextHealth"), "HEALTH: 0%");
  EXPECT_EQ(Label(end, "GameOverCanvas", "TextCompletion"), "COMPLETION: 60%") << "the fourth of six waypoints";
  for (const char* canvas : {"GameCanvas", "PauseCanvas"}) {
    ASSERT_TRUE(end.contains(canvas)) << canvas << " is only switched off";
    EXPECT_EQ(end[canvas]["active"], false) << canvas;
  }
  // The total and the rank go to the victory screen, which stays hidden.
  EXPECT_EQ(end["VictoryCanvas"]["active"], false);
  EXPECT_EQ(Label(end, "VictoryCanvas", "TextScore"), "SCORE: 12867");
  EXPECT_EQ(Component(end, "VictoryCanvas/Base/RankIcon", "Image")["sprite"], "rankBronze");

  // "Cancel" asks for the advert and loads the main menu.
  ExpectAdvertThenLoad(run.trace, 620, "StartMenu");
  EXPECT_EQ(run.summary["scene"], "StartMenu");
}

}  // namespace
}  // namespace Waystrike::Testing
