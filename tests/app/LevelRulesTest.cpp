// The checker's level rules: each case breaks a copy of a small working level in one way and
// names the line `check` must print for it (an error fails the check, a note does not).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/CheckCommand.hpp"
#include "tests/app/CommandTestSupport.hpp"
#include "tests/support/TestFolder.hpp"

namespace Waystrike::Testing {
namespace {

namespace fs = std::filesystem;

// Runs the level checker on patched copies of one small level. Each case applies its JSON patch to
// the parsed scene, writes the result with the models to a fresh folder, checks that file and
// looks for the expected message at the expected pointer. The unpatched level is checked as well,
// so that a report in a case can be put down to its patch. The patches address objects by index,
// so the order of objects and children in Small.scene.json is part of every case.
const fs::path kSmall = fs::path(WAYSTRIKE_TEST_DATA) / "levels/rules";

struct RuleCase {
  std::string name;
  // Applied in memory to the parsed level; the fixture on disk stays as it is. Removing or
  // replacing a path that does not exist throws, but an index that has come to mean another object
  // may still apply, so check these paths when the level's objects move.
  std::string patch;    ///< a JSON patch on Small.scene.json
  // Often not the patched place: EnemyAtNoWaypoint removes a waypoint's enemy list, but the report
  // points at the enemy, object 7. It may also name a field the patch has just removed.
  std::string pointer;  ///< where the report points
  std::string says;     ///< in the report's line
  // True for a note, false for an error. LoopWithWayOut sends "right" back to "cross", from where
  // "left" still leads on, so it is a note; LoopWithoutWayOut sends "end" back to "start" and
  // leaves no exit, so it is an error.
  bool note;
};

// Objects of Small.scene.json: 0 controller, 1 player, 2 arrow, 3 shell, 4 attacks (claw,
// spit), 5 route (start, cross, left, right, end), 6 grunt, 7 shooter, 8 cover, 9 gameCanvas.
const RuleCase kCases[] = {
    {"NoFirstWaypoint", R"([{"op": "remove", "path": "/objects/0/components/0/currentWaypoint"}])",
     "/objects/0/components/0/currentWaypoint", "no first waypoint: the route never starts", false},
    {"BranchThatNeverRejoins", R"([{"op": "replace", "path": "/objects/5/children/2/components/0/nextWaypoint", "value": []}])",
     "/objects/5/children/2/components/0/nextWaypoint", "the route ends here, before its last stop \"End\"", false},
    {"LoopWithoutWayOut", R"([{"op": "replace", "path": "/objects/5/children/4/components/0/nextWaypoint", "value": ["#start"]}])",
     "/objects/5/children/4/components/0/nextWaypoint/0", "leads back to \"Start\": the loop has no way out", false},
    {"LoopWithWayOut", R"([{"op": "replace", "path": "/objects/5/children/3/components/0/nextWaypoint", "value": ["#cross"]}])",
     "/objects/5/children/3/components/0/nextWaypoint/0", "leads back to \"Cross\": the route loops", true},
    {"StopNeverLeft", R"([{"op": "replace", "path": "/objects/5/children/1/components/0/nextWaypoint", "value": [null]}])",
     "/objects/5/children/1/components/0/nextWaypoint", "the next waypoint is unset: the view never leaves", false},
    {"WaypointNothingLeadsTo", R"([{"op": "replace", "path": "/objects/5/children/1/components/0/nextWaypoint", "value": ["#left"]}])",
     "/objects/5/children/3/components/0", "no waypoint of the route leads here", true},
    {"EnemyAtNoWaypoint", R"([{"op": "remove", "path": "/objects/5/children/2/components/0/enemies"}])",
     "/objects/7/components/0", "no waypoint lists this enemy", true},
    {"EnemyAtTwoWaypoints", R"([{"op": "add", "path": "/objects/5/children/2/components/0/enemies/-", "value": {"enemy": "#grunt"}}])",
     "/objects/6/components/0", "listed at several waypoints (\"Start\", \"Left\")", true},
    {"EnemyTwiceAtOneWaypoint", R"([{"op": "add", "path": "/objects/5/children/0/components/0/enemies/-", "value": {"enemy": "#grunt"}}])",
     "/objects/5/children/0/components/0/enemies/1/enemy", "lists \"Grunt\" again", false},
    {"AttackStateWithoutEvent", R"([{"op": "remove", "path": "/objects/6/components/3/states/0/events"}])",
     "/objects/6/components/3/states/0/events", "has no event calling ExecuteAttack", false},
    {"AttackStateMissing", R"([{"op": "add", "path": "/objects/4/children/0/components/0/attackAnimation", "value": "Swipe"}])",
     "/objects/4/children/0/components/0/attackAnimation", "has no state \"Swipe\"", false},
    {"EnemyWithoutAnimator", R"([{"op": "remove", "path": "/objects/6/components/3"}])",
     "/objects/4/children/0/components/0/attackAnimation", "the enemy \"Grunt\" has no Animator", false},
    {"ProjectileWithoutMuzzle", R"([{"op": "remove", "path": "/objects/7/components/0/muzzles"}])",
     "/objects/7/components/0/muzzles", "fires a projectile, but the enemy has no muzzle", false},
    {"NoAttackTypes", R"([{"op": "replace", "path": "/objects/6/components/0/attackTypes", "value": []}])",
     "/objects/6/components/0/attackTypes", "has no attack types: it never attacks", true},
    {"EmptyAttackEntry", R"([{"op": "add", "path": "/objects/6/components/0/attackTypes/-", "value": null}])",
     "/objects/6/components/0/attackTypes/1", "names no attack type", false},
    {"NoGameCanvas", R"([{"op": "remove", "path": "/objects/0/components/0/gameCanvas"}])",
     "/objects/0/components/0/gameCanvas", "no game canvas", false},
    {"NoPlayerInterface", R"([{"op": "replace", "path": "/objects/9/children/0/name", "value": "Interface"}])",
     "/objects/1/components/0/playerInterface", "has no child \"PlayerInterface\"", false},
    {"NoHealthGrid", R"([{"op": "replace", "path": "/objects/9/children/0/children/1/name", "value": "Hearts"}])",
     "/objects/1/components/0/playerInterface", "has no \"HealthGrid\": the hearts never appear", false},
    {"NoHealthIcon", R"([{"op": "remove", "path": "/objects/9/children/0/children/1/children/0/children/0"}])",
     "/objects/1/components/0/playerInterface", "has no \"HealthGrid/Health/HealthIcon\"", true},
    {"NoVictoryScreen", R"([{"op": "remove", "path": "/objects/0/components/0/victoryCanvas"}])",
     "/objects/0/components/0/victoryCanvas", "the level ends with no screen", true},
    {"BrokenModel", R"([{"op": "replace", "path": "/objects/6/components/2/model", "value": "models/broken.gltf"}])",
     "/objects/6/components/2/model", "POSITION: the data runs past the end of its buffer", false},
    {"MissingModel", R"([{"op": "replace", "path": "/objects/6/components/2/model", "value": "models/none.gltf"}])",
     "/objects/6/components/2/model", "none.gltf\" does not exist", false},
    {"ArrowOutsideTheView", R"([{"op": "add", "path": "/objects/5/children/1/rotation", "value": [0, 180, 0]}])",
     "/objects/5/children/1/components/0/nextWaypoint/0", "the arrow to \"Left\" stands", true},
    {"CoverPointInsideACollider", R"([{"op": "replace", "path": "/objects/8/children/0/position", "value": [0, 0, 0]}])",
     "/objects/5/children/0/components/0/hidingObject", "the cover point (the position of \"Cover\") lies inside "
     "the collider of \"Crate\"", true},
};

// Keeps failure messages to the case's name instead of the struct's raw bytes.
void PrintTo(const RuleCase& rule, std::ostream* out) { *out << rule.name; }

// Used by the TEST_P below. The plain TESTs share the suite name but not this class; that does not
// clash, because the parameterised ones are registered under "Cases/LevelRules".
class LevelRules : public ::testing::TestWithParam<RuleCase> {};

// Gives back the report as text and the checker's result in `problems`. An empty patch checks the
// level unchanged. Call it once per folder: a second copy of the models would meet existing files
// and throw.
std::string CheckCopy(const TestFolder& folder, const std::string& patch, int& problems) {
  nlohmann::json level = nlohmann::json::parse(std::ifstream(kSmall / "Small.scene.json"));
  if (!patch.empty()) level = level.patch(nlohmann::json::parse(patch));
  folder.Write("Small.scene.json", level.dump(1));
  // The scene names its models by relative paths such as "models/broken.gltf", so they must lie
  // beside the copy.
  fs::copy(kSmall / "models", folder / "models");
  std::ostringstream out;
  // The scene is given by its full path, so no content folders are needed to find it.
  problems = App::CheckFiles({(folder / "Small.scene.json").string()}, {}, out);
  return out.str();
}

// The baseline for the table: if the unpatched level already had a problem, the cases expecting an
// error could no longer tell their own from it.
TEST(LevelRules, TheSmallLevelPassesClean) {
  TestFolder folder("rules");
  int problems = 0;
  const std::string report = CheckCopy(folder, "", problems);
  EXPECT_EQ(problems, 0) << report;
  // The fixture's interface is not laid out for the screens (the layout's own notes, "note: at
  // WxH"); no rule of the level notes anything.
  std::istringstream lines(report);
  for (std::string line; std::getline(lines, line);) {
    if (line.find("note: ") != std::string::npos) {
      EXPECT_NE(line.find("note: at "), std::string::npos) << line;
    }
  }
}

TEST_P(LevelRules, NamesTheFault) {
  const RuleCase& rule = GetParam();
#ifndef WAYSTRIKE_HAS_DESKTOP
  // Without the window there is no model reader: check can only see that the file is there.
  if (rule.name == "BrokenModel") GTEST_SKIP() << "models are read by the window's reader";
#endif
  TestFolder folder("rules");
  int problems = 0;
  const std::string report = CheckCopy(folder, rule.patch, problems);
  // Narrowed to the pointer first, so the right words reported at another place do not count.
  const std::vector<std::string> messages = MessagesAt(report, (folder / "Small.scene.json").string(), rule.pointer);
  const bool found = std::any_of(messages.begin(), messages.end(), [&](const std::string& message) {
    // Kind and text must agree in the same message: an error with a note's words does not satisfy
    // a note case, nor the other way round.
    return message.starts_with("note: ") == rule.note && message.find(rule.says) != std::string::npos;
  });
  EXPECT_TRUE(found) << "wanted \"" << rule.says << "\" at " << rule.pointer << " in\n" << report;
  // A note must leave the result at 0. An error case accepts more than one problem, since a single
  // patch may break several rules at once.
  if (rule.note) {
    EXPECT_EQ(problems, 0) << report;
  } else {
    EXPECT_GE(problems, 1) << report;
  }
}

// Renaming the grid to "Hearts" also puts the parts looked up below it out of reach. The result
// must still be 1, for the grid alone.
TEST(LevelRules, AMissingPartIsReportedOnceNotWithThePartsBelowIt) {
  TestFolder folder("rules");
  int problems = 0;
  const std::string report = CheckCopy(
      folder, R"([{"op": "replace", "path": "/objects/9/children/0/children/1/name", "value": "Hearts"}])", problems);
  EXPECT_EQ(problems, 1) << report;
  // The message for the grid quotes "HealthGrid" with nothing after it, so this longer path would
  // come just from a report on a part below.
  EXPECT_EQ(report.find("HealthGrid/Health"), std::string::npos) << report;
}

// The case name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, LevelRules, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace Waystrike::Testing
