// A menu through the waystrike command: switch clicks and a level button in a scripted run,
// their labels, the stored settings across runs of the program, and the scene load in the trace.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <sstream>

#include "tests/app/CommandTestSupport.hpp"
#include "tests/support/TestFolder.hpp"
#include "tests/support/DemoContent.hpp"

namespace Waystrike::Testing {
namespace {

using Json = nlohmann::json;

// Runs the waystrike program on a small menu and judges it from outside, by exit code, printed
// object dumps, settings file and trace. JsonLines picks the JSON out of mixed output, Dumps files
// the object dumps by frame and Label reads one control's text from a dump. Runs within a test
// share one settings file in the test's own folder, which is how a restart is played out. The last
// test drives the real start menu from its demo content instead.
const std::string kFixtures = WAYSTRIKE_TEST_DATA "/presentation";

/// JSON lines of `text` that parse, in order (log lines and the like are skipped).
std::vector<Json> JsonLines(const std::string& text) {
  std::vector<Json> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) {
    // The first character alone decides. A line that opens with a brace has to be valid JSON, as
    // parse throws on anything else.
    if (line.empty() || line[0] != '{') continue;
    lines.push_back(Json::parse(line));
  }
  return lines;
}

// Other JSON lines, without "objects", are passed over; if a frame were dumped twice the later
// dump would stand.
std::map<int, Json> Dumps(const std::string& output) {
  std::map<int, Json> dumps;
  for (const Json& line : JsonLines(output)) {
    if (line.contains("objects")) dumps[line["frame"].get<int>()] = line["objects"];
  }
  return dumps;
}

std::string Label(const Json& objects, const std::string& control) {
  // The label is a child named Text below the control. Using at() makes a missing control or
  // component throw here instead of giving an empty value.
  return objects.at(control + "/Text").at("components").at("Text").at("text").get<std::string>();
}

class MenuCommandTest : public ::testing::Test {
 protected:
  CommandResult Run(const std::string& options) {
    return RunWaystrike("run Menu --content " + kFixtures + " --settings " + settings.string() + " " + options);
  }
  // Reads the file as the finished run left it, so it is of use only after Run has returned.
  Json StoredSettings() const {
    std::ifstream in(settings);
    return Json::parse(in);
  }

  // Has to stay above settings, whose path is built from it.
  TestFolder folder{"menu"};
  std::filesystem::path settings = folder / "settings.json";
};

TEST_F(MenuCommandTest, SwitchClicksAndALevelButtonShowInTheDumpsTheSettingsAndTheTrace) {
  const std::string trace = (folder / "trace.jsonl").string();
  // The dumps lie around the scripted input: 4 is before the first click, 12 after the switch
  // clicks at 5 and 10, and 80 after the scene load at 75.
  CommandResult result = Run("--input " + kFixtures + "/menu.input.json --frames 80 --dump-at 4,12,80 --trace " + trace);
  ASSERT_EQ(result.exitCode, 0) << result.output;
  std::map<int, Json> dumps = Dumps(result.output);
  // Stops the test if a dump is missing, since looking up an absent frame below would quietly add
  // an empty one.
  ASSERT_EQ(dumps.size(), 3u) << result.output;

  EXPECT_EQ(Label(dumps[4], "Canvas/ButtonMusic"), "MUSIC: ON");
  EXPECT_EQ(Label(dumps[4], "Canvas/ButtonSound"), "SOUND: ON");
  EXPECT_EQ(Label(dumps[12], "Canvas/ButtonMusic"), "MUSIC: OFF");
  EXPECT_EQ(Label(dumps[12], "Canvas/ButtonSound"), "SOUND: OFF");
  EXPECT_EQ(dumps[12]["Music"]["components"]["AudioSource"]["volume"], 0);

  // After the load: the new scene's switch shows the kept volume, and its own music yielded.
  EXPECT_EQ(Label(dumps[80], "Canvas/ButtonMusic"), "MUSIC: OFF");
  EXPECT_TRUE(dumps[80].contains("Music")) << "the menu's music object plays on";
  EXPECT_FALSE(dumps[80].contains("ArenaMusic"));
  // Compares the whole file, so a setting written beyond these two would fail as well.
  EXPECT_EQ(StoredSettings(), Json::parse(R"({ "MusicVolume": 0, "SoundVolume": 0 })"));

  std::ifstream in(trace);
  std::stringstream lines;
  lines << in.rdbuf();
  std::vector<std::string> events;
  for (const Json& event : JsonLines(lines.str())) {
    const std::string kind = event["event"];
    const int frame = event["frame"];
    // Other kinds of event are ignored, so the trace may gain new ones without upsetting the list
    // below.
    if (kind == "setting written") events.push_back(std::to_string(frame) + " setting " + event["key"].get<std::string>());
    if (kind == "scene loaded") events.push_back(std::to_string(frame) + " scene " + event["scene"].get<std::string>());
    if (kind == "time scale set") events.push_back(std::to_string(frame) + " time scale");
    if (kind == "sound played") events.push_back(std::to_string(frame) + " sound " + event["clip"].get<std::string>());
  }
  // Order within a frame counts too: at 5 the click is heard before the setting is written. The
  // level button acts at 15 and the scene arrives at 75, 60 frames later.
  EXPECT_EQ(events, (std::vector<std::string>{"0 scene Menu", "1 sound tune", "5 sound click", "5 setting MusicVolume",
                                              "10 setting SoundVolume", "15 time scale", "15 sound load",
                                              "75 scene Arena"}));
}

TEST_F(MenuCommandTest, StoredSettingsSurviveARestartOfTheProgram) {
  // Twelve frames take in both switch clicks but end before the level button at 15, so the run
  // closes in the menu.
  ASSERT_EQ(Run("--input " + kFixtures + "/menu.input.json --frames 12").exitCode, 0);
  // No input is given this time, so the OFF labels can only come from the settings file.
  CommandResult restarted = Run("--frames 1 --dump-at 1");
  ASSERT_EQ(restarted.exitCode, 0) << restarted.output;
  std::map<int, Json> dumps = Dumps(restarted.output);
  EXPECT_EQ(Label(dumps[1], "Canvas/ButtonMusic"), "MUSIC: OFF");
  EXPECT_EQ(Label(dumps[1], "Canvas/ButtonSound"), "SOUND: OFF");
  EXPECT_EQ(dumps[1]["Music"]["components"]["AudioSource"]["volume"], 0);
}

TEST_F(MenuCommandTest, ADamagedSettingsFileFallsBackToTheDefaultsWithOneWarning) {
  // Cut off after the comma, so it does not parse. The 0 in it must not be used either, which the
  // ON label shows.
  folder.Write("settings.json", "{ \"MusicVolume\": 0, ");
  CommandResult result = Run("--frames 1 --dump-at 1");
  ASSERT_EQ(result.exitCode, 0) << result.output;
  std::map<int, Json> dumps = Dumps(result.output);
  EXPECT_EQ(Label(dumps[1], "Canvas/ButtonMusic"), "MUSIC: ON");
  EXPECT_EQ(Label(dumps[1], "Canvas/ButtonSound"), "SOUND: ON");
  std::size_t warnings = 0;
  // Each search starts one character past the last hit, so every occurrence in the output is
  // counted once.
  for (std::size_t at = result.output.find("warning:"); at != std::string::npos; at = result.output.find("warning:", at + 1)) {
    ++warnings;
  }
  EXPECT_EQ(warnings, 1u) << result.output;
  EXPECT_NE(result.output.find("damaged"), std::string::npos) << result.output;
  // The unreadable file is kept under a new name, so its contents are not lost.
  EXPECT_TRUE(std::filesystem::exists(folder / "settings.json.damaged"));
}

TEST_F(MenuCommandTest, AChangeThatCannotBeStoredEvenAtExitFailsTheRun) {
  // Spells out the command, as Run always uses the ordinary launcher. The same twelve frames are
  // run, so two changed settings are waiting to be stored.
  CommandResult result = RunWaystrikeOnAFullDisk("run Menu --content " + kFixtures + " --settings " + settings.string() +
                                                 " --input " + kFixtures + "/menu.input.json --frames 12");
  // The run itself goes through; the unsaved settings alone turn the exit code to 1, and the
  // output has to say so in both messages.
  EXPECT_EQ(result.exitCode, 1) << result.output;
  EXPECT_NE(result.output.find("could not be written at exit either"), std::string::npos) << result.output;
  EXPECT_NE(result.output.find("--settings: the latest changes could not be stored"), std::string::npos) << result.output;
}

TEST(StartMenuCommand, TheStartMenuChecksCleanAndSubmitPlaysTheFirstLevel) {
  CommandResult check = RunWaystrike("check content/StartMenu.scene.json " + kDemoContentOptions);
  EXPECT_EQ(check.exitCode, 0) << check.output;
  EXPECT_EQ(check.output.find("note:"), std::string::npos) << check.output;

  TestFolder folder("start-menu");
  // Submit goes down at frame 5 and up at 6, a single short press.
  folder.Write("submit.input.json", R"({ "events": [ { "frame": 5, "down": "Submit" }, { "frame": 6, "up": "Submit" } ] })");
  const std::string trace = (folder / "trace.jsonl").string();
  // Seventy frames leave time after the press at 5 for the delayed scene load to happen.
  CommandResult run = RunWaystrike("run StartMenu --frames 70 --input " + (folder / "submit.input.json").string() +
                                   " --trace " + trace);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find(R"("scene":"Level1")"), std::string::npos) << run.output;
  // The advert call is looked for in the trace, while the scene name above is found in the printed
  // output.
  const std::string events = folder.Read("trace.jsonl");
  EXPECT_NE(events.find(R"("call":"Show","advert":"interstitial")"), std::string::npos)
      << "the start-up interstitial had loaded, so the load showed it";
}

}  // namespace
}  // namespace Waystrike::Testing
