// A level's high-score table: places, ties and the tenth-place cut; kept in the settings file
// across a restart; stored entries that cannot be used left out without touching the rest.
#include "presentation/HighScoreTable.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "engine/base/Log.hpp"
#include "engine/settings/Settings.hpp"
#include "tests/support/TestFolder.hpp"

namespace Waystrike::Testing {
namespace {

using namespace Engine;

// Checks the high-score table in memory, through the settings file and after damage to stored
// entries. Scores and TableOf turn a table into a plain list and back, so that expected orders can
// be written as numbers. The storage tests write through one Settings object, save it and read the
// same file with a second one, which stands for a restart. Loading a damaged table also repairs it
// in the settings, so the save after it writes a table that loads without a warning.
std::vector<int> Scores(const HighScoreTable& table) {
  std::vector<int> scores;
  for (const HighScore& entry : table.Entries()) scores.push_back(entry.score);
  return scores;
}

/// A table of `scores`, in the order given, each under "AAA".
HighScoreTable TableOf(const std::vector<int>& scores) {
  HighScoreTable table;
  // Insert finds the place itself, so the order given matters only for ties, and a score too low
  // for a full table is dropped without a word.
  for (int score : scores) table.Insert(score, "AAA");
  return table;
}

// A place counts from 0 at the best score; no value means the score does not enter and the table
// stays as it was.
struct PlaceCase {
  const char* name;
  std::vector<int> before;
  int score;
  std::optional<int> place;
  std::vector<int> after;
};

class HighScorePlaces : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(HighScorePlaces, TakesItsPlaceBestFirst) {
  const PlaceCase& c = GetParam();
  HighScoreTable table = TableOf(c.before);
  // Asked before the insertion: the forecast must equal the place then taken, and must not change
  // the table.
  EXPECT_EQ(table.PlaceFor(c.score), c.place);
  EXPECT_EQ(table.Insert(c.score, "NEW"), c.place);
  EXPECT_EQ(Scores(table), c.after);
  if (c.place) {
    EXPECT_EQ(table.Entries()[*c.place].initials, "NEW");
  }
}

// A full table, so a new score has to beat the last entry, 10, to get in.
const std::vector<int> kTen{100, 90, 80, 70, 60, 50, 40, 30, 20, 10};

// A new 50 in {100, 50, 10} passes only 100 and the earlier 50, so it takes place 2. In a full
// table 15 beats the last 10 and takes place 9, while another 10 is refused; with only nine
// entries the same tie fits at place 9. A score above kHighestScore is lowered to it, not refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, HighScorePlaces,
    ::testing::Values(
        PlaceCase{"FirstEntry", {}, 500, 0, {500}},
        PlaceCase{"OrderedFromAnyOrder", {10, 300, 20}, 25, 1, {300, 25, 20, 10}},
        PlaceCase{"BestGoesFirst", kTen, 1000, 0, {1000, 100, 90, 80, 70, 60, 50, 40, 30, 20}},
        PlaceCase{"TieGoesBelowTheEarlier", {100, 50, 10}, 50, 2, {100, 50, 50, 10}},
        PlaceCase{"TieWithTheTenthDoesNotEnter", kTen, 10, std::nullopt, kTen},
        PlaceCase{"BelowTheTenthDoesNotEnter", kTen, 5, std::nullopt, kTen},
        PlaceCase{"AboveTheTenthPushesItOut", kTen, 15, 9, {100, 90, 80, 70, 60, 50, 40, 30, 20, 15}},
        PlaceCase{"NinthOfNineEntersTenth", {90, 80, 70, 60, 50, 40, 30, 20, 10}, 10, 9,
                  {90, 80, 70, 60, 50, 40, 30, 20, 10, 10}},
        PlaceCase{"BeyondWhatTheSettingsHoldIsKeptAsTheLimit", {}, 2'000'000'000, 0, {HighScoreTable::kHighestScore}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HighScoreTableTest, RefusesInitialsThatAreNotThreeCapitals) {
  // Covers too short, too long, small letters, a digit and a space, each on a fresh table so that
  // one accepted entry cannot hide another.
  for (const char* initials : {"", "AB", "ABCD", "abc", "A1C", "A C"}) {
    HighScoreTable table;
    EXPECT_EQ(table.Insert(100, initials), std::nullopt) << '"' << initials << '"';
    EXPECT_TRUE(table.Entries().empty());
  }
}

TEST(HighScoreTableTest, TablesOfLevelsAreKeptApartAndReadBackAfterARestart) {
  TestFolder folder("highscores");
  const auto file = folder.Path() / "settings.json";
  {
    // The first Settings ends with this block, so the second one has only the file to read from.
    Settings settings(file);
    settings.SetFloat("MusicVolume", 0.5f);
    HighScoreTable one = TableOf({300, 100});
    one.Insert(200, "ZED");
    one.Store(settings, "Level1");
    // This name begins with the other level's name, so keys matched by prefix alone would mix the
    // two tables.
    TableOf({7}).Store(settings, "Level1Coop");
    ASSERT_TRUE(settings.SaveAtExit());
  }
  Settings restarted(file);
  const HighScoreTable one = HighScoreTable::Load(restarted, "Level1");
  EXPECT_EQ(Scores(one), (std::vector<int>{300, 200, 100}));
  EXPECT_EQ(one.Entries()[1].initials, "ZED");
  EXPECT_EQ(Scores(HighScoreTable::Load(restarted, "Level1Coop")), std::vector<int>{7});
  EXPECT_TRUE(HighScoreTable::Load(restarted, "Fight").Entries().empty());
  EXPECT_FLOAT_EQ(restarted.GetFloat("MusicVolume", 1), 0.5f);
}

// The stored text is pasted into a JSON object after other keys, so it is bare key and value pairs
// without braces or a comma at either end.
struct DamagedCase {
  const char* name;
  const char* stored;  // the high-score keys of Level1 in the file
  std::vector<int> kept;
};

class DamagedHighScores : public ::testing::TestWithParam<DamagedCase> {};

// Hand-edited or half-written tables: what can be used stays, the rest goes with one warning,
// and the table is written back whole; the file itself and its other settings are untouched.
TEST_P(DamagedHighScores, LeavesOutWhatCannotBeUsed) {
  const DamagedCase& c = GetParam();
  TestFolder folder("highscores");
  const auto file = folder.Path() / "settings.json";
  // A usable table of another level stands beside the damaged one to show that it is left alone.
  // Its initials are the number 2: with AAA as 0 and AAB as 1, that reads as AAC.
  std::ofstream(file) << R"({ "MusicVolume": 0.25, "HighScores.Level1Coop.count": 1, "HighScores.Level1Coop.1.score": 40, )"
                      << R"("HighScores.Level1Coop.1.initials": 2, )" << c.stored << " }";
  // Warnings are checked through this capture, so standard error is switched off for the test and
  // back on at its end.
  LogCapture log;
  Log::SetStandardErrorEnabled(false);
  {
    Settings settings(file);
    // The file itself is valid JSON; only the table's values are bad, so Settings has nothing to
    // report.
    ASSERT_EQ(settings.Problem(), "");
    EXPECT_EQ(Scores(HighScoreTable::Load(settings, "Level1")), c.kept);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "high scores of \"Level1\"")) << "one warning names the level";
    EXPECT_EQ(Scores(HighScoreTable::Load(settings, "Level1Coop")), std::vector<int>{40});
    EXPECT_EQ(HighScoreTable::Load(settings, "Level1Coop").Entries()[0].initials, "AAC");
    EXPECT_FLOAT_EQ(settings.GetFloat("MusicVolume", 1), 0.25f);
    // Saves the table as Load left it, which is what the second reading depends on.
    ASSERT_TRUE(settings.SaveAtExit());
  }
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".damaged")) << "the file was not set aside";
  // Forgets the first reading's warning, so the check below speaks for the second reading alone.
  log.Clear();
  Settings restarted(file);
  EXPECT_EQ(Scores(HighScoreTable::Load(restarted, "Level1")), c.kept) << "written back without the bad entries";
  EXPECT_FALSE(log.Contains(LogLevel::Warning, "high scores")) << "once repaired, read without a word";
  EXPECT_FLOAT_EQ(restarted.GetFloat("MusicVolume", 1), 0.25f);
  Log::SetStandardErrorEnabled(true);
}

// A count that is not a whole number from 0 to 10 loses the whole table, while a bad entry costs
// only itself. Initials run from 0 to 26 * 26 * 26 - 1 = 17575, so 17576 is one past ZZZ. In 9,
// 12, 3 the 12 is higher than the entry before it and goes, and 3 still follows 9 in order and
// stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedHighScores,
    ::testing::Values(
        DamagedCase{"CountNotWhole", R"("HighScores.Level1.count": 1.5, "HighScores.Level1.1.score": 9)", {}},
        DamagedCase{"CountPastTen", R"("HighScores.Level1.count": 11, "HighScores.Level1.1.score": 9)", {}},
        DamagedCase{"CountNegative", R"("HighScores.Level1.count": -1)", {}},
        DamagedCase{"EntryMissing",
                    R"("HighScores.Level1.count": 2, "HighScores.Level1.1.score": 9, "HighScores.Level1.1.initials": 0)",
                    {9}},
        DamagedCase{"ScoreNotWhole",
                    R"("HighScores.Level1.count": 2, "HighScores.Level1.1.score": 9.5, "HighScores.Level1.1.initials": 0,
                       "HighScores.Level1.2.score": 5, "HighScores.Level1.2.initials": 0)",
                    {5}},
        DamagedCase{"InitialsPastZZZ",
                    R"("HighScores.Level1.count": 2, "HighScores.Level1.1.score": 9, "HighScores.Level1.1.initials": 17576,
                       "HighScores.Level1.2.score": 5, "HighScores.Level1.2.initials": 0)",
                    {5}},
        DamagedCase{"OutOfOrder",
                    R"("HighScores.Level1.count": 3, "HighScores.Level1.1.score": 9, "HighScores.Level1.1.initials": 0,
                       "HighScores.Level1.2.score": 12, "HighScores.Level1.2.initials": 0,
                       "HighScores.Level1.3.score": 3, "HighScores.Level1.3.initials": 0)",
                    {9, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Waystrike::Testing
