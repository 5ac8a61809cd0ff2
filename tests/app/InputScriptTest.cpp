// Input scripts: every problem refuses the script, named by file, JSON pointer and, for a
// syntax error, line and column.
#include "app/InputScript.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "app/RunCommand.hpp"
#include "engine/files/FileBytes.hpp"
#include "engine/base/Log.hpp"
#include "tests/support/CaseName.hpp"
#include "tests/support/TestFolder.hpp"

namespace Waystrike::Testing {
namespace {

// Feeds broken input scripts to the loader and to a whole level run. The table cases each hold one
// mistake and expect one error that starts with the file's path and goes on to the place and the
// reason. The limit tests cover the number of errors listed and the size of the file. The run
// tests go through the same options as the command and expect code 2, with the reason on the error
// stream and nothing on the output stream.
struct ScriptCase {
  const char* name;
  // A std::string, unlike its neighbours, because several cases join it from pieces around kEvent.
  std::string text;
  const char* error;  // after "FILE at " (or "FILE: " for the file as a whole)
};

class InputScriptTest : public ::testing::TestWithParam<ScriptCase> {
 protected:
  TestFolder folder_{"script"};
};

// Load gives back no script and fills the error list instead. The count is asserted before
// errors[0] is read, and it holds each case to a single mistake: a second one in the text would
// make two errors.
TEST_P(InputScriptTest, RefusesTheWholeScriptAndNamesWhere) {
  folder_.Write("run.input.json", GetParam().text);
  const std::string file = (folder_ / "run.input.json").string();
  std::vector<std::string> errors;
  EXPECT_FALSE(App::InputScript::Load(file, errors).has_value());
  ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
  // Finding the path at position 0 means the message starts with it.
  EXPECT_EQ(errors[0].rfind(file, 0), 0u) << errors[0];
  EXPECT_NE(errors[0].find(GetParam().error), std::string::npos) << errors[0];
}

// A valid event for the cases whose mistake lies outside the events, so that the event list adds
// no second error.
const std::string kEvent = R"({ "frame": 1, "down": "Fire1" })";

INSTANTIATE_TEST_SUITE_P(
    Scripts, InputScriptTest,
    ::testing::Values(
        ScriptCase{"SyntaxErrorWithLineAndColumn", "{ \"events\": [\n  { \"frame\": 1, }\n] }",
                   ": is not valid JSON: parse error at line 2, column 17"},
        ScriptCase{"NumberTooLarge", R"({ "events": [ { "frame": 1, "axis": { "Horizontal": 1e999 } } ] })",
                   " at /events/0/axis/Horizontal: the number 1e999 is too large (line 1, column 53)"},
        ScriptCase{"FrameTimeOfZero", R"({ "dt": 0, "events": [ )" + kEvent + " ] }",
                   " at /dt: expected the frame time in seconds: a number from 1e-06 to 1, found 0"},
        ScriptCase{"FrameTimeTooSmallForTheCap", R"({ "dt": 1e-30, "events": [ )" + kEvent + " ] }",
                   " at /dt: expected the frame time in seconds"},
        ScriptCase{"FrameTimeAsText", R"({ "dt": "fast", "events": [ )" + kEvent + " ] }",
                   " at /dt: expected the frame time in seconds, found a text"},
        ScriptCase{"UnknownKey", R"({ "dtt": 0.1, "events": [ )" + kEvent + " ] }",
                   " at /dtt: unknown key \"dtt\": expected one of dt, events, seed, screen, frames, mobile (did you mean \"dt\"?)"},
        ScriptCase{"UnknownEvent", R"({ "events": [ { "frame": 2, "jump": 1 } ] })",
                   " at /events/0/jump: unknown event \"jump\""},
        ScriptCase{"TwoEventsInOne", R"({ "events": [ { "frame": 2, "down": "A", "up": "A" } ] })",
                   " at /events/0: expected exactly one event besides \"frame\""},
        ScriptCase{"FrameZero", R"({ "events": [ { "frame": 0, "down": "Fire1" } ] })",
                   " at /events/0/frame: expected \"frame\": a frame number from 1"},
        ScriptCase{"TooManyTouches", R"({ "events": [ { "frame": 3, "touches": 99999999999 } ] })",
                   " at /events/0/touches: expected the number of touches, 0 to 10"},
        ScriptCase{"PointerOffTheScale", R"({ "events": [ { "frame": 4, "pointer": [1e39, 0] } ] })",
                   " at /events/0/pointer: expected the pointer position"},
        ScriptCase{"MouseNeitherDownNorUp", R"({ "events": [ { "frame": 4, "mouse": "left" } ] })",
                   " at /events/0/mouse: expected \"down\" or \"up\""},
        ScriptCase{"EmptyButton", R"({ "events": [ { "frame": 4, "up": "" } ] })",
                   " at /events/0/up: expected a button name"},
        ScriptCase{"AimOfAThirdPlayer", R"({ "events": [ { "frame": 4, "aim": { "player": 3, "at": [1, 2] } } ] })",
                   " at /events/0/aim: expected a pointing device's aim"},
        ScriptCase{"AimOffTheScale", R"({ "events": [ { "frame": 4, "aim": { "player": 1, "at": [1e39, 2] } } ] })",
                   " at /events/0/aim: expected a pointing device's aim"},
        ScriptCase{"AimOutsideWithoutWhere", R"({ "events": [ { "frame": 4, "aim": { "player": 1, "outside": true } } ] })",
                   " at /events/0/aim: expected a pointing device's aim"},
        ScriptCase{"AimWithAnUnknownKey", R"({ "events": [ { "frame": 4, "aim": { "player": 1, "at": [1, 2], "gun": 1 } } ] })",
                   " at /events/0/aim: expected a pointing device's aim"},
        ScriptCase{"NoEvents", R"({ "dt": 0.5 })", " at /events: expected an array of events"}),
    CaseName());

// Each of the 5000 events has the refused frame 0, so there are far more mistakes than the list
// takes: 500 errors and one closing line make 501.
TEST(InputScriptLimits, ErrorsAreCappedAsForLevelFiles) {
  TestFolder folder("script");
  std::string events;
  // The comma goes before every event but the first, as a trailing one would be a syntax error and
  // end in a single message.
  for (int i = 0; i < 5000; ++i) events += std::string(i ? "," : "") + R"({ "frame": 0 })";
  folder.Write("many.input.json", "{ \"events\": [" + events + "] }");
  std::vector<std::string> errors;
  EXPECT_FALSE(App::InputScript::Load(folder / "many.input.json", errors).has_value());
  ASSERT_EQ(errors.size(), 501u);
  EXPECT_NE(errors.back().find("only the first 500 are listed"), std::string::npos) << errors.back();
}

TEST(InputScriptLimits, AScriptLargerThanTheLimitIsNotRead) {
  TestFolder folder("script");
  folder.Write("huge.input.json", "{ \"events\": [] }");
  // Grows the file to one byte past the limit, filling it with zero bytes. Those would not parse
  // as JSON, so the size message shows that the limit was applied first.
  std::filesystem::resize_file(folder / "huge.input.json", Engine::FileLimits::kDocumentBytes + 1);
  std::vector<std::string> errors;
  EXPECT_FALSE(App::InputScript::Load(folder / "huge.input.json", errors).has_value());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("larger than the limit of 16777216 bytes"), std::string::npos) << errors[0];
}

TEST(InputScriptRun, AWrongScriptStopsTheRunWithCodeTwo) {
  TestFolder folder("script");
  // Two mistakes on purpose, "dt" and "speed": both must be reported in one go, so checking cannot
  // stop at the first.
  folder.Write("bad.input.json", R"({ "dt": 0, "speed": 2, "events": [ { "frame": 1, "down": "Fire1" } ] })");
  App::RunOptions options;
  options.scene = "Probe";
  options.content = {WAYSTRIKE_TEST_DATA "/levels"};
  options.input = (folder / "bad.input.json").string();
  options.frames = 2;
  std::ostringstream out, err;
  Engine::LogCapture log;
  EXPECT_EQ(App::RunLevel(options, out, err), 2);
  EXPECT_NE(err.str().find("at /dt:"), std::string::npos) << err.str();
  EXPECT_NE(err.str().find("at /speed: unknown key"), std::string::npos) << err.str();
  EXPECT_EQ(out.str(), "") << "nothing ran";
}

// The script itself is well formed; the click fails when the run comes to frame 2 and looks for
// its target in the scene. Both paths write the same file name, each pass replacing the script of
// the one before.
TEST(InputScriptRun, AClickThatCannotBeCarriedOutStopsTheRunWithCodeTwo) {
  TestFolder folder("script");
  for (const char* path : {"Canvas/Nowhere", "Canvas"}) {  // no object; an object without a Button
    SCOPED_TRACE(path);
    folder.Write("click.input.json",
                 std::string(R"({ "events": [ { "frame": 2, "click": ")") + path + R"(" } ] })");
    App::RunOptions options;
    options.scene = "Menu";
    options.content = WAYSTRIKE_TEST_DATA "/presentation";
    options.input = (folder / "click.input.json").string();
    options.frames = 5;
    // Asks for a dump after the frame of the click. A run that carried on past frame 2 would reach
    // it and write to the output stream, which is what the empty output below rules out.
    options.dumpAt = {4};
    std::ostringstream out, err;
    Engine::LogCapture log;
    EXPECT_EQ(App::RunLevel(options, out, err), 2);
    EXPECT_NE(err.str().find("--input: " + options.input + ": frame 2: the click on \"" + path +
                             "\" cannot be carried out"),
              std::string::npos)
        << err.str();
    EXPECT_EQ(out.str(), "") << "the run stopped at that frame";
  }
}

}  // namespace
}  // namespace Waystrike::Testing
