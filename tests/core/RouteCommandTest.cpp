// The route fixture through the waystrike command: its map and a scripted run's dumps.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <map>
#include <regex>
#include <sstream>

#include "tests/app/CommandTestSupport.hpp"
#include "tests/support/TestFolder.hpp"

namespace Waystrike::Testing {
namespace {

using Json = nlohmann::json;

// Runs the waystrike command on scene files and reads its output as a user or script would.
// StrokeColours counts the line colours in a drawn map, and Dumps turns the printed JSON lines
// into object states keyed by frame. The tests run the command, require exit code 0 and then check
// the map, the dumps, the trace or the notes. The fixture path is joined at compile time, so the
// data macro must be a string literal.
const std::string kFixtures = WAYSTRIKE_TEST_DATA "/game";

/// Line colours of the picture, with how often each is used.
std::map<std::string, int> StrokeColours(const std::string& svg) {
  std::map<std::string, int> colours;
  // The pattern contains a closing bracket followed by a quote, which would end a plain raw
  // string, hence the delimiter. Lines whose stroke is not written as rgb(...) without spaces are
  // not counted.
  const std::regex line(R"re(<line [^>]*stroke="(rgb\([0-9,]+\))")re");
  // A default-made iterator marks the end of the matches.
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), line); it != std::sregex_iterator(); ++it) {
    ++colours[(*it)[1]];
  }
  return colours;
}

TEST(RouteCommand, TheMapDrawsTheWaypointLinksInTheirColours) {
  TestFolder folder("route-map");
  CommandResult result = RunWaystrike("map " + kFixtures + "/Route.scene.json -o " + (folder / "route.svg").string());
  ASSERT_EQ(result.exitCode, 0) << result.output;
  const std::map<std::string, int> expected = {
      {"rgb(0,255,0)", 2},    // wp0 → wp1 → wp2
      {"rgb(255,0,0)", 1},    // wp0's enemy
      {"rgb(0,0,255)", 1},    // wp1's pickup
      {"rgb(255,0,255)", 1},  // wp2's cover
      {"rgb(255,235,120)", 3},  // each waypoint's view
  };
  const std::string svg = folder.Read("route.svg");
  // The map above its legend, without the names' leader lines.
  std::map<std::string, int> drawn = StrokeColours(svg.substr(0, svg.find("fill=\"rgb(22,22,28)\"")));
  drawn.erase("rgb(150,150,160)");
  EXPECT_EQ(drawn, expected);
  EXPECT_NE(svg.find("Route/wp1"), std::string::npos);
}

/// The dumps of a run, by frame.
std::map<int, Json> Dumps(const std::string& output) {
  std::map<int, Json> dumps;
  std::istringstream stream(output);
  for (std::string line; std::getline(stream, line);) {
    // Other output is mixed in with the dumps, and parsing a line that is not JSON would throw.
    if (line.empty() || line[0] != '{') continue;
    Json parsed = Json::parse(line);
    // JSON lines without a frame number are passed over; a second dump of the same frame would
    // replace the first.
    if (parsed.contains("frame")) dumps[parsed["frame"].get<int>()] = parsed["objects"];
  }
  return dumps;
}

TEST(RouteCommand, AScriptedRunTravelsTheRouteToVictory) {
  CommandResult result = RunWaystrike("run Route --content " + kFixtures + " --input " + kFixtures +
                                      "/route.input.json --frames 300 --dump-at 1,40,61,130,250");
  ASSERT_EQ(result.exitCode, 0) << result.output;
  std::map<int, Json> dumps = Dumps(result.output);
  // One dump is expected for each of the five frames asked for. Checking this first matters
  // because indexing the map with an absent frame would quietly add an empty one.
  ASSERT_EQ(dumps.size(), 5u) << result.output;
  // Indexing a missing key gives null instead of throwing, so a renamed object or field shows up
  // as a failed comparison.
  auto controller = [&](int frame) { return dumps[frame]["Controller"]["components"]["WSKGameController"]; };
  auto player = [&](int frame) { return dumps[frame]["Player"]["components"]["WSKPlayer"]; };
  auto ammo = [&](int frame, const std::string& weapon) {
    return dumps[frame]["Weapons/" + weapon]["components"]["WSKWeapon"]["ammoCount"];
  };

  // Start-up: at wp0 with its one enemy counted, the crosshair in the centre, a loaded copy.
  EXPECT_EQ(controller(1)["currentWaypoint"], "Route/wp0");
  EXPECT_EQ(controller(1)["enemiesLeft"], 1);
  EXPECT_EQ(controller(1)["playerMoving"], false);
  EXPECT_EQ(player(1)["health"], 10);
  EXPECT_EQ(player(1)["aimPosition"], Json::parse("[640, 360, 0]"));
  EXPECT_EQ(player(1)["weapons"][0], "Weapons/Pistol(Clone)");
  EXPECT_EQ(ammo(1, "Pistol"), 6) << "start-up fills every slot; the file says 0";
  EXPECT_EQ(ammo(1, "Pistol(Clone)"), 6);
  // Ask contains before indexing the same name, since indexing would add the key and make this
  // check fail.
  EXPECT_FALSE(dumps[1].contains("Weapons/Rifle(Clone)")) << "copied only when selected";
  // References whose type the referring layer only declares dump as any other.
  EXPECT_EQ(player(1)["gameController"], "Controller");
  EXPECT_EQ(dumps[1]["Route/wp0"]["components"]["WSKWaypoint"]["enemies"][0]["enemy"], "Grunt");
  EXPECT_EQ(dumps[1]["Grunt"]["active"], false) << "hidden until its delay";

  // The click at frame 30 moved the crosshair; the enemy appeared after 0.5 s.
  EXPECT_EQ(player(40)["aimPosition"], Json::parse("[960, 540, 0]"));
  EXPECT_EQ(dumps[40]["Grunt"]["active"], true);

  // The button at frame 60 killed it: the next frame leaves.
  EXPECT_EQ(controller(61)["enemiesLeft"], 0);
  EXPECT_EQ(controller(61)["playerMoving"], true);
  EXPECT_EQ(dumps[61]["Grunt"]["active"], false);

  // wp1's actions: three health lost and the rifle refilled and selected; travel goes on.
  EXPECT_EQ(controller(130)["currentWaypoint"], "Route/wp1");
  EXPECT_EQ(controller(130)["playerMoving"], true);
  // The run started with 10 health, and losing three leaves 7.
  EXPECT_EQ(player(130)["health"], 7);
  EXPECT_EQ(player(130)["weaponIndex"], 1);
  // The rifle's copy was absent in frame 1 and exists now because the rifle has been selected.
  EXPECT_EQ(ammo(130, "Rifle(Clone)"), 4);
  EXPECT_EQ(dumps[130]["Medkit"]["active"], true);

  // wp2 ends the route.
  EXPECT_EQ(controller(250)["currentWaypoint"], "Route/wp2");
  EXPECT_EQ(controller(250)["isGameOver"], true);
  EXPECT_NE(result.output.find(R"("outcome":"victory")"), std::string::npos) << result.output;
}

TEST(RouteCommand, TheTraceNamesObjectsAsTheDumpsDoAndShowsTheActions) {
  TestFolder folder("route-trace");
  const std::string trace = (folder / "trace.jsonl").string();
  CommandResult result = RunWaystrike("run Route --content " + kFixtures + " --input " + kFixtures +
                                      "/route.input.json --frames 130 --dump-at 1,130 --trace " + trace);
  ASSERT_EQ(result.exitCode, 0) << result.output;
  std::map<int, Json> dumps = Dumps(result.output);
  // An object can be active itself and still be hidden by a parent, so the dump carries both
  // values.
  EXPECT_EQ(dumps[1]["VictoryCanvas/Title"]["active"], true);
  EXPECT_EQ(dumps[1]["VictoryCanvas/Title"]["activeInHierarchy"], false) << "its canvas is hidden at start-up";

  std::vector<Json> actions;
  Json healthLost;
  std::istringstream lines(folder.Read("trace.jsonl"));
  for (std::string line; std::getline(lines, line);) {
    Json event = Json::parse(line);
    // A later match overwrites an earlier one, so this ends up holding the last HealthLose event.
    if (event["event"] == "clip played" && event["clip"] == "HealthLose") healthLost = event;
    if (event["event"] != "action sent") continue;
    // Without the time, a whole event can be compared with a fixed JSON value.
    event.erase("time");
    actions.push_back(event);
  }
  // wp1's loss of three points plays on the eighth icon, a copy told apart by its key.
  ASSERT_TRUE(healthLost.is_object());
  // With 7 of 10 points left, the eighth icon is the first one lost. The original Health is the
  // first icon, so the eighth is the seventh clone, which is 6 counted from zero.
  const std::string icon = "GameCanvas/PlayerInterface/HealthGrid/Health(Clone)[6]/HealthIcon";
  EXPECT_EQ(healthLost["object"], icon);
  // The name from the trace must also be a key of the dump, so the two outputs can be matched up.
  EXPECT_TRUE(dumps[130].contains(icon));
  ASSERT_EQ(actions.size(), 3u) << folder.Read("trace.jsonl");
  // The three actions are expected in the order they were sent: the kill, the health loss and the
  // rifle drop.
  EXPECT_EQ(actions[0], Json::parse(R"({ "frame": 60, "event": "action sent", "target": "Grunt", "call": "ChangeHealth",
                                         "arg": -3 })"));
  EXPECT_EQ(actions[1]["call"], "ChangeHealth");
  EXPECT_EQ(actions[1]["target"], "Player");
  EXPECT_EQ(actions[2]["arg"], "Weapons/RifleDrop");
}

TEST(RouteCommand, UnusualAuthoringIsNotedByPointerAndWorks) {
  const std::string file = kFixtures + "/Authoring.scene.json";
  CommandResult check = RunWaystrike("check " + file);
  EXPECT_EQ(check.exitCode, 0) << "notes are no problems\n" << check.output;
  const std::string waypoint = "/objects/3/children/0/components/0/";
  const std::pair<std::string, std::string> notes[] = {
      {"/objects/1/components/0/weapons/1", "note: WSKPlayer on \"Player\": the slot is empty"},
      {waypoint + "enemies/0/enemy", "note: WSKWaypoint on \"Route/wp0\": the enemy is placed switched off"},
      {waypoint + "enemies/1/enemy", "note: WSKWaypoint on \"Route/wp0\": the entry names no enemy"},
      {waypoint + "pickups/0", "note: WSKWaypoint on \"Route/wp0\": the pickup is placed switched off"}};
  for (const auto& [pointer, note] : notes) {
    EXPECT_TRUE(Reports(check.output, file, pointer, note)) << note << "\n" << check.output;
  }

  CommandResult run = RunWaystrike("run Authoring --content " + kFixtures + " --frames 60 --dump-at 60");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  std::map<int, Json> dumps = Dumps(run.output);
  EXPECT_EQ(dumps[60]["Sniper"]["activeInHierarchy"], true) << "placed switched off, shown by its waypoint";
  EXPECT_EQ(dumps[60]["Ammo"]["activeInHierarchy"], true);
}

TEST(RouteCommand, TheDemoRouteChecksCleanAndRunsToVictory) {
  CommandResult check = RunWaystrike("check content/Fight.scene.json");
  EXPECT_EQ(check.exitCode, 0) << check.output;
  // The one note is the cover point inside the crate, which the cover content will move out.
  EXPECT_EQ(check.output.find("note:"), check.output.rfind("note:")) << check.output;
  EXPECT_EQ(check.output.find("note:"), check.output.find("note: WSKWaypoint on \"Route/Cover\": the cover point"))
      << check.output;
  CommandResult run = RunWaystrike("run Fight --input content/inputs/level1-fight.input.json --seconds 20");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find(R"("outcome":"victory")"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace Waystrike::Testing
