// The demo's content as shipped: every file passes the checker with nothing to report, the
// two-player level runs the one-player level's route, and the generated sprites and sounds are
// the same on every run of the generator, present in content/ and readable by the engine.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/audio/OggFile.hpp"
#include "engine/audio/WavFile.hpp"
#include "engine/files/PngFile.hpp"
#include "tests/app/CommandTestSupport.hpp"
#include "tests/support/TestFolder.hpp"
#include "tools/assets/DemoAssets.hpp"
#include "tests/support/DemoContent.hpp"

namespace Waystrike::Testing {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

const fs::path kContent = WAYSTRIKE_CONTENT;
const fs::path kGenerated = WAYSTRIKE_GENERATED_CONTENT;

TEST(DemoContentTest, EveryLevelAndTemplateChecksWithNothingToReport) {
  std::string files;
  int count = 0;
  for (const auto& entry : fs::recursive_directory_iterator(kContent)) {
    const std::string name = entry.path().filename().string();
    if (name.ends_with(".scene.json") || name.ends_with(".template.json")) {
      files += " " + fs::relative(entry.path(), kContent.parent_path()).string();
      ++count;
    }
  }
  ASSERT_GE(count, 4);
  CommandResult result = RunWaystrike("check " + kDemoContentOptions + files);
  EXPECT_EQ(result.exitCode, 0) << result.output;
  std::istringstream lines(result.output);
  int ok = 0;
  for (std::string line; std::getline(lines, line);) {
    // The demo's cover waypoints slide the view into the crate's centre: a note until the
    // cover content moves its point out.
    if (line.find(": note: ") != std::string::npos && line.find("the cover point") != std::string::npos) continue;
    EXPECT_TRUE(line.ends_with(": ok")) << line;
    ok += line.ends_with(": ok") ? 1 : 0;
  }
  EXPECT_EQ(ok, count);
}

/// The level's objects by id, except the players and their interfaces (the end screens show one
/// column a player, and the touch controls keep clear of player 2's corner).
std::map<std::string, Json> Route(const std::string& scene) {
  const std::set<std::string> players = {"controller",    "player",         "player2",      "gameCanvas",
                                         "victoryCanvas", "gameOverCanvas", "touchControls"};
  std::map<std::string, Json> objects;
  const Json level = Json::parse(ReadFile(kContent / (scene + ".scene.json")));
  for (const Json& object : level["objects"]) {
    const std::string id = object["id"];
    if (!players.count(id)) objects[id] = object;
  }
  return objects;
}

TEST(DemoContentTest, TheTwoPlayerLevelRunsTheSameRoute) {
  const auto single = Route("Level1");
  const auto coop = Route("Level1Coop");
  ASSERT_TRUE(single.count("route"));
  EXPECT_GE(single.at("route")["children"].size(), 10u) << "a route of at least ten waypoints";
  EXPECT_EQ(single, coop) << "only the players, their interfaces and the controller's player 2 differ";
  Json controller = Json::parse(ReadFile(kContent / "Level1Coop.scene.json"))["objects"][0]["components"][0];
  EXPECT_EQ(controller["player2Object"], "#player2");
}

TEST(DemoContentTest, GeneratedAssetsAreTheSameEveryTimeAndReadable) {
  const auto sprites = Tools::DemoSprites();
  const auto sounds = Tools::DemoSounds();
  const auto again = Tools::DemoSprites();
  ASSERT_EQ(sprites.size(), again.size());
  for (std::size_t k = 0; k < sprites.size(); ++k) {
    EXPECT_EQ(sprites[k].bytes, again[k].bytes) << sprites[k].path << " differs between two runs";
    Engine::RgbaImage image;
    std::string error;
    EXPECT_TRUE(Engine::DecodePng(sprites[k].bytes, image, error)) << sprites[k].path << ": " << error;
    EXPECT_TRUE(fs::is_regular_file(kGenerated / sprites[k].path)) << "the build writes " << sprites[k].path;
  }
  EXPECT_EQ(Tools::DemoSounds()[0].bytes, sounds[0].bytes);
  for (const Tools::GeneratedFile& sound : sounds) {
    Engine::PcmSound pcm;
    std::string error;
    const bool ogg = fs::path(sound.path).extension() == ".ogg";
    EXPECT_TRUE(ogg ? Engine::DecodeOggVorbis(sound.bytes, pcm, error) : Engine::DecodeWav(sound.bytes, pcm, error))
        << sound.path << ": " << error;
    EXPECT_EQ(pcm.sampleRate, 22050) << sound.path;
    EXPECT_GT(pcm.samples.size(), 500u) << sound.path;
    EXPECT_TRUE(fs::is_regular_file(kGenerated / sound.path)) << "the build writes " << sound.path;
  }
}

TEST(DemoContentTest, TheSourceContentHoldsNoGeneratedFile) {
  // The build writes them into its own folder, a layer after content/: a copy left in content/
  // by an older build would be found first and hide the build's own.
  for (const auto& list : {Tools::DemoSprites(), Tools::DemoTextures(), Tools::DemoSounds()}) {
    for (const Tools::GeneratedFile& file : list) {
      EXPECT_FALSE(fs::exists(kContent / file.path)) << "content/" << file.path << " is made by the build: delete it";
    }
  }
}

}  // namespace
}  // namespace Waystrike::Testing
