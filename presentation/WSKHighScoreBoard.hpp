// Shows one level's high-score table on texts of its children: "Title" (`title`), "Places"
// ("1." to "10."), "Initials" and "Scores", one line a place ("---" and "0" for a free place).
// Read from the settings each time it is switched on; a newly entered place is marked with "»".
#pragma once

#include <string>

#include "engine/scene/Component.hpp"

namespace Waystrike {

class WSKHighScoreBoard : public Engine::Component {
  WAYSTRIKE_COMPONENT(WSKHighScoreBoard, Engine::Component);

  std::string levelName;  ///< empty: the level being played
  std::string title = "HIGH SCORES";

  void OnSwitchedOn() override { Refresh(); }
  /// Switches the board on and writes the table, marking `place` (0 = first; below 0, none).
  void Show(int place);
  /// The level whose table this board shows.
  std::string Level() const;

 private:
  void Refresh();
  int marked_ = -1;
};

}  // namespace Waystrike
