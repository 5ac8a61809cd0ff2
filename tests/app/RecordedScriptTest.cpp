// What window recordings add to input scripts: each frame's own time, an axis caught mid-way
// through smoothing, and the seed, screen, frames and phone flag the run defaults to.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "app/InputScript.hpp"
#include "app/RunCommand.hpp"
#include "engine/base/Log.hpp"
#include "tests/support/CaseName.hpp"
#include "tests/support/TestFolder.hpp"

namespace Waystrike::Testing {
namespace {

using Json = nlohmann::json;

class RecordedScriptTest : public ::testing::Test {
 protected:
  // The file name is fixed, so a second call in one test replaces the first script. The returned
  // path is what RunOptions::input and InputScript::Load take.
  std::string Write(const std::string& text) {
    folder.Write("run.input.json", text);
    return (folder / "run.input.json").string();
  }
  /// Runs the tracer scene with `script` and returns the last dump.
  Json Run(App::RunOptions options) {
    // The scene and content folder are set here and override whatever the caller put there; the
    // other options pass through.
    options.scene = "Traced";
    options.content = {WAYSTRIKE_TEST_DATA "/levels"};
    std::ostringstream out, err;
    Engine::LogCapture log;
    // EXPECT is used because gtest's ASSERT macros return without a value, which a function
    // returning Json can't do. After a failed run with no output, the parse below throws and the
    // test still fails.
    EXPECT_EQ(App::RunLevel(options, out, err), 0) << err.str();
    std::istringstream lines(out.str());
    std::string dump;
    // Only the first line of output is read. With a single dump frame, that line is the dump, and
    // the summary after it stays unread.
    std::getline(lines, dump);
    return Json::parse(dump);
  }

  TestFolder folder{"recorded-script"};
};

TEST_F(RecordedScriptTest, TheRunTakesTheRecordingsSettingsAndEachFramesTime) {
  App::RunOptions options;
  // The options leave the seed, screen, frame count, phone flag and frame time alone, so what the
  // dump shows of them comes from this script. Frame 2 alone has its own dt of 0.5; frames 1 and 3
  // use 0.25.
  options.input = Write(R"({ "dt": 0.25, "seed": 7, "screen": "800x600", "frames": 3, "mobile": true,
    "events": [ { "frame": 2, "dt": 0.5 } ] })");
  options.dumpAt = {3};
  const Json dump = Run(options);
  EXPECT_EQ(dump["frame"], 3);
  const Json& tracer = dump["objects"]["tracer"]["components"]["TraceProbe"];
  EXPECT_EQ(tracer["mobile"], true);
  EXPECT_EQ(tracer["screen"], Json::parse("[800, 600]"));
  // The tracer halves the time scale in frame 1: 0.25 + (0.5 + 0.25) ÷ 2.
  EXPECT_EQ(dump["time"], 0.625);
  // The copy keeps the same script and adds a seed to the options. Seed 7 must repeat the first
  // random value, which shows that the script's seed was used; seed 8 must change it.
  App::RunOptions seeded = options;
  seeded.seed = 7;
  EXPECT_EQ(Run(seeded)["objects"]["tracer"]["components"]["TraceProbe"]["random"], tracer["random"]);
  seeded.seed = 8;
  EXPECT_NE(Run(seeded)["objects"]["tracer"]["components"]["TraceProbe"]["random"], tracer["random"])
      << "the command line's seed wins";
}

TEST_F(RecordedScriptTest, AnAxisCanHoldARawAndADifferentSmoothedValue) {
  std::vector<std::string> errors;
  const auto script = App::InputScript::Load(
      Write(R"({ "events": [ { "frame": 1, "axis": { "Horizontal": { "raw": 1, "smoothed": 0.25 }, "Vertical": -1 } } ] })"),
      errors);
  ASSERT_TRUE(script.has_value()) << errors.front();
  Engine::World world;
  // The events of frame 1 go into the world before it steps, and the input is read after the step.
  script->Apply(world, 1);
  world.Step(1.0f / 60);
  const Engine::Input& input = world.GetInput();
  EXPECT_EQ(input.GetAxisRaw("Horizontal"), 1);
  // The recorded 0.25 has to come through the step as it is, neither moved towards the raw 1 nor
  // replaced by it. A bare number, as for Vertical, sets both values: the smoothed one is -1 at
  // once.
  EXPECT_EQ(input.GetAxis("Horizontal"), 0.25f);
  EXPECT_EQ(input.GetAxis("Vertical"), -1);
  EXPECT_EQ(script->FrameTimeOf(1, 0.5f), 0.5f) << "no dt event: the fallback";
}

// One faulty script and the fragment its error must contain, starting with the JSON pointer to the
// wrong value.
struct BadScript {
  const char* name;
  const char* text;
  const char* error;
  friend void PrintTo(const BadScript& each, std::ostream* out) { *out << each.name; }
};

// The parameter comes through WithParamInterface because RecordedScriptTest already derives from
// ::testing::Test; TestWithParam would bring in a second Test base.
class RecordedScriptRefuses : public RecordedScriptTest, public ::testing::WithParamInterface<BadScript> {};

TEST_P(RecordedScriptRefuses, AWrongValueWithItsPointer) {
  std::vector<std::string> errors;
  EXPECT_FALSE(App::InputScript::Load(Write(GetParam().text), errors).has_value());
  // Each script holds one mistake and must give one error. The ASSERT also guards the index below.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(GetParam().error), std::string::npos) << errors[0];
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, RecordedScriptRefuses,
    ::testing::Values(
        BadScript{"Seed", R"({ "seed": -1, "events": [] })", "at /seed: expected the random seed"},
        BadScript{"Screen", R"({ "screen": "big", "events": [] })", "at /screen: expected the screen size"},
        BadScript{"Frames", R"({ "frames": 0, "events": [] })", "at /frames: expected the number of frames"},
        BadScript{"Mobile", R"({ "mobile": "yes", "events": [] })", "at /mobile: expected true or false"},
        BadScript{"FrameTime", R"({ "events": [ { "frame": 1, "dt": 0 } ] })",
                  "at /events/0/dt: expected the frame time in seconds: a number from 1e-06 to 1, found 0"},
        BadScript{"HalfAnAxis", R"({ "events": [ { "frame": 1, "axis": { "Horizontal": { "raw": 1 } } } ] })",
                  "at /events/0/axis/Horizontal: expected a finite number, or { \"raw\": number, \"smoothed\": number }"}),
    CaseName());

}  // namespace
}  // namespace Waystrike::Testing
