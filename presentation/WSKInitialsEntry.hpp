// Three initials for a score that made a level's high-score table: offered by the victory
// screen, one player after another. Each letter (children "Letter1" to "Letter3", texts) turns
// with its own buttons above and below (LetterUp and LetterDown with the letter's number from
// 0, for a pointer or a light gun), or with the keys or pad: the horizontal axis picks the
// letter, the vertical one turns it, and `submitButton` confirms (the interface's focus is
// cleared meanwhile, so that it presses nothing else). Confirm (also an OK button's action)
// stores the entry and, once no player waits, shows the board with the new place marked. A
// score offered in attract mode is never entered.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "engine/scene/Component.hpp"

namespace Waystrike {

class WSKHighScoreBoard;

class WSKInitialsEntry : public Engine::Component {
  WAYSTRIKE_COMPONENT(WSKInitialsEntry, Engine::Component);

  Engine::Ref<WSKHighScoreBoard> board;  ///< whose level the scores go to
  std::string submitButton = "Submit";
  std::string horizontalAxis = "Horizontal";
  std::string verticalAxis = "Vertical";

  /// Queues the score of the player named `caption` ("PLAYER 1") when it makes the table; once
  /// every score is offered, `Begin` opens the entry, or shows the board when none made it.
  void Offer(int score, std::string caption);
  void Begin();
  /// While initials are being entered, and in the frame the last one was confirmed (whose
  /// "Submit" the end screen must not take for a restart).
  bool Busy() const;

  void LetterUp(int letter) { Turn(letter, 1); }
  void LetterDown(int letter) { Turn(letter, -1); }
  void Confirm();
  void OnFrame() override;

 private:
  struct Waiting {
    int score;
    std::string caption;
  };
  void Open();
  void Close();
  void Turn(int letter, int step);
  void ShowLetters() const;
  void ReadKeys();

  std::deque<Waiting> waiting_;
  std::string initials_ = "AAA";
  int cursor_ = 0;
  int lastPlace_ = -1;
  float lastHorizontal_ = 0, lastVertical_ = 0;
  std::uint64_t closedFrame_ = 0;
  std::uint64_t confirmedFrame_ = 0;  // an OK click and "Submit" in one frame confirm once
  Engine::Ref<Engine::Object> focusBefore_;
};

}  // namespace Waystrike
