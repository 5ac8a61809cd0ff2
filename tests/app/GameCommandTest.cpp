// A game's own command: the kit's subcommands under the game's name and version, searching the
// game's content folders (its own, then the kit's) when --content is not given, and knowing the
// component types linked into the program.
#include <gtest/gtest.h>

#include <vector>

#include "app/GameCommand.hpp"
#include "tests/support/TestFolder.hpp"
#include "tests/support/WebBuild.hpp"

namespace Waystrike::Testing {
namespace {

class GameCommandTest : public ::testing::Test {
 protected:
  void SetUp() override { WAYSTRIKE_SKIP_ON_WEB("node ends when standard output is captured"); }

  GameCommandTest() {
    game.name = "mygame";
    game.version = "2.0.1";
    game.content = {(folder / "game").string(), (folder / "kit").string()};
    // The game's level places a template only the kit's folder has; LevelProbe is a type of
    // this program's own, as a game's component is of its.
    folder.Write("game/Arena.scene.json", R"({ "objects": [ { "id": "a", "template": "templates/crate" },
      { "id": "p", "components": [ { "type": "LevelProbe" } ] } ] })");
    folder.Write("kit/templates/crate.template.json", R"({ "id": "crate" })");
  }
  ~GameCommandTest() override {
#ifndef __EMSCRIPTEN__
    Run(App::GameInfo{}, {"--version"});  // the kit's defaults again
#endif
  }

  /// Runs the command; `output` gets standard output and standard error.
  static int Run(const App::GameInfo& as, std::vector<std::string> arguments, std::string* output = nullptr) {
    arguments.insert(arguments.begin(), as.name);
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int code = App::RunGameCommand(as, static_cast<int>(argv.size()), argv.data());
    const std::string out = ::testing::internal::GetCapturedStdout();
    const std::string err = ::testing::internal::GetCapturedStderr();
    if (output != nullptr) *output = out + err;
    return code;
  }

  TestFolder folder{"game-command"};
  App::GameInfo game;
};

TEST_F(GameCommandTest, VersionIsTheGamesOwn) {
  std::string output;
  EXPECT_EQ(Run(game, {"--version"}, &output), 0);
  EXPECT_EQ(output, "mygame 2.0.1\n");
}

TEST_F(GameCommandTest, CheckAndRunFindTheLevelInTheGamesFoldersAndKnowItsComponents) {
  std::string output;
  EXPECT_EQ(Run(game, {"check", "Arena"}, &output), 0) << output;
  EXPECT_NE(output.find((folder / "game/Arena.scene.json").string() + ": ok"), std::string::npos) << output;
  EXPECT_EQ(Run(game, {"run", "Arena", "--frames", "2"}, &output), 0) << output;
  EXPECT_NE(output.find(R"("summary":{"scene":"Arena","frames":2)"), std::string::npos) << output;
}

TEST_F(GameCommandTest, MessagesStartWithTheGamesName) {
  folder.Write("broken.input.json", "{");
  std::string output;
  EXPECT_EQ(Run(game, {"run", "Arena", "--input", (folder / "broken.input.json").string()}, &output), 2);
  EXPECT_EQ(output.rfind("mygame run: --input: ", 0), 0u) << output;
}

}  // namespace
}  // namespace Waystrike::Testing
