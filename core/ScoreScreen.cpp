// The final score and rank.
#include "core/ScoreScreen.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "core/WSKGameController.hpp"
#include "core/WSKWaypoint.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "player/WSKPlayer.hpp"

namespace Waystrike {

using namespace Engine;

namespace {

constexpr std::string_view kAccuracyLabel = "Base/Stats/TextAccuracy";
constexpr std::string_view kHealthLabel = "Base/Stats/TextHealth";
constexpr std::string_view kCompletionLabel = "Base/Stats/TextCompletion";
constexpr std::string_view kScoreLabel = "Base/Stats/TextScore";
constexpr std::string_view kRankIcon = "Base/RankIcon";
constexpr std::string_view kRankName = "Base/RankName";

int Percent(float fraction) { return Math::RoundHalfToEven(fraction * 100); }

/// A player who never fired has an accuracy of 0; the shot count itself stays as it is, for the
/// run summary and anything else that reads it.
float Accuracy(const WSKPlayer& player) { return player.shotCount > 0 ? player.hitCount / player.shotCount : 0.0f; }

/// A player without a health maximum has no health to show, rather than a division by zero.
float HealthFraction(const WSKPlayer& player) {
  return player.healthMax > 0 ? static_cast<float>(player.health) / static_cast<float>(player.healthMax) : 0.0f;
}

/// "  P1: 67% /   P2: 0%": both players' values after one label's caption.
std::string BothPlayers(int player1, int player2, std::string_view unit) {
  return fmt::format("  P1: {}{} /   P2: {}{}", player1, unit, player2, unit);
}

}  // namespace

void ScoreScreen::FinalScore(Object* scoreCanvas) {
  WSKPlayer* player1 = controller_.playerObject.Get();
  if (scoreCanvas == nullptr || player1 == nullptr) return;
  const float completion = Completion();
  if (WSKPlayer* player2 = controller_.player2Object.Get()) {
    TwoPlayers(*scoreCanvas, *player1, *player2, completion);
  } else {
    OnePlayer(*scoreCanvas, *player1, completion);
  }
}

float ScoreScreen::Completion() const {
  const WSKWaypoint* waypoint = controller_.currentWaypoint.Get();
  const Object* route = waypoint ? waypoint->GetObject().Parent() : nullptr;
  if (route == nullptr) return 0;
  const std::vector<Object*>& stops = route->Children();
  // A route of one waypoint is complete where it starts: that waypoint is also its last.
  if (stops.size() < 2) return 1;
  const auto at = std::find(stops.begin(), stops.end(), &waypoint->GetObject());
  return static_cast<float>(at - stops.begin()) / static_cast<float>(stops.size() - 1);
}

int ScoreScreen::Bonus(const WSKPlayer& player, float completion) const {
  // In single precision, as the bonus values are.
  const float bonus = controller_.healthBonus * HealthFraction(player) + Accuracy(player) * controller_.accuracyBonus +
                      controller_.completionBonus * completion;
  return Math::RoundHalfToEven(bonus);
}

void ScoreScreen::OnePlayer(const Object& scoreCanvas, WSKPlayer& player, float completion) {
  Append(&scoreCanvas, kAccuracyLabel, fmt::format(" {}%", Percent(Accuracy(player))));
  Append(&scoreCanvas, kHealthLabel, fmt::format(" {}%", Percent(HealthFraction(player))));
  Append(&scoreCanvas, kCompletionLabel, fmt::format(" {}%", Percent(completion)));
  // The in-game score label keeps its value: the game is over.
  player.score = Math::AddClamped(player.score, Bonus(player, completion));
  ShowScore(scoreCanvas, fmt::format(" {}", player.score));
  ShowRank(player.score);
}

void ScoreScreen::TwoPlayers(const Object& scoreCanvas, WSKPlayer& player1, WSKPlayer& player2, float completion) {
  Append(&scoreCanvas, kAccuracyLabel, BothPlayers(Percent(Accuracy(player1)), Percent(Accuracy(player2)), "%"));
  Append(&scoreCanvas, kHealthLabel,
         BothPlayers(Percent(HealthFraction(player1)), Percent(HealthFraction(player2)), "%"));
  Append(&scoreCanvas, kCompletionLabel, BothPlayers(Percent(completion), Percent(completion), "%"));
  player1.score = Math::AddClamped(player1.score, Bonus(player1, completion));
  player2.score = Math::AddClamped(player2.score, Bonus(player2, completion));
  ShowScore(scoreCanvas, BothPlayers(player1.score, player2.score, ""));
  const Object* victory = controller_.victoryCanvas.Get();
  // A shared game has no rank.
  for (std::string_view path : {kRankIcon, kRankName}) {
    if (Object* shown = victory ? victory->FindChild(path) : nullptr) shown->SetActive(false);
  }
}

void ScoreScreen::ShowScore(const Object& scoreCanvas, const std::string& total) {
  const Object* victory = controller_.victoryCanvas.Get();
  Append(victory, kScoreLabel, total);
  // A game-over screen with a score label of its own shows the total too.
  if (&scoreCanvas != victory) Append(&scoreCanvas, kScoreLabel, total);
}

void ScoreScreen::ShowRank(int score) {
  const Object* victory = controller_.victoryCanvas.Get();
  const Object* iconObject = victory ? victory->FindChild(kRankIcon) : nullptr;
  Image* icon = iconObject ? iconObject->GetComponent<Image>() : nullptr;
  const Object* nameObject = victory ? victory->FindChild(kRankName) : nullptr;
  Text* name = nameObject ? nameObject->GetComponent<Text>() : nullptr;
  const std::vector<Types::Rank>& ranks = controller_.gameEndRanks;
  for (controller_.index = 0; controller_.index < static_cast<int>(ranks.size()); ++controller_.index) {
    const Types::Rank& rank = ranks[controller_.index];
    // The last qualifying rank wins: in ascending order, the highest one reached.
    if (static_cast<double>(rank.rankScore) > score) continue;
    if (icon != nullptr) icon->sprite = rank.rankIcon;
    if (name != nullptr) name->text = rank.rankName;
  }
}

void ScoreScreen::Append(const Object* screen, std::string_view path, const std::string& suffix) {
  const Object* labelObject = screen ? screen->FindChild(path) : nullptr;
  if (Text* label = labelObject ? labelObject->GetComponent<Text>() : nullptr) label->text += suffix;
}

}  // namespace Waystrike
