// The level maker's quick loop on the command line: scenes and waypoints by name with their
// closest names, a start at a later waypoint, and the route's arrivals in the trace.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/app/CommandTestSupport.hpp"
#include "tests/support/TestFolder.hpp"

namespace Waystrike::Testing {
namespace {

// Starts the command line program with real arguments and judges it by its exit code, its output
// and the files it writes. This helper turns a trace into the waypoints reached, in file order,
// skipping other events. It parses line by line because the trace holds one JSON object per line;
// a line that is not JSON throws and fails the test.
std::vector<std::string> ReachedWaypoints(const std::string& trace) {
  std::vector<std::string> reached;
  std::istringstream lines(trace);
  for (std::string line; std::getline(lines, line);) {
    const nlohmann::json event = nlohmann::json::parse(line);
    if (event["event"] == "waypoint reached") reached.push_back(event["waypoint"]);
  }
  return reached;
}

TEST(FeedbackCommand, AStartAtALaterWaypointTracesEachArrivalFromThere) {
  TestFolder folder("feedback");
  const std::string trace = (folder / "trace.jsonl").string();
  // The short name "Bridge" is enough here, while the trace gives the full path "Route/Bridge".
  // Being an exact list, the expectation also shows that nothing before the bridge is reached.
  CommandResult run = RunWaystrike("run Level1 --bot --start-at Bridge --trace " + trace);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find(R"("outcome":"victory")"), std::string::npos) << run.output;
  EXPECT_EQ(ReachedWaypoints(folder.Read("trace.jsonl")), (std::vector<std::string>{"Route/Bridge", "Route/Exit"}));

  // Reuses the trace path of the first run: were the file appended to, "Route/Bridge" would still
  // head the list. Two frames leave just the arrival at the start itself.
  CommandResult byPath = RunWaystrike("run Level1 --frames 2 --start-at Route/Overlook --trace " + trace);
  ASSERT_EQ(byPath.exitCode, 0) << byPath.output;
  EXPECT_EQ(ReachedWaypoints(folder.Read("trace.jsonl")), (std::vector<std::string>{"Route/Overlook"}));
}

TEST(FeedbackCommand, MisspeltScenesAndWaypointsGetTheirClosestName) {
  // The kit's command run from a build reads content/, then the build's generated sprites and sounds.
  const std::string kMissing = "scene file \"Levl1.scene.json\" does not exist in the content folders "
                               "\"content\", \"" WAYSTRIKE_GENERATED_CONTENT "\" (did you mean \"Level1\"?)";
  const struct {
    std::string arguments;
    int exitCode;
    // Searched for as a part of the output, so other lines may surround it.
    std::string says;
  } cases[] = {
      {"run Levl1", 1, "waystrike run: SCENE: " + kMissing},
      {"run Level1 --start-at Overlok", 1, "waystrike run: --start-at: the scene has no waypoint \"Overlok\" (did you mean \"Overlook\"?)"},
      {"run StartMenu --start-at Gate", 1, "waystrike run: --start-at: the scene has no game controller"},
      {"map Levl1 -o /dev/null", 1, "waystrike map: FILE: " + kMissing},
      {"check Levl1", 1, "Levl1: " + kMissing},
      {"run Level1 --help", 0, "Frames to run (default: the script's frames, else 600; 36,000 with --bot)"},
  };
  for (const auto& each : cases) {
    CommandResult result = RunWaystrike(each.arguments);
    EXPECT_EQ(result.exitCode, each.exitCode) << each.arguments << "\n" << result.output;
    EXPECT_NE(result.output.find(each.says), std::string::npos) << each.arguments << "\n" << result.output;
  }
}

TEST(FeedbackCommand, MapTakesScenesByName) {
  TestFolder folder("feedback");
  CommandResult map = RunWaystrike("map Level1 -o " + (folder / "map.svg").string());
  ASSERT_EQ(map.exitCode, 0) << map.output;
  // The angle brackets pin the label's whole text, so a bare "Overlook" would not match.
  EXPECT_NE(folder.Read("map.svg").find(">Route/Overlook</text>"), std::string::npos);
}

}  // namespace
}  // namespace Waystrike::Testing
