// The level checker's rules for the route: what a level must supply.
#include <gtest/gtest.h>

#include "tests/core/GameScene.hpp"

namespace Waystrike::Testing {
namespace {

using namespace Waystrike::Engine;

std::vector<std::string> Problems(const Component& component) {
  RuleReport report;
  for (const auto& rule : component.Type().rules) rule(component, report);
  std::vector<std::string> fields;
  for (const RuleReport::Problem& problem : report.Problems()) fields.push_back(problem.field);
  return fields;
}

TEST(ContentRulesTest, AWaypointWithEnemiesNeedsThemNamedAndAWayOn) {
  GameScene scene;
  WSKWaypoint& waypoint = scene.AddWaypoint("wp0", {0, 0, 0});
  EXPECT_TRUE(Problems(waypoint).empty()) << "no enemies, no need to travel on";
  WSKEnemy& enemy = scene.AddEnemy("Enemy", {0, 0, 5});
  waypoint.enemies = {{&enemy, 0}, {nullptr, 1}};
  EXPECT_EQ(Problems(waypoint), (std::vector<std::string>{"enemies", "nextWaypoint"}));
  GameScene::Link(waypoint, {&scene.AddWaypoint("wp1", {0, 0, 9})});
  waypoint.enemies.pop_back();
  EXPECT_TRUE(Problems(waypoint).empty());
}

TEST(ContentRulesTest, TheControllerNeedsPlayerOne) {
  GameScene scene;
  EXPECT_TRUE(Problems(scene.controller).empty());
  scene.controller.playerObject = nullptr;
  EXPECT_EQ(Problems(scene.controller), (std::vector<std::string>{"playerObject"}));
}

}  // namespace
}  // namespace Waystrike::Testing
