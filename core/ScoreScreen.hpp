// The final score on an end screen: accuracy, health and completion as percentages, the total
// score with a bonus for each of the three, and (with one player) the rank reached.
#pragma once

#include <string>
#include <string_view>

#include "core/ControllerPart.hpp"

namespace Waystrike {

class WSKPlayer;

class ScoreScreen : public ControllerPart {
 public:
  using ControllerPart::ControllerPart;

  /// Appends the statistics to `scoreCanvas`'s labels; adds the bonuses to the scores and
  /// writes the total (and the rank) on the victory screen, shown or not. Appends again on
  /// every call.
  void FinalScore(Engine::Object* scoreCanvas);

 private:
  /// How far along the route the current waypoint lies, 0..1.
  float Completion() const;
  /// The bonus for the player's accuracy, health and `completion`.
  int Bonus(const WSKPlayer& player, float completion) const;
  void OnePlayer(const Engine::Object& scoreCanvas, WSKPlayer& player, float completion);
  void TwoPlayers(const Engine::Object& scoreCanvas, WSKPlayer& player1, WSKPlayer& player2, float completion);
  /// The icon of the last rank in list order that `score` reaches, on the victory screen.
  /// The total on the victory screen's score label, and on the score screen's own when it is another.
  void ShowScore(const Engine::Object& scoreCanvas, const std::string& total);
  void ShowRank(int score);
  /// Appends `suffix` to the text of the label at `path` under `screen`, when there is one.
  static void Append(const Engine::Object* screen, std::string_view path, const std::string& suffix);
};

}  // namespace Waystrike
