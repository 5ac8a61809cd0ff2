// Pause, game over, victory, and what follows the end: restart or the main menu.
#pragma once

#include "core/ControllerPart.hpp"
#include "engine/routine/Routine.hpp"
#include "presentation/WSKInitialsEntry.hpp"

namespace Waystrike {

class GameEnd : public ControllerPart {
 public:
  using ControllerPart::ControllerPart;

  enum class Ending { None, GameOver, Victory };

  /// Stops scaled time; `showMenu` shows the pause screen.
  void Pause(bool showMenu);
  void Unpause();
  /// The pause button of the frame loop: pauses with the menu, or resumes.
  void ReadPauseInput();
  /// After the end of the game the frame loop reads only these: confirm restarts, the pause
  /// button returns to the main menu; not while the victory screen takes initials.
  void ReadEndInput();
  /// Ends the game at once; after `delay` seconds the game-over screen replaces the game.
  void GameOver(float delay);
  /// The same with the victory screen; the game and pause screens are destroyed.
  void Victory(float delay);
  void Restart();
  void MainMenu();
  /// The ending whose routine started last (from its start, before its delay), or None.
  Ending Started() const { return started_; }

 private:
  Engine::Routine GameOverRoutine(float delay);
  Engine::Routine VictoryRoutine(float delay);
  /// Each player's final score to the victory screen's high-score table.
  void OfferHighScores(const Engine::Object& screen);

  Ending started_ = Ending::None;
  Engine::Ref<WSKInitialsEntry> initials_;
};

}  // namespace Waystrike
