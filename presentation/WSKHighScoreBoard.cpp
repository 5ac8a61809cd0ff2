/*
 * Builds the table as three columns of text with matching lines, so that place, initials and score
 * stand side by side. Show stores the place to mark and then refreshes, directly or by switching
 * the object on. Each refresh loads the table from the settings again.
 */
#include "presentation/WSKHighScoreBoard.hpp"

#include <fmt/format.h>

#include "engine/scene/World.hpp"
#include "engine/ui/Text.hpp"
#include "presentation/HighScoreTable.hpp"

namespace Waystrike {

using namespace Engine;

namespace {

// A missing child or one without a Text is skipped.
void Write(const Object& board, std::string_view child, std::string text) {
  const Object* column = board.FindChild(child);
  if (Text* label = column ? column->GetComponent<Text>() : nullptr) label->text = std::move(text);
}

}  // namespace

void WSKHighScoreBoard::Describe(TypeBuilder<WSKHighScoreBoard>& type) { type.WAYSTRIKE_FIELD(levelName).WAYSTRIKE_FIELD(title); }
WAYSTRIKE_REGISTER(WSKHighScoreBoard)

std::string WSKHighScoreBoard::Level() const { return levelName.empty() ? GetWorld().ActiveSceneName() : levelName; }

void WSKHighScoreBoard::Show(int place) {
  // Set before the switch-on below, whose refresh already reads it.
  marked_ = place;
  if (GetObject().ActiveSelf()) Refresh();
  else GetObject().SetActive(true);  // which refreshes
}

void WSKHighScoreBoard::Refresh() {
  const HighScoreTable table = HighScoreTable::Load(GetWorld().GetSettings(), Level());
  std::string places, initials, scores;
  for (int place = 0; place < HighScoreTable::kPlaces; ++place) {
    const bool filled = place < static_cast<int>(table.Entries().size());
    // Places count from 0 but show from 1: a marked place 2 reads "» 3.".
    places += fmt::format("{}{}.\n", place == marked_ ? "» " : "", place + 1);
    initials += (filled ? table.Entries()[place].initials : std::string("---")) + "\n";
    scores += fmt::format("{}\n", filled ? table.Entries()[place].score : 0);
  }
  Write(GetObject(), "Title", title);
  Write(GetObject(), "Places", places);
  Write(GetObject(), "Initials", initials);
  Write(GetObject(), "Scores", scores);
}

}  // namespace Waystrike
