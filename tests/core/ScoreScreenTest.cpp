// The final score: percentages and bonuses rounded half to even, the completion along the
// route, ranks, where a game over writes what, and the texts of a two-player game.
#include <gtest/gtest.h>

#include "tests/core/EndScreen.hpp"
#include "tests/core/GameScene.hpp"
#include "tests/support/CaseName.hpp"

namespace Waystrike::Testing {
namespace {

using namespace Waystrike::Engine;

// The tests put the controller at a chosen waypoint, give the players their hits, shots and
// health, call FinalScore with one of two staged end screens and read back the labels, the rank
// and the score. Route steps a frame, which runs the start-up, so the tests call it before
// FinalScore and before recording any values. The three bonuses are weights shared by the fixture;
// the rank tests set them to zero to keep the score as given.
class ScoreScreenTest : public ::testing::Test {
 protected:
  // The bonus is health share × 50 + accuracy × 100 + completion × 100, so a perfect game adds
  // 250. The canvases can be assigned here because all members are built before this body runs.
  ScoreScreenTest() {
    controller.victoryCanvas = &victory;
    controller.gameOverCanvas = &gameOver;
    controller.healthBonus = 50;
    controller.accuracyBonus = 100;
    controller.completionBonus = 100;
  }

  /// A route of `count` waypoints; the controller stands at number `current`.
  void Route(int count, int current) {
    std::vector<WSKWaypoint*> stops;
    for (int i = 0; i < count; ++i) stops.push_back(&scene.AddWaypoint("wp" + std::to_string(i), {0, 0, 2.0f * i}));
    // Start-up makes wp0 the current waypoint, so the wanted one is set only afterwards.
    scene.Frames(1);
    // Counted from 0 and must be below the count. Completion is this number over the count less
    // one: 5 of 11 waypoints gives 5/10, or 50 %.
    controller.currentWaypoint = stops[current];
  }
  // Current and maximum health are set together because only their ratio enters the score.
  static void Record(WSKPlayer& player, float hits, float shots, int health, int healthMax) {
    player.hitCount = hits;
    player.shotCount = shots;
    player.health = health;
    player.healthMax = healthMax;
  }
  Image& RankIcon() const { return *victory.FindChild("Base/RankIcon")->GetComponent<Image>(); }

  GameScene scene;
  WSKGameController& controller = scene.controller;
  WSKPlayer& player = scene.player;
  // Must stay after the scene and before the two screens: members are initialised in the order of
  // declaration, and both screens are built through this function.
  std::function<Object&(const std::string&, Object*)> stage = [this](const std::string& name, Object* parent) -> Object& {
    return scene.Stage(name, parent);
  };
  Object& victory = MakeEndScreen(stage, "VictoryCanvas");
  Object& gameOver = MakeEndScreen(stage, "GameOverCanvas");
};

struct ScoreCase {
  const char* name;
  float hits, shots;
  int health, healthMax;
  int current, waypoints;
  const char* accuracy;  // the appended texts
  // The underscore keeps this text apart from the health number above.
  const char* health_;
  const char* completion;
  int bonus;
};

class FinalScoreTest : public ScoreScreenTest, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(FinalScoreTest, AppendsThePercentagesAndAddsTheRoundedBonus) {
  const ScoreCase& c = GetParam();
  Route(c.waypoints, c.current);
  Record(player, c.hits, c.shots, c.health, c.healthMax);
  // Starting from 1000 shows that the bonus is added to the score and does not replace it.
  player.score = 1000;
  controller.FinalScore(&victory);
  EXPECT_EQ(LabelText(victory, "Base/Stats/TextAccuracy"), std::string("Accuracy") + c.accuracy);
  EXPECT_EQ(LabelText(victory, "Base/Stats/TextHealth"), std::string("Health") + c.health_);
  EXPECT_EQ(LabelText(victory, "Base/Stats/TextCompletion"), std::string("Completion") + c.completion);
  EXPECT_EQ(player.score, 1000 + c.bonus);
  EXPECT_EQ(LabelText(victory, "Base/Stats/TextScore"), "Score " + std::to_string(1000 + c.bonus));
}

// The sums not worked out below: NeverFired adds 25 + 0 + 50 = 75, HealthHalfGoesToEven 6.25 + 100
// + 100 = 206.25, so 206, and OneWaypointRoute 50 + 50 + 100 = 200.
INSTANTIATE_TEST_SUITE_P(
    Cases, FinalScoreTest,
    ::testing::Values(
        // 50 × 0.7 + (20/30) × 100 + 100 × 0.5 = 151.67.
        ScoreCase{"WorkedExample", 20, 30, 7, 10, 5, 11, " 67%", " 70%", " 50%", 152},
        // 62.5 % shows as 62; the bonus 50 + 62.5 is 112.5, which goes to 112.
        ScoreCase{"FiveHitsOfEightRoundDown", 5, 8, 10, 10, 0, 3, " 62%", " 100%", " 0%", 112},
        // 37.5 % shows as 38; 50 + 37.5 goes to 88.
        ScoreCase{"ThreeHitsOfEightRoundUp", 3, 8, 10, 10, 0, 3, " 38%", " 100%", " 0%", 88},
        ScoreCase{"NeverFired", 0, 0, 5, 10, 1, 3, " 0%", " 50%", " 50%", 75},
        // 12.5 % of health shows as 12.
        ScoreCase{"HealthHalfGoesToEven", 1, 1, 1, 8, 2, 3, " 100%", " 12%", " 100%", 206},
        // A route of one waypoint is complete at its start: no division by zero.
        ScoreCase{"OneWaypointRoute", 1, 2, 10, 10, 0, 1, " 50%", " 100%", " 100%", 200}),
    CaseName());

// The run summary reads the shot count after the end screen: it must still say 0.
TEST_F(ScoreScreenTest, APlayerWhoNeverFiredKeepsNoShots) {
  Route(2, 0);
  controller.FinalScore(&victory);
  // The accuracy would be 0 / 0 here. Getting round that by raising the count itself to 1 would
  // show up in this check.
  EXPECT_EQ(player.shotCount, 0);
  EXPECT_EQ(player.hitCount, 0);
}

struct RankCase {
  const char* name;
  std::vector<std::pair<float, int>> ranks;  // threshold, icon number
  int score;
  int shown;  // icon number; 0 for the designer's
};

class RankTest : public ScoreScreenTest, public ::testing::WithParamInterface<RankCase> {};

// Every rank whose threshold the score reaches replaces the one before, so list order decides, not
// the highest threshold. A score of 250 passes 0 and 200 and shows silver; 500 against the list
// 400, 0 passes both and ends on bronze.
TEST_P(RankTest, TheLastQualifyingRankInListOrderIsShown) {
  const std::vector<AssetRef<Sprite>> icons = {MakeSprite("designer", 8, 8), MakeSprite("bronze", 8, 8),
                                               MakeSprite("silver", 8, 8), MakeSprite("gold", 8, 8)};
  // The first entry has to match the text the staged screen starts with, since no name is written
  // when no rank qualifies.
  const char* names[] = {"(designer's)", "BRONZE", "SILVER", "GOLD"};
  for (const auto& [threshold, icon] : GetParam().ranks) {
    controller.gameEndRanks.push_back({threshold, icons[icon], names[icon]});
  }
  Route(2, 0);
  // No bonus: the score stays as it is.
  controller.healthBonus = controller.accuracyBonus = controller.completionBonus = 0;
  // Set beforehand so that an icon left untouched can be recognised, as for -5 points or an empty
  // list.
  RankIcon().sprite = icons[0];
  player.score = GetParam().score;
  controller.FinalScore(&victory);
  EXPECT_EQ(RankIcon().sprite->name, icons[GetParam().shown]->name);
  EXPECT_EQ(LabelText(victory, "Base/RankName"), names[GetParam().shown]) << "the name beside its icon";
  // Holds without a qualifying rank too: the designer's icon then stays visible.
  EXPECT_TRUE(victory.FindChild("Base/RankIcon")->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Ranks, RankTest,
                         ::testing::Values(RankCase{"BetweenSilverAndGold", {{0, 1}, {200, 2}, {400, 3}}, 250, 2},
                                           RankCase{"BelowEveryRank", {{0, 1}, {200, 2}, {400, 3}}, -5, 0},
                                           RankCase{"ExactlyAtGold", {{0, 1}, {200, 2}, {400, 3}}, 400, 3},
                                           RankCase{"DescendingListShowsTheLast", {{400, 3}, {0, 1}}, 500, 1},
                                           RankCase{"NoRanks", {}, 500, 0}),
                         CaseName());

TEST_F(ScoreScreenTest, AfterAGameOverTheTotalShowsOnBothScreensAndTheRankOnTheHiddenVictoryScreen) {
  const AssetRef<Sprite> bronze = MakeSprite("bronze", 8, 8);
  controller.gameEndRanks = {{0, bronze, "BRONZE"}};
  Route(3, 1);
  Record(player, 1, 2, 4, 10);
  // The controller stands at waypoint 1 of 0 to 2, so completion is 50 %. The bonus is 20 + 50 +
  // 50 = 120 on a score of 0, which also reaches the only rank.
  controller.FinalScore(&gameOver);
  EXPECT_EQ(LabelText(gameOver, "Base/Stats/TextAccuracy"), "Accuracy 50%");
  EXPECT_EQ(LabelText(gameOver, "Base/Stats/TextHealth"), "Health 40%");
  EXPECT_EQ(LabelText(gameOver, "Base/Stats/TextCompletion"), "Completion 50%");
  EXPECT_EQ(LabelText(gameOver, "Base/Stats/TextScore"), "Score 120") << "the game-over screen shows it too";
  EXPECT_EQ(LabelText(victory, "Base/Stats/TextScore"), "Score 120");
  // The percentages go only to the screen passed in; the victory screen's label keeps its bare
  // text.
  EXPECT_EQ(LabelText(victory, "Base/Stats/TextAccuracy"), "Accuracy");
  EXPECT_EQ(RankIcon().sprite, bronze);
}

TEST_F(ScoreScreenTest, TwoPlayersGetBothValuesOnEachLabelAndNoRank) {
  WSKPlayer& player2 = scene.AddPlayer2();
  Route(5, 2);
  // Completion belongs to the route and is the same for both, while accuracy and health are each
  // player's own. The second player has no shots and gets 0 %.
  Record(player, 12, 12, 10, 10);
  Record(player2, 0, 0, 3, 10);
  player.score = 300;
  player2.score = 40;
  controller.FinalScore(&victory);
  EXPECT_EQ(LabelText(victory, "Base/Stats/TextAccuracy"), "Accuracy  P1: 100% /   P2: 0%");
  EXPECT_EQ(LabelText(victory, "Base/Stats/TextHealth"), "Health  P1: 100% /   P2: 30%");
  EXPECT_EQ(LabelText(victory, "Base/Stats/TextCompletion"), "Completion  P1: 50% /   P2: 50%");
  // Player 1: 50 + 100 + 50; player 2: 15 + 0 + 50.
  EXPECT_EQ(player.score, 500);
  EXPECT_EQ(player2.score, 105);
  EXPECT_EQ(player2.shotCount, 0) << "the end screen leaves the count as it is";
  EXPECT_EQ(LabelText(victory, "Base/Stats/TextScore"), "Score  P1: 500 /   P2: 105");
  // The two-player game hides the icon, not the missing ranks: with one player and an empty rank
  // list it stays active.
  EXPECT_FALSE(victory.FindChild("Base/RankIcon")->ActiveSelf());
  EXPECT_FALSE(victory.FindChild("Base/RankName")->ActiveSelf()) << "nor its name";
}

}  // namespace
}  // namespace Waystrike::Testing
