// The run summary reads the outcome and the players' figures through the registry.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/RunSummary.hpp"
#include "engine/scene/Object.hpp"

namespace Waystrike::Testing {

using namespace Waystrike::Engine;

/// Stands in for the game's controller: the fields the summary reads.
class SummaryController : public Component {
  WAYSTRIKE_COMPONENT(SummaryController, Component);

 public:
  bool isGameOver = false;
  Ref<Object> victoryCanvas;
};

/// Stands in for a player, with some figures as decimals and one missing.
class SummaryPlayer : public Component {
  WAYSTRIKE_COMPONENT(SummaryPlayer, Component);

 public:
  int score = 0;
  float health = 10;
  int shots = 0;
};

void SummaryController::Describe(TypeBuilder<SummaryController>& type) {
  type.WAYSTRIKE_FIELD(isGameOver).WAYSTRIKE_FIELD(victoryCanvas);
}
void SummaryPlayer::Describe(TypeBuilder<SummaryPlayer>& type) {
  type.WAYSTRIKE_FIELD(score)
      .WAYSTRIKE_FIELD(health)
      .Field("shotCount", &SummaryPlayer::shots);
}
WAYSTRIKE_REGISTER(SummaryController)
WAYSTRIKE_REGISTER(SummaryPlayer)

namespace {

const App::SummaryTypes kTypes{"SummaryController", "SummaryPlayer"};

TEST(RunSummary, OutcomeFollowsTheControllerAndPlayersReportWhatTheyRegister) {
  World world;
  auto& controller = world.CreateObject("Controller").AddComponent<SummaryController>();
  Object& victory = world.CreateObject("VictoryCanvas");
  victory.SetActive(false);
  controller.victoryCanvas = &victory;
  auto& player = world.CreateObject("Player").AddComponent<SummaryPlayer>();
  player.score = 120;
  player.shots = 9;
  world.CreateObject("Player").AddComponent<SummaryPlayer>();

  App::Json summary = App::Summarize(world, 42, kTypes)["summary"];
  EXPECT_EQ(summary["frames"], 42);
  EXPECT_EQ(summary["outcome"], "running");
  EXPECT_EQ(summary["players"], App::Json::parse(R"([ { "path": "Player", "score": 120, "health": 10, "shots": 9 },
                                                      { "path": "Player[1]", "score": 0, "health": 10, "shots": 0 } ])"));
  controller.isGameOver = true;
  EXPECT_EQ(App::Summarize(world, 42, kTypes)["summary"]["outcome"], "game over");
  victory.SetActive(true);
  EXPECT_EQ(App::Summarize(world, 42, kTypes)["summary"]["outcome"], "victory");
  EXPECT_EQ(App::Summarize(world, 42)["summary"]["players"], App::Json::array())
      << "the game's own types are absent here";
}

}  // namespace
}  // namespace Waystrike::Testing
