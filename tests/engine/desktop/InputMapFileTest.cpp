// Input map files: controls are checked against the window's names and bound as it reports
// them; a bad file lists every problem with its place and changes nothing.
#include "engine/desktop/InputMapFile.hpp"

#include <gtest/gtest.h>

#include "engine/scene/Input.hpp"
#include "engine/base/Log.hpp"
#include "tests/support/CaseName.hpp"
#include "tests/support/TestFolder.hpp"

namespace Waystrike::Engine {
namespace {

// Runs LoadInputMap on small JSON texts written to a temporary folder and looks at the three
// things it hands back: the result, the error list and the map it edits in place. Good files are
// checked through the map's bindings, near misses through the captured log, and bad files through
// a table of texts that each run the same parameterized check. GoogleTest builds a new fixture for
// each case, so bindings changed in one never reach the next.
class InputMapFileTest : public ::testing::Test {
 protected:
  // Clears the errors first, so the list holds this load's problems alone; the map is not reset,
  // and a second load in one test would build on the first.
  bool Load(const std::string& text) {
    folder.Write("keys.json", text);
    errors.clear();
    return LoadInputMap(folder / "keys.json", map, errors);
  }
  std::string File() const { return (folder / "keys.json").string(); }

  Testing::TestFolder folder{"input-map"};
  InputMap map = InputMap::Defaults();
  std::vector<std::string> errors;
};

TEST_F(InputMapFileTest, RebindsNamesInTheWindowsSpellingAndKeepsTheRest) {
  ASSERT_TRUE(Load(R"({ "Fire1": ["key:Space", "mouse:right"], "Horizontal": ["key:L|key:J", "pad1:LeftX"],
                       "Dodge": ["pad0:b"], "UseItem": [], "Fire2Player2": ["pointer2:reload"] })"))
      << errors.front();
  EXPECT_EQ(*map.Find("Fire1"), (std::vector<std::string>{"key:space", "mouse:right"}));
  EXPECT_EQ(*map.Find("Horizontal"), (std::vector<std::string>{"key:l|key:j", "pad1:leftx"}));
  EXPECT_EQ(*map.Find("Dodge"), (std::vector<std::string>{"pad0:b"}));
  // An empty list unbinds the input but keeps its name: Find still returns a list, with nothing in
  // it.
  EXPECT_TRUE(map.Find("UseItem")->empty());
  EXPECT_EQ(*map.Find("Fire2Player2"), (std::vector<std::string>{"pointer2:reload"}));
  // The file does not mention Fire2, so its default binding must survive.
  EXPECT_EQ(*map.Find("Fire2"), *InputMap::Defaults().Find("Fire2"));
}

TEST_F(InputMapFileTest, AMisspeltDefaultNameIsBoundWithAWarning) {
  LogCapture log;
  Log::SetStandardErrorEnabled(false);
  // EXPECT and not ASSERT, because a failed ASSERT would leave the test before standard error is
  // switched on again.
  EXPECT_TRUE(Load(R"({ "Fier1": ["key:f"] })"));
  Log::SetStandardErrorEnabled(true);
  // The place is that of the value, not of the name: in this text the opening bracket of the list
  // is the 12th character.
  EXPECT_TRUE(log.Contains(LogLevel::Warning, File() + ":1:12 at /Fier1: \"Fier1\" is not an input name of the defaults"))
      << (log.Lines().empty() ? "" : log.Lines()[0].text);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "did you mean \"Fire1\"")) << (log.Lines().empty() ? "" : log.Lines()[0].text);
}

struct BadMap {
  const char* name;
  const char* text;
  const char* error;  // the whole message after the file name
  // GoogleTest finds this by argument lookup and shows the case's name instead of the struct's raw
  // bytes.
  friend void PrintTo(const BadMap& each, std::ostream* out) { *out << each.name; }
};

class InputMapFileRefuses : public InputMapFileTest, public ::testing::WithParamInterface<BadMap> {};

TEST_P(InputMapFileRefuses, ABadFileWithThePlaceOfEachProblem) {
  const InputMap before = map;
  EXPECT_FALSE(Load(GetParam().text));
  // Must stop the test here, since front() on an empty vector is undefined.
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors.front().substr(0, File().size()), File());
  // Searched for rather than compared, as a line and column such as ":1:13" can stand between the
  // file name and the expected text.
  EXPECT_NE(errors.front().find(GetParam().error), std::string::npos) << errors.front();
  EXPECT_EQ(map.Entries(), before.Entries()) << "nothing is bound from a bad file";
}

// Places are JSON pointers, in which a slash inside a name is written "~1", so "a/b" becomes
// /a~1b. "key:d|" is split at the bar and its empty second half is the control reported.
INSTANTIATE_TEST_SUITE_P(
    Files, InputMapFileRefuses,
    ::testing::Values(
        BadMap{"NotJson", "{ \"Fire1\": ", ": is not valid JSON: parse error at line 1, column 12"},
        BadMap{"NotAnObject", "[]", ": expected a JSON object of input names"},
        BadMap{"RepeatedName", R"({ "Fire1": ["key:a"], "Fire1": ["key:b"] })", " at /Fire1: the key \"Fire1\" appears twice in one object"},
        BadMap{"EmptyControl", R"({ "Fire1": [""] })", " at /Fire1/0: expected a control name, found an empty text"},
        BadMap{"ControlsAndReorderingEscaped", "{ \"Fire1\": [\"key:a\\u0000\\u202e\\u001b[2J\"] }",
               " at /Fire1/0: unknown control \"key:a\\x00\\u202e\\x1b[2J\""},
        BadMap{"NotAList", R"({ "Fire1": "key:space" })", " at /Fire1: expected a list of controls"},
        BadMap{"NotText", R"({ "Fire1": ["key:space", 3] })", " at /Fire1/1: expected a control name as text"},
        BadMap{"UnknownKey", R"({ "Fire1": ["key:spacebar"] })", " at /Fire1/0: unknown control \"key:spacebar\""},
        BadMap{"UnknownDevice", R"({ "Fire1": ["joystick:a"] })", " at /Fire1/0: unknown control \"joystick:a\""},
        BadMap{"UnknownPadButton", R"({ "Fire1": ["pad0:trigger"] })", " at /Fire1/0: unknown control \"pad0:trigger\""},
        BadMap{"PadOutOfRange", R"({ "Fire1": ["pad9:a"] })", " at /Fire1/0: unknown control \"pad9:a\""},
        BadMap{"ThirdPlayersPointer", R"({ "Fire1": ["pointer3:trigger"] })",
               " at /Fire1/0: unknown control \"pointer3:trigger\""},
        BadMap{"HalfAPair", R"({ "Horizontal": ["key:d|"] })", " at /Horizontal/0: unknown control \"\""},
        BadMap{"SlashInTheName", R"({ "a/b": "x" })", " at /a~1b: expected a list of controls"}),
    Testing::CaseName());

TEST_F(InputMapFileTest, AFileOfMillionsOfBadEntriesListsTheFirst500AndAHugeFileIsRefusedUnread) {
  std::string text = "{ \"Fire1\": [";
  for (int i = 0; i < 1000000; ++i) text += i == 0 ? "1" : ",1";
  // One error for each of the million numbers would be expected; the list stops at 500 and one
  // closing line says so, which makes 501.
  EXPECT_FALSE(Load(text + "] }"));
  EXPECT_EQ(errors.size(), 501u);
  EXPECT_NE(errors.back().find("only the first 500 are listed"), std::string::npos) << errors.back();

  folder.Write("huge.json", "{}");
  // Grows the two-byte file to 200 MiB, the added part reading as zeros. The single error must be
  // about the size, not about invalid JSON.
  std::filesystem::resize_file(folder / "huge.json", 200u << 20);
  errors.clear();
  EXPECT_FALSE(LoadInputMap(folder / "huge.json", map, errors));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("larger than the limit"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace Waystrike::Engine
