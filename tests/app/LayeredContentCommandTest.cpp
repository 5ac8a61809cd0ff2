// With layered content folders (a game's own, then the kit's) the commands name the folder each
// file came from: check's reports, map's errors and the state dumps' template files.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "app/CheckCommand.hpp"
#include "app/RunCommand.hpp"
#include "tests/app/CommandTestSupport.hpp"
#include "tests/engine/io/LevelProbe.hpp"
#include "tests/support/CaseName.hpp"
#include "tests/support/TestFolder.hpp"

namespace Waystrike::Testing {
namespace {

namespace fs = std::filesystem;

/// The game's level places the crate and points at the crate's world template.
constexpr const char* kLevel = R"({ "scene": "S", "objects": [
  { "id": "placed", "template": "templates/crate" },
  { "id": "pointer", "components": [ { "type": "LevelProbe", "other": "@templates/crate" } ] } ] })";
/// A flying probe without a peer: a problem check reports in the crate's own file, not at the
/// placement in the level (as it did before).
constexpr const char* kCrate = R"({ "id": "crate", "components": [ { "type": "LevelProbe", "mode": "fly" } ] })";

class LayeredContent {
 public:
  LayeredContent() : folder_("layered-command") { folder_.Write("game/S.scene.json", kLevel); }
  void Write(const std::string& file, const std::string& text) const { folder_.Write(file, text); }
  std::string Game() const { return (folder_ / "game").string(); }
  std::string Kit() const { return (folder_ / "kit").string(); }
  Engine::ContentFolderList Folders() const { return {Game(), Kit()}; }
  /// The dump after the first frame of a run of `scene` in both folders.
  nlohmann::json FirstDump(const std::string& scene) const {
    App::RunOptions options;
    options.scene = scene;
    options.content = Folders();
    options.frames = 1;
    options.dumpAt = {1};
    std::ostringstream out, err;
    EXPECT_EQ(App::RunLevel(options, out, err), 0) << err.str();
    return nlohmann::json::parse(out.str().substr(0, out.str().find('\n')), nullptr, false);
  }

 private:
  TestFolder folder_;
};

/// The crate lies in the kit's folder alone, or in both (the game's then wins).
struct Layering {
  const char* name;
  bool gameHasCrate;
};

const Layering kLayerings[] = {{"FromTheKit", false}, {"FromTheGame", true}};

class LayeredContentCommandTest : public ::testing::TestWithParam<Layering> {
 protected:
  LayeredContentCommandTest() {
    content_.Write("kit/templates/crate.template.json", kCrate);
    if (GetParam().gameHasCrate) content_.Write("game/templates/crate.template.json", kCrate);
  }
  std::string CrateFolder() const { return GetParam().gameHasCrate ? content_.Game() : content_.Kit(); }

  LayeredContent content_;
};

TEST_P(LayeredContentCommandTest, CheckReportsAProblemInTheFolderTheFileCameFrom) {
  std::ostringstream out;
  EXPECT_EQ(App::CheckFiles({"S"}, content_.Folders(), out), 1) << out.str();
  EXPECT_TRUE(Reports(out.str(), CrateFolder() + "/templates/crate.template.json", "/components/0/peer",
                      "LevelProbe on \"placed\": a flying probe needs a peer"))
      << out.str();
  EXPECT_NE(out.str().find(content_.Game() + "/S.scene.json: 1 problem(s)"), std::string::npos) << out.str();
}

TEST_P(LayeredContentCommandTest, TheDumpNamesTheFolderOfEachTemplateItNames) {
  const nlohmann::json dump = content_.FirstDump("S");
  EXPECT_EQ(dump["objects"]["pointer"]["components"]["LevelProbe"]["other"], "@templates/crate")
      << "the reference itself is written as before";
  EXPECT_EQ(dump["templateFolders"], nlohmann::json({{"templates/crate", CrateFolder()}})) << dump.dump();
}

INSTANTIATE_TEST_SUITE_P(TwoFolders, LayeredContentCommandTest, ::testing::ValuesIn(kLayerings), CaseName());

TEST(LayeredContentCommand, ADumpThatNamesNoTemplateKeepsItsFormat) {
  LayeredContent content;
  content.Write("game/Plain.scene.json", R"({ "scene": "Plain", "objects": [ { "id": "alone" } ] })");
  const nlohmann::json dump = content.FirstDump("Plain");
  EXPECT_TRUE(dump.contains("objects")) << dump.dump();
  EXPECT_FALSE(dump.contains("templateFolders")) << dump.dump();
}

// Given twice on the command line, --content was refused ("At Most 1") by every command.
TEST(LayeredContentCommand, MapTakesBothFoldersAndNamesTheKitsFileOfAnError) {
  LayeredContent content;
  content.Write("game/M.scene.json", R"({ "scene": "M", "objects": [ { "id": "a", "template": "templates/crate" } ] })");
  content.Write("kit/templates/crate.template.json", R"({ "id": "crate", "components": [ { "type": "Nothing" } ] })");
  const std::string svg = content.Kit() + "/../map.svg";
  CommandResult map = RunWaystrike("map M --content " + content.Game() + " --content " + content.Kit() + " -o " + svg);
  EXPECT_EQ(map.exitCode, 1) << map.output;
  EXPECT_NE(map.output.find(content.Kit() + "/templates/crate.template.json:1:44 at /components/0/type (object \"crate\")"),
            std::string::npos)
      << map.output;
}

}  // namespace
}  // namespace Waystrike::Testing
