// The run summary: the outcome follows the controller's endings from the moment their routines
// start, and the players' figures are read through the registry.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/RunSummary.hpp"
#include "core/WSKGameController.hpp"
#include "engine/scene/Object.hpp"

namespace Waystrike::Testing {

using namespace Waystrike::Engine;

/// Stands in for a player, with some figures as decimals and one missing.
class SummaryPlayer : public Component {
  WAYSTRIKE_COMPONENT(SummaryPlayer, Component);

 public:
  int score = 0;
  float health = 10;
  int shots = 0;
};

void SummaryPlayer::Describe(TypeBuilder<SummaryPlayer>& type) {
  // The registry knows the last member only as "shotCount", while the summary's key for it is
  // "shots". Keep that registered name: the test below expects the 9 shots to be found through it.
  type.WAYSTRIKE_FIELD(score)
      .WAYSTRIKE_FIELD(health)
      .Field("shotCount", &SummaryPlayer::shots);
}
WAYSTRIKE_REGISTER(SummaryPlayer)

namespace {

// The frame count of 1 is a filler, since these tests look only at the outcome. The JSON value
// converts to a string on return and throws if it is not one.
std::string Outcome(const World& world) { return App::Summarize(world, 1)["summary"]["outcome"]; }

TEST(RunSummary, PlayersReportWhatTheyRegister) {
  World world;
  auto& player = world.CreateObject("Player").AddComponent<SummaryPlayer>();
  player.score = 120;
  player.shots = 9;
  // The second player keeps its defaults and shares the first one's name, so it is listed as
  // "Player[1]" and its zeros are reported rather than left out.
  world.CreateObject("Player").AddComponent<SummaryPlayer>();

  App::Json summary = App::Summarize(world, 42, "SummaryPlayer")["summary"];
  EXPECT_EQ(summary["frames"], 42);
  EXPECT_EQ(summary["outcome"], "running") << "a scene without a controller";
  EXPECT_EQ(summary["players"], App::Json::parse(R"([ { "path": "Player", "score": 120, "health": 10, "shots": 9 },
                                                      { "path": "Player[1]", "score": 0, "health": 10, "shots": 0 } ])"));
  // An absent key would read as null, which is not equal to an empty array, so this also requires
  // the "players" key to be written when nobody matches.
  EXPECT_EQ(App::Summarize(world, 42)["summary"]["players"], App::Json::array())
      << "the game's own player type is absent here";
}

TEST(RunSummary, TheOutcomeIsTheEndingStartedLastFromItsStart) {
  World world;
  auto& controller = world.CreateObject("Controller").AddComponent<WSKGameController>();
  Object& victoryCanvas = world.CreateObject("VictoryCanvas");
  // The canvas starts hidden, so finding it active later proves that the routine ran past its
  // delay: the step of 1 exceeds the 0.5.
  victoryCanvas.SetActive(false);
  controller.victoryCanvas = &victoryCanvas;
  EXPECT_EQ(Outcome(world), "running");

  controller.Victory(0.5f);
  EXPECT_EQ(Outcome(world), "victory") << "during the delay, before the victory screen";
  world.Step(1);
  ASSERT_TRUE(victoryCanvas.ActiveSelf());
  EXPECT_EQ(Outcome(world), "victory");

  // No step follows, so the outcome has to change through the call itself and not when the delay
  // of 2 has passed.
  controller.GameOver(2);
  EXPECT_EQ(Outcome(world), "game over") << "the other ending, started as well, runs again";
}

TEST(RunSummary, AVictoryWithoutAScreenIsStillAVictory) {
  World world;
  auto& controller = world.CreateObject("Controller").AddComponent<WSKGameController>();
  // victoryCanvas is left unset here, and the step carries the routine beyond its delay with no
  // canvas to show.
  controller.Victory(0.5f);
  world.Step(1);
  EXPECT_EQ(Outcome(world), "victory");
}

}  // namespace
}  // namespace Waystrike::Testing
