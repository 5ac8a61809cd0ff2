// `waystrike run`: a scripted run with dumps, the trace, the summary, and option checks.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/RunCommand.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/Version.hpp"
#include "engine/services/Platform.hpp"
#include "engine/settings/Settings.hpp"
#include "tests/app/CommandTestSupport.hpp"
#include "tests/engine/io/LevelProbe.hpp"
#include "tests/support/TestFolder.hpp"
#include "tests/support/WebBuild.hpp"

namespace Waystrike::Testing {

/// Changes the time scale and writes a setting at its start, for the trace; notes what the
/// run's options set up.
class TraceProbe : public Component {
  WAYSTRIKE_COMPONENT(TraceProbe, Component);

 public:
  // The first three fields are read once, in Start, so the scene has to set them beforehand; the
  // other three are results that Start overwrites.
  float timeScale = 1;
  std::string settingKey;
  float settingValue = 0;
  bool mobile = false;
  Vector2 screen{0, 0};
  float random = 0;
  void Start() override {
    // The new scale counts from the next frame on. With 0.25 s frames and a scale of 0.5, frame 1
    // adds 0.25 and frame 2 adds 0.125, which gives the 0.375 the options test expects.
    GetWorld().GetTime().SetTimeScale(timeScale);
    GetWorld().GetSettings().SetFloat(settingKey, settingValue);
    mobile = GetWorld().Extension<Platform>().IsMobile();
    screen = GetWorld().ScreenSize();
    // One draw is enough to tell seeds apart in a dump. A draw added before it in the same world
    // would change the value, but equal seeds would still have to agree.
    random = GetWorld().GetRandom().Value();
    // The trace test looks for this exact text at the information level.
    Log::Information("tracer started");
  }
};

// The tests read these results by field name from a dump, under the object's "components" and
// "TraceProbe", so renaming a field here means changing the tests too.
void TraceProbe::Describe(TypeBuilder<TraceProbe>& type) {
  type.WAYSTRIKE_FIELD(timeScale)
      .WAYSTRIKE_FIELD(settingKey)
      .WAYSTRIKE_FIELD(settingValue)
      .WAYSTRIKE_FIELD(mobile)
      .WAYSTRIKE_FIELD(screen)
      .WAYSTRIKE_FIELD(random);
}

WAYSTRIKE_REGISTER(TraceProbe)

/// Notes the input state of each frame in its fields, for dumps.
class InputProbe : public Component {
  WAYSTRIKE_COMPONENT(InputProbe, Component);

 public:
  // Of these fields only fireDowns adds up over the run; the rest are overwritten in each frame
  // and show that frame's input alone.
  bool fireHeld = false;
  int fireDowns = 0;
  float horizontal = 0;
  Vector2 pointer{0, 0};
  int touches = 0;
  bool mouseHeld = false;
  void OnFrame() override {
    const Input& input = GetWorld().GetInput();
    fireHeld = input.GetButton("Fire1");
    // GetButtonDown holds only in the frame of the press, so a button held over several frames
    // adds one. The test sees Fire1 held in frames 10 and 11 and still expects a count of 1 in
    // frame 12.
    fireDowns += input.GetButtonDown("Fire1") ? 1 : 0;
    horizontal = input.GetAxisRaw("Horizontal");
    pointer = input.PointerPosition();
    touches = input.TouchCount();
    mouseHeld = input.GetMouseButton();
  }
};

void InputProbe::Describe(TypeBuilder<InputProbe>& type) {
  type.WAYSTRIKE_FIELD(fireHeld)
      .WAYSTRIKE_FIELD(fireDowns)
      .WAYSTRIKE_FIELD(horizontal)
      .WAYSTRIKE_FIELD(pointer)
      .WAYSTRIKE_FIELD(touches)
      .WAYSTRIKE_FIELD(mouseHeld);
}

WAYSTRIKE_REGISTER(InputProbe)

namespace {

using Json = nlohmann::json;

// Reads text with one JSON value per line, as the dumps, summary and trace are written. Empty
// lines are skipped; a malformed one makes the parse throw, which fails the test.
std::vector<Json> Lines(const std::string& text) {
  std::vector<Json> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) {
    if (!line.empty()) lines.push_back(Json::parse(line));
  }
  return lines;
}

// Starts from the default options and sets only the scene and the test levels' folder, so each
// test states just what it changes.
App::RunOptions Options(std::string scene) {
  App::RunOptions options;
  options.scene = std::move(scene);
  options.content = {WAYSTRIKE_TEST_DATA "/levels"};
  return options;
}

TEST(RunCommand, ScriptedRunDumpsEveryObjectByPathWithItsFields) {
  App::RunOptions options = Options("Probe");
  options.input = WAYSTRIKE_TEST_DATA "/inputs/probe.input.json";
  options.frames = 60;
  // Frame 1 comes before the script's first axis change and frame 60 is the last, so the two dumps
  // show the state before and after the input.
  options.dumpAt = {1, 60};
  std::ostringstream out, err;
  LogCapture log;
  ASSERT_EQ(App::RunLevel(options, out, err), 0) << err.str();
  std::vector<Json> lines = Lines(out.str());
  // The lines come in frame order with the summary last: lines[0] is frame 1, lines[1] is frame 60
  // and lines[2] is the summary. The ASSERT guards those indexes.
  ASSERT_EQ(lines.size(), 3u) << "two dumps and the summary";
  const Json& dump = lines[1];
  EXPECT_EQ(dump["frame"], 60);
  // Adding up sixty float frame times need not give exactly 1, hence the tolerance.
  EXPECT_NEAR(dump["time"].get<double>(), 1.0, 1e-4) << "60 frames of the script's dt";
  const Json& runner = dump["objects"]["Runner"];
  // The axis is held for ten frames, 5 to 14, and x goes from 1 to 11, which is one unit per
  // frame.
  EXPECT_EQ(runner["position"], Json::parse("[11, 2, 3]")) << "the axis held 1 from frame 5 to 14";
  EXPECT_EQ(lines[0]["objects"]["Runner"]["position"], Json::parse("[1, 2, 3]")) << "before the axis moved it";
  EXPECT_EQ(runner["rotation"], Json::parse("[0, 90, 0]"));
  EXPECT_EQ(runner["scale"], Json::parse("[2, 2, 2]"));
  const Json& probe = runner["components"]["LevelProbe"];
  EXPECT_EQ(probe["count"], 4) << "Fire1 went down once";
  EXPECT_EQ(probe["said"], "clicked") << "the click on GameCanvas/ButtonHide ran its click actions";
  // The field is still empty in frame 1, so the text in the later dump comes from the click and
  // not from the scene file.
  EXPECT_EQ(lines[0]["objects"]["Runner"]["components"]["LevelProbe"]["said"], "");
  EXPECT_EQ(probe["tint"], Json::parse("[1, 0, 0, 0.5]"));
  EXPECT_EQ(probe["turn"], Json::parse("[0, 90, 0]"));
  EXPECT_EQ(probe["mode"], "run");
  EXPECT_EQ(probe["image"], "small");
  EXPECT_EQ(probe["other"], "crate");
  EXPECT_EQ(probe["peer"], "Runner") << "a component reference is written as its object's path";
  // An empty reference in a list is written as null and keeps its place, so the positions of the
  // others still match the scene.
  EXPECT_EQ(probe["others"], Json::parse(R"(["Main Camera", null, "crate"])"));
  EXPECT_EQ(probe["record"], Json::parse(R"({ "count": 2, "label": "r", "where": "Main Camera" })"));
  // The whole object is compared, so an extra key would fail. The action without an argument, two
  // lines down the list, has to leave "arg" out rather than write it as null.
  EXPECT_EQ(probe["actions"][0], Json::parse(R"({ "target": "Runner", "call": "Add", "arg": 2 })"));
  EXPECT_EQ(probe["actions"][2], Json::parse(R"({ "target": "Runner", "call": "Ping" })"));
  EXPECT_EQ(runner["components"]["LevelProbe[1]"]["enabled"], false) << "a second component of a type is TYPE[1]";
  EXPECT_EQ(dump["objects"]["Runner/Hand[1]"]["active"], false) << "a second sibling of a name is Name[1]";
  // A reference to a template carries the "@templates/" prefix, which sets it apart from the live
  // object "crate" that is also in this scene.
  EXPECT_EQ(dump["objects"]["spawner"]["components"]["LevelProbe"]["other"], "@templates/crate");
  EXPECT_EQ(dump["objects"]["crate/Lid"]["components"]["LevelProbe"]["peer"], "crate");
  EXPECT_EQ(lines[2]["summary"],
            Json::parse(R"({ "scene": "Probe", "frames": 60, "outcome": "running", "players": [] })"));
}

TEST(RunCommand, InputEventsBelongToTheirFrameAndHoldUntilChanged) {
  App::RunOptions options = Options("Inputs");
  // The same script as in the test above, played in a scene whose "reader" object notes the input
  // in each frame.
  options.input = WAYSTRIKE_TEST_DATA "/inputs/probe.input.json";
  options.frames = 24;
  // The frames stand on both sides of each change: 4 and 5 for the axis, 9 and 10 for the press,
  // 11 and 12 for the release, 20 and 21 for the touch, 22 and 23 for the mouse button.
  options.dumpAt = {4, 5, 9, 10, 11, 12, 20, 21, 22, 23};
  std::ostringstream out, err;
  LogCapture log;
  ASSERT_EQ(App::RunLevel(options, out, err), 0) << err.str();
  // Keyed by frame number, so the checks don't depend on the order of the lines. The summary has
  // no "frame" at its top level and is left out.
  std::map<int, Json> at;
  for (const Json& line : Lines(out.str())) {
    if (line.contains("frame")) at[line["frame"].get<int>()] = line["objects"]["reader"]["components"]["InputProbe"];
  }
  EXPECT_EQ(at[4]["horizontal"], 0);
  EXPECT_EQ(at[5]["horizontal"], 1) << "an event for frame F is part of frame F's input";
  EXPECT_EQ(at[12]["horizontal"], 1) << "an axis holds until changed";
  EXPECT_EQ(at[9]["fireHeld"], false);
  EXPECT_EQ(at[10]["fireHeld"], true);
  EXPECT_EQ(at[11]["fireHeld"], true) << "a button is held from its down to its up";
  // The release belongs to its own frame, just as the press does: the button already reads as up
  // in frame 12.
  EXPECT_EQ(at[12]["fireHeld"], false);
  EXPECT_EQ(at[12]["fireDowns"], 1);
  EXPECT_EQ(at[20]["pointer"], Json::parse("[100, 200]"));
  EXPECT_EQ(at[20]["touches"], 0);
  EXPECT_EQ(at[21]["touches"], 1);
  EXPECT_EQ(at[22]["mouseHeld"], true);
  EXPECT_EQ(at[23]["mouseHeld"], false);
}

TEST(RunCommand, TraceRecordsSceneLoadTimeScaleSettingWritesAndLogLines) {
  TestFolder folder("run");
  App::RunOptions options = Options("Traced");
  options.frames = 3;
  options.trace = (folder / "trace.jsonl").string();
  options.settings = (folder / "settings.json").string();
  std::ostringstream out, err;
  LogCapture log;
  ASSERT_EQ(App::RunLevel(options, out, err), 0) << err.str();
  std::vector<Json> events = Lines(folder.Read("trace.jsonl"));
  // Returns a copy of the first trace line with this event, or null if there is none. Looking up a
  // key in that null gives null again, so a missing event shows up as a failed comparison and not
  // as a crash. Each line must have an "event" key, because the lines are searched as const.
  auto find = [&](const std::string& event) -> Json {
    for (const Json& line : events) {
      if (line["event"] == event) return line;
    }
    return nullptr;
  };
  EXPECT_EQ(find("scene loaded")["scene"], "Traced");
  EXPECT_EQ(find("scene loaded")["frame"], 0) << "before the first frame";
  Json scale = find("time scale set");
  EXPECT_EQ(scale["scale"], 0.5);
  EXPECT_EQ(scale["frame"], 1);
  Json written = find("setting written");
  EXPECT_EQ(written["key"], "musicVolume");
  EXPECT_EQ(written["value"], 0.25);
  EXPECT_EQ(written["frame"], 1) << "written at the end of the frame that changed it";
  Json logged = find("log line");
  EXPECT_EQ(logged["level"], "information");
  EXPECT_EQ(logged["text"], "tracer started");
  // The written value has to reach the settings file too, not just the trace.
  EXPECT_NE(folder.Read("settings.json").find("musicVolume"), std::string::npos);
}

TEST(RunCommand, OptionsSetTheScreenThePhoneFlagTheSeedAndTheFrameTime) {
  // Takes the options by value and asks for one dump, at the last frame, so element 0 of the
  // result is the dump and the last element is the summary. The caller must have set frames first.
  auto run = [](App::RunOptions options) {
    options.dumpAt = {options.frames};
    std::ostringstream out, err;
    LogCapture log;
    EXPECT_EQ(App::RunLevel(options, out, err), 0) << err.str();
    return Lines(out.str());
  };
  App::RunOptions options = Options("Traced");
  options.frames = 2;
  options.mobile = true;
  options.screen = "800x600";
  options.seed = 7;
  options.dt = 0.25;
  std::vector<Json> lines = run(options);
  // Refers into lines, which therefore has to stay unchanged until the last comparison with tracer
  // below.
  const Json& tracer = lines[0]["objects"]["tracer"]["components"]["TraceProbe"];
  EXPECT_EQ(tracer["mobile"], true);
  EXPECT_EQ(tracer["screen"], Json::parse("[800, 600]"));
  EXPECT_EQ(lines[0]["time"], 0.375) << "0.25 s at scale 1, then 0.25 s at the scale 0.5 the tracer set in frame 1";
  // The phone flag and screen go back to their defaults while seed 7 stays. The random value must
  // still match, so it depends on neither of them, and the screen must fall back to 1280 by 720.
  options.mobile = false;
  options.screen.clear();
  App::RunOptions same = options;
  App::RunOptions other = options;
  other.seed = 8;
  EXPECT_EQ(run(same)[0]["objects"]["tracer"]["components"]["TraceProbe"]["random"], tracer["random"])
      << "same seed, same game";
  EXPECT_NE(run(other)[0]["objects"]["tracer"]["components"]["TraceProbe"]["random"], tracer["random"]);
  EXPECT_EQ(run(same)[0]["objects"]["tracer"]["components"]["TraceProbe"]["screen"], Json::parse("[1280, 720]"));
  // A frame count of 0 leaves the length to seconds: 1.1 / 0.25 = 4.4, which rounds up to 5
  // frames. The tracer's halved time scale plays no part in this.
  options.frames = 0;
  options.seconds = 1.1;
  options.dumpAt = {};
  std::ostringstream out, err;
  LogCapture log;
  ASSERT_EQ(App::RunLevel(options, out, err), 0);
  EXPECT_EQ(Lines(out.str()).back()["summary"]["frames"], 5) << "1.1 s of 0.25 s frames, rounded up";
}

TEST(RunCommand, ASceneThatCannotLoadEndsWithCodeOneNamingTheLineColumnAndObject) {
  std::ostringstream out, err;
  LogCapture log;
  // A scene that fails to load gives code 1, unlike a refused option, which gives 2. The reason
  // goes to the log, and standard output stays empty.
  EXPECT_EQ(App::RunLevel(Options("Broken"), out, err), 1);
  const std::string where =
      "Broken.scene.json:5:96 at /objects/1/components/0/count (object \"faulty\", named \"Faulty probe\"): "
      "expected a whole number";
  EXPECT_TRUE(log.Contains(LogLevel::Error, where));
  EXPECT_EQ(out.str(), "");
}

TEST(RunCommand, TheCommandPrintsTheLineColumnAndObjectOfALoadError) {
  TestFolder folder("broken-run");
  folder.Write("Broken.scene.json", R"({ "scene": "Broken", "objects": [
    { "id": "gate", "name": "North gate", "components": [ { "type": "Colider" } ] } ] })");
  const CommandResult run = RunWaystrike("run Broken --content " + folder.Path().string());
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find((folder / "Broken.scene.json").string() +
                            R"(:2:69 at /objects/0/components/0/type (object "gate", named "North gate"): )"
                            R"(unknown component type "Colider")"),
            std::string::npos)
      << run.output;
}

// A command line and a fragment its output must contain. The tests of failed output below use it
// as well.
struct OptionCase {
  const char* arguments;
  const char* message;
};

TEST(RunCommandOptions, EveryBadOptionIsRefusedWithAMessageNamingIt) {
  TestFolder folder("options");
  // One script with four mistakes, two of them about size: 99999999999 doesn't fit a 32-bit
  // integer, and 1e39 is above the largest float, about 3.4e38.
  folder.Write("bad.input.json", R"({ "events": [ { "frame": 0, "down": "Fire1" }, { "frame": 2, "jump": 1 },
                                                  { "frame": 3, "touches": 99999999999 },
                                                  { "frame": 4, "pointer": [1e39, 0] } ] })");
  const std::string script = (folder / "bad.input.json").string();
  // Several cases sit just past a limit, such as 100000001 frames where 100000000 is the most.
  // Others are wrong only in combination: 1e7 seconds and a dt of 1e-6 are each within range, but
  // together they ask for 1e13 frames.
  const OptionCase cases[] = {
      {"run Demo --screen 12", "--screen: expected WxH in pixels"},
      {"run Demo --screen 0x720", "--screen: expected WxH in pixels"},
      {"run Demo --dt 0", "--dt"},
      {"run Demo --frames 0", "--frames"},
      {"run Demo --frames 10 --seconds 1", "--frames excludes --seconds"},
      {"run Demo --frames ten", "--frames"},
      {"run Demo --content no-such-folder", "--content: no folder \"no-such-folder\""},
      {"run Demo --input no-such-script.json", "--input: no file \"no-such-script.json\""},
      {"run Demo --frames 3 --dump-at 2,5", "--dump-at: frame 5 comes after the last frame of the run (3)"},
      {"run Demo --dump-at 0", "--dump-at"},
      {"run Demo --bot --bot-skill 2", "--bot-skill: expected a number from 0 to 1, found \"2\""},
      {"run Demo --trace no-such-folder/trace.jsonl", "--trace: the folder \"no-such-folder\" does not exist"},
      {"run Demo --seed -1", "--seed"},
      {"run Demo --dt nan", "--dt: expected a number from 1e-06 to 1, found \"nan\""},
      {"run Demo --dt inf", "--dt: expected a number from 1e-06 to 1, found \"inf\""},
      {"run Demo --seconds nan", "--seconds: expected a number from 1e-06 to 10000000, found \"nan\""},
      {"run Demo --seconds -inf", "--seconds"},
      {"run Demo --seconds 1e7 --dt 1e-6",
       "--seconds: 10000000 seconds of 1e-06 s frames are more frames than a run may have (1 to 100000000)"},
      {"run Demo --seed 99999999999999999999999",
       "--seed: expected a whole number from 0 to 18446744073709551615, found \"99999999999999999999999\""},
      {"run Demo --frames 99999999999999999999999", "--frames: (expected a whole number from 0 to 18446744073709551615"},
      {"run Demo --bot --runs 99999999999999999999999", "--runs: (expected a whole number from 0 to 18446744073709551615"},
      {"run Demo --frames 100000001", "--frames"},
      {"run Demo --dump-at 100000001", "--dump-at"},
      {"check", "FILE is required"},
      {"map content/Demo.scene.json", "--output is required"},
      {"schema --output no-such-folder/s.json", "--output: the folder \"no-such-folder\" does not exist"},
      {"run", "SCENE is required"},
      {"walk", "A subcommand is required"},
  };
  for (const OptionCase& option : cases) {
    CommandResult result = RunWaystrike(option.arguments);
    // Code 2 stands for a command line that was refused, while code 1 is for work that failed
    // after the options were accepted.
    EXPECT_EQ(result.exitCode, 2) << option.arguments << "\n" << result.output;
    EXPECT_NE(result.output.find(option.message), std::string::npos) << option.arguments << "\n" << result.output;
  }
  CommandResult result = RunWaystrike("run Demo --input " + script);
  EXPECT_EQ(result.exitCode, 2);
  // All four mistakes must be reported by the one run, so reading can't stop at the first. The
  // columns point at values, not keys: 1:70 is the 1 after "jump", even though it is the key that
  // is unknown.
  for (const char* where : {":1:26 at /events/0/frame: expected \"frame\": a frame number from 1",
                            ":1:70 at /events/1/jump: unknown event \"jump\"",
                            ":2:76 at /events/2/touches: expected the number of touches, 0 to 10",
                            ":3:76 at /events/3/pointer: expected the pointer position"}) {
    EXPECT_NE(result.output.find(script + where), std::string::npos) << where << "\n" << result.output;
  }
}

TEST(RunCommandOutput, OutputThatCannotBeWrittenIsAFailureWithAMessage) {
  const OptionCase cases[] = {
      {"run Demo --content content --frames 2",
       "waystrike run: cannot write the dumps and the summary to standard output"},
      {"check content/Demo.scene.json", "waystrike check: cannot write to standard output"},
      {"schema", "waystrike schema: cannot write to standard output"},
  };
  for (const OptionCase& output : cases) {
    // On Linux, /dev/full can be opened but refuses each write as if the disk were full, so the
    // failure comes while writing and not while opening.
    CommandResult result = RunWaystrikeWithOutputTo(output.arguments, "/dev/full");
    EXPECT_EQ(result.exitCode, 1) << output.arguments;
    EXPECT_NE(result.output.find(output.message), std::string::npos) << output.arguments << "\n" << result.output;
  }
  // Here the command opens the device itself through -o, so the message has to name the path;
  // above, it could only speak of standard output.
  for (const OptionCase& output :
       {OptionCase{"map content/Demo.scene.json -o /dev/full", "waystrike map: -o: cannot write \"/dev/full\""},
        OptionCase{"schema -o /dev/full", "waystrike schema: cannot write \"/dev/full\""}}) {
    CommandResult result = RunWaystrike(output.arguments);
    EXPECT_EQ(result.exitCode, 1) << output.arguments;
    EXPECT_NE(result.output.find(output.message), std::string::npos) << output.arguments << "\n" << result.output;
  }
}

TEST(RunCommandOutput, AnOutputThatDoesNotFitOnTheDiskLeavesTheOldFileWhole) {
  WAYSTRIKE_SKIP_ON_WEB("no file size limit under node");
  TestFolder folder("full-disk");
  const std::string file = (folder / "out.txt").string();
  for (const std::string& arguments :
       {"schema -o " + file, "map content/Demo.scene.json -o " + file, "run Demo --content content --frames 120 --trace " + file}) {
    // Written afresh for each command, so that one command damaging the file can't affect the
    // check of the next.
    folder.Write("out.txt", "the old output\n");
    const CommandResult result = RunWaystrikeOnAFullDisk(arguments);
    EXPECT_EQ(result.exitCode, 1) << arguments << "\n" << result.output;
    EXPECT_NE(result.output.find("cannot write \"" + file + "\""), std::string::npos) << arguments << "\n" << result.output;
    // The old text must survive a write that fails part of the way, so the new output can't be
    // written straight over the file. The count below then shows that out.txt is the only entry in
    // the folder.
    EXPECT_EQ(folder.Read("out.txt"), "the old output\n") << arguments;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1) << "no temporary file is left";
  }
}

TEST(RunCommandOutput, ATraceThatCannotBeWrittenIsAFailureWithAMessage) {
  App::RunOptions options = Options("Traced");
  options.frames = 3;
  options.trace = "/dev/full";
  std::ostringstream out, err;
  LogCapture log;
  // The run is called in-process here, so the message is looked for in the err stream handed to
  // RunLevel.
  EXPECT_EQ(App::RunLevel(options, out, err), 1);
  EXPECT_NE(err.str().find("--trace: cannot write \"/dev/full\""), std::string::npos) << err.str();
}

TEST(RunCommandOptions, ASettingsFileThatCannotBeUsedIsRefusedAndLeftAlone) {
  TestFolder folder("run");
  // A folder under the settings file's name gives a path that exists but can't be read as a file,
  // whatever rights the user running the tests has.
  std::filesystem::create_directories(folder / "settings.json");
  App::RunOptions options = Options("Traced");
  options.frames = 1;
  options.settings = (folder / "settings.json").string();
  std::ostringstream out, err;
  LogCapture log;
  // Counts as a bad option, hence 2 and not 1. The two checks at the end make sure that the folder
  // was neither replaced nor set aside under the ".damaged" name.
  EXPECT_EQ(App::RunLevel(options, out, err), 2);
  EXPECT_NE(err.str().find("--settings: settings file"), std::string::npos) << err.str();
  EXPECT_TRUE(std::filesystem::is_directory(folder / "settings.json"));
  EXPECT_FALSE(std::filesystem::exists(folder / "settings.json.damaged"));
}

TEST(RunCommandOptions, HelpListsTheSubcommandsAndTheirOptions) {
  CommandResult top = RunWaystrike("--help");
  EXPECT_EQ(top.exitCode, 0);
  for (const char* name : {"run", "check", "map", "schema"})
    EXPECT_NE(top.output.find(name), std::string::npos) << name;
  CommandResult run = RunWaystrike("run --help");
  // Asking for help succeeds even though no scene is given; a bare "run" ends with code 2.
  EXPECT_EQ(run.exitCode, 0);
  for (const char* option : {"--content", "--input", "--bot", "--bot-skill", "--runs", "--frames", "--seconds", "--dt",
                             "--seed", "--screen", "--mobile", "--settings", "--dump-at", "--trace"}) {
    EXPECT_NE(run.output.find(option), std::string::npos) << option;
  }
}

TEST(RunCommandOptions, VersionPrintsTheKitsVersionAndSucceeds) {
  CommandResult version = RunWaystrike("--version");
  EXPECT_EQ(version.exitCode, 0) << version.output;
  // The whole output is compared, so one more line of text would fail. The number comes from
  // kKitVersion, and a new version needs no change here.
  EXPECT_EQ(version.output, "waystrike " + std::string(kKitVersion) + "\n");
}

TEST(RunCommandOptions, TheDemoRunsFromTheCommandLine) {
  // The content path is relative, so the command has to start in the folder that holds "content".
  CommandResult result = RunWaystrike("run Demo --content content --frames 120 --dump-at 120");
  ASSERT_EQ(result.exitCode, 0) << result.output;
  // The fragment fixes the key order and the compact form without spaces. It stops after the
  // outcome, so what follows in the summary may vary.
  EXPECT_NE(result.output.find(R"("summary":{"scene":"Demo","frames":120,"outcome":"running")"), std::string::npos)
      << result.output;
}

}  // namespace
}  // namespace Waystrike::Testing
