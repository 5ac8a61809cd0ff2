// The demo's high-score tables through the command: three initials entered on the victory
// screen by a script (two pointer clicks, the keys' axes, another click, "Submit"), kept in
// the settings file, and read back by the start menu's HIGH SCORES in the next run.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <sstream>

#include "tests/app/CommandTestSupport.hpp"
#include "tests/support/TestFolder.hpp"

namespace Waystrike::Testing {
namespace {

using Json = nlohmann::json;

const std::string kData = WAYSTRIKE_TEST_DATA "/arcade/";

/// The texts of the dump of the last frame, by object path, and the summary's outcome.
struct Shown {
  std::map<std::string, std::string> texts;
  std::map<std::string, bool> on;
  std::string outcome;
};

Shown RunLevel(const std::string& arguments) {
  const CommandResult result = RunWaystrike("run " + arguments + " 2>/dev/null");
  EXPECT_EQ(result.exitCode, 0) << result.output;
  Shown shown;
  std::istringstream lines(result.output);
  for (std::string line; std::getline(lines, line);) {
    const Json value = Json::parse(line, nullptr, false);
    if (value.is_discarded()) continue;
    if (value.contains("summary")) shown.outcome = value["summary"]["outcome"];
    if (!value.contains("objects")) continue;
    for (const auto& [path, object] : value["objects"].items()) {
      shown.on[path] = object["activeInHierarchy"];
      if (object["components"].contains("Text")) shown.texts[path] = object["components"]["Text"]["text"];
    }
  }
  return shown;
}

TEST(ArcadeCommandTest, InitialsEnteredOnTheVictoryScreenShowOnTheMenuAfterARestart) {
  TestFolder folder("arcade");
  const std::string settings = (folder.Path() / "settings.json").string();
  const std::string entry = "VictoryCanvas/HighScores/HighScoreEntry";
  const std::string board = "VictoryCanvas/HighScores/HighScoreBoard";

  const Shown victory = RunLevel("Level1 --start-at Exit --frames 100 --dump-at 100 --settings " + settings + " --input " +
                            kData + "initials.input.json");
  EXPECT_EQ(victory.outcome, "victory");
  EXPECT_FALSE(victory.on.at(entry)) << "confirmed";
  EXPECT_TRUE(victory.on.at("VictoryCanvas")) << "the Submit that confirmed did not restart the level";
  EXPECT_TRUE(victory.on.at(board));
  EXPECT_EQ(victory.texts.at(board + "/Initials").substr(0, 8), "CZZ\n---\n");
  EXPECT_EQ(victory.texts.at(board + "/Places").substr(0, 9), "» 1.\n2.\n") << "the new place is marked";
  EXPECT_EQ(victory.texts.at(board + "/Scores").substr(0, 5), "2000\n");

  std::ifstream stored(settings);
  const Json file = Json::parse(stored);
  EXPECT_EQ(file.value("HighScores.Level1.count", 0.0), 1);
  EXPECT_EQ(file.value("HighScores.Level1.1.score", 0.0), 2000);
  EXPECT_EQ(file.value("HighScores.Level1.1.initials", 0.0), 2 * 26 * 26 + 25 * 26 + 25) << "C, Z, Z";

  const Shown menu = RunLevel("StartMenu --frames 10 --dump-at 10 --settings " + settings + " --input " + kData +
                         "high-scores-button.input.json");
  EXPECT_TRUE(menu.on.at("ScoresCanvas/HighScores"));
  EXPECT_EQ(menu.texts.at("ScoresCanvas/HighScores/HighScoreBoard/Initials").substr(0, 8), "CZZ\n---\n");
  EXPECT_EQ(menu.texts.at("ScoresCanvas/HighScores/HighScoreBoard/Places").substr(0, 6), "1.\n2.\n") << "nothing marked";
  EXPECT_EQ(menu.texts.at("ScoresCanvas/HighScores/HighScoreBoard[1]/Initials").substr(0, 4), "---\n")
      << "the two-player table is its own";
}

// Two players, one after the other: player 1 confirms with "Submit", player 2 with OK; the equal
// scores keep the order they were entered in, and the table marks the last one entered.
TEST(ArcadeCommandTest, TwoPlayersEnterTheirInitialsInTurn) {
  TestFolder folder("arcade");
  const std::string settings = (folder.Path() / "settings.json").string();
  const std::string entry = "VictoryCanvas/HighScores/HighScoreEntry";
  const std::string board = "VictoryCanvas/HighScores/HighScoreBoard";
  const Shown shown = RunLevel("Level1Coop --start-at Exit --frames 100 --dump-at 74,100 --settings " + settings +
                               " --input " + kData + "coop-initials.input.json");
  EXPECT_FALSE(shown.on.at(entry));
  EXPECT_EQ(shown.texts.at(entry + "/Caption"), "PLAYER 2: 2000\nYOUR INITIALS") << "player 2 was asked second";
  EXPECT_EQ(shown.texts.at(board + "/Initials").substr(0, 8), "BAA\nABA\n");
  EXPECT_EQ(shown.texts.at(board + "/Places").substr(0, 9), "1.\n» 2.\n");
}

}  // namespace
}  // namespace Waystrike::Testing
