// `waystrike map` draws each demo level's route: the picture is written into the build folder
// (build/default/maps/LEVEL.svg), where the README points, with every waypoint named on it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/app/CommandTestSupport.hpp"
#include "tests/support/CaseName.hpp"
#include "tests/support/TestFolder.hpp"

namespace Waystrike::Testing {
namespace {

namespace fs = std::filesystem;

struct Level {
  std::string name;
};

class RoutePictureTest : public ::testing::TestWithParam<Level> {};

TEST_P(RoutePictureTest, NamesEveryWaypointOfTheRoute) {
  const std::string level = GetParam().name;
  const fs::path pictures = fs::path(WAYSTRIKE_BINARY).parent_path() / "maps";
  fs::create_directories(pictures);
  const fs::path picture = pictures / (level + ".svg");
  // Takes away the picture of an earlier run, which would otherwise satisfy the checks below even
  // if the command wrote nothing.
  fs::remove(picture);
  CommandResult result = RunWaystrike("map content/" + level + ".scene.json -o " + picture.string());
  ASSERT_EQ(result.exitCode, 0) << result.output;
  const std::string svg = ReadFile(picture);
  // rfind from position 0 can match only at the very start, so anything ahead of the svg tag
  // fails.
  ASSERT_EQ(svg.rfind("<svg", 0), 0u) << picture;
  const auto scene = nlohmann::json::parse(ReadFile(fs::path(WAYSTRIKE_CONTENT) / (level + ".scene.json")));
  int waypoints = 0;
  for (const auto& object : scene["objects"]) {
    // value() gives an empty id to an object that has none, which skips it instead of throwing.
    if (object.value("id", "") != "route") continue;
    for (const auto& waypoint : object["children"]) {
      // The label is matched together with the > and < around it, so that Route/Point1 is not
      // found inside Route/Point10.
      EXPECT_NE(svg.find(">Route/" + waypoint["name"].get<std::string>() + "<"), std::string::npos)
          << waypoint["name"] << " is not named on " << picture;
      ++waypoints;
    }
  }
  // Without this a level with no route would run the loop zero times and pass it.
  EXPECT_GE(waypoints, 4);
  EXPECT_NE(svg.find("stroke=\"rgb(0,255,0)\""), std::string::npos) << "the links between waypoints are drawn";
}

INSTANTIATE_TEST_SUITE_P(DemoLevels, RoutePictureTest,
                         ::testing::Values(Level{"Level1"}, Level{"Level1Coop"}, Level{"Fight"}), CaseName());

}  // namespace
}  // namespace Waystrike::Testing
