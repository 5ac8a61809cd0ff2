// `waystrike check`, `schema` and `map`: checker reports, the schema against the shipped files,
// and the map's marks.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/CheckCommand.hpp"
#include "app/MapCommand.hpp"
#include "app/SchemaCommand.hpp"
#include "engine/io/SceneFile.hpp"
#include "tests/app/CommandTestSupport.hpp"
#include "tests/engine/io/LevelProbe.hpp"

namespace Waystrike::Testing {
namespace {

namespace fs = std::filesystem;

const std::string kLevels = WAYSTRIKE_TEST_DATA "/levels";

TEST(CheckCommand, ReportsRulesAndValueChangedFixesWithTheirPlaceInTheFile) {
  std::ostringstream out;
  EXPECT_EQ(App::CheckFiles({kLevels + "/Rules.scene.json"}, "", out), 1) << out.str();
  std::string report = out.str();
  EXPECT_NE(report.find(kLevels + "/Rules.scene.json at /objects/0/components/0/peer: LevelProbe on \"flier\": a flying probe needs a peer"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find(kLevels + "/Rules.scene.json at /objects/0/components/0/count: note: LevelProbe's value-changed hook changes \"count\" from -2 to 0"),
            std::string::npos)
      << report;
  EXPECT_EQ(report.find("walker"), std::string::npos) << "a component that keeps the rules is not reported";
  EXPECT_NE(report.find("Rules.scene.json: 1 problem(s)"), std::string::npos) << report;
}

TEST(CheckCommand, ReportsEveryLoadErrorAndPassesGoodFiles) {
  std::ostringstream out;
  EXPECT_EQ(App::CheckFiles({kLevels + "/Probe.scene.json", kLevels + "/Broken.scene.json"}, "", out), 1);
  EXPECT_NE(out.str().find(kLevels + "/Probe.scene.json: ok"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("Broken.scene.json at /objects/1/components/0/count: expected a whole number"), std::string::npos)
      << out.str();
  std::ostringstream templateOut;
  EXPECT_EQ(App::CheckFiles({kLevels + "/templates/crate.template.json"}, kLevels, templateOut), 0) << templateOut.str();
}

TEST(CheckCommand, TheBinaryExitsWithOneForAFaultyFile) {
  CommandResult good = RunWaystrike("check content/Demo.scene.json");
  EXPECT_EQ(good.exitCode, 0) << good.output;
  TemporaryFile bad("Bad.scene.json", R"({ "objects": [ { "id": "a", "components": [ { "type": "Nothing" } ] } ] })");
  CommandResult faulty = RunWaystrike("check " + bad.Path().string());
  EXPECT_EQ(faulty.exitCode, 1);
  EXPECT_NE(faulty.output.find("at /objects/0/components/0/type: unknown component type \"Nothing\""), std::string::npos)
      << faulty.output;
  EXPECT_NE(RunWaystrike("check no-such.scene.json").output.find("FILE: no file \"no-such.scene.json\""), std::string::npos);
}

/// Runs the schema validator (python3-jsonschema) over `files`.
CommandResult Validate(const std::vector<std::string>& files) {
  TemporaryFile schema("level.schema.json", App::LevelSchema().dump());
  std::string command = "python3 " WAYSTRIKE_TEST_DATA "/validate_schema.py " + schema.Path().string();
  for (const std::string& file : files) command += " " + file;
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  CommandResult result{-1, {}};
  char buffer[4096];
  while (std::size_t read = std::fread(buffer, 1, sizeof(buffer), pipe)) result.output.append(buffer, read);
  int status = ::pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

std::vector<std::string> LevelFilesUnder(const std::string& folder) {
  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    std::string path = entry.path().string();
    if (path.ends_with(".scene.json") || path.ends_with(".template.json")) files.push_back(path);
  }
  return files;
}

TEST(SchemaCommand, ValidatesTheShippedContentAndTheFixtures) {
  std::vector<std::string> files = LevelFilesUnder(WAYSTRIKE_CONTENT);
  for (const std::string& fixture : LevelFilesUnder(kLevels)) {
    if (!fixture.ends_with("Broken.scene.json")) files.push_back(fixture);
  }
  ASSERT_GE(files.size(), 4u);
  CommandResult result = Validate(files);
  EXPECT_EQ(result.exitCode, 0) << result.output;
}

TEST(SchemaCommand, RefusesWhatTheLoaderRefuses) {
  TemporaryFile unknownType("U.scene.json", R"({ "objects": [ { "id": "a", "components": [ { "type": "Nothing" } ] } ] })");
  TemporaryFile wrongKind("W.scene.json", R"({ "objects": [ { "id": "a", "components": [ { "type": "LevelProbe", "count": "x" } ] } ] })");
  TemporaryFile unknownField("F.scene.json", R"({ "objects": [ { "id": "a", "components": [ { "type": "LevelProbe", "cont": 1 } ] } ] })");
  TemporaryFile badEnum("E.scene.json", R"({ "objects": [ { "id": "a", "components": [ { "type": "LevelProbe", "mode": "swim" } ] } ] })");
  for (const TemporaryFile* file : {&unknownType, &wrongKind, &unknownField, &badEnum}) {
    EXPECT_EQ(Validate({file->Path().string()}).exitCode, 1) << file->Read();
  }
}

TEST(SchemaCommand, DescribesEveryRegisteredComponentWithItsDefaults) {
  App::Json schema = App::LevelSchema();
  EXPECT_EQ(schema["$schema"], "https://json-schema.org/draft/2020-12/schema");
  const App::Json& probe = schema["$defs"]["component.LevelProbe"]["properties"];
  EXPECT_EQ(probe["count"]["default"], 1);
  EXPECT_EQ(probe["mode"]["enum"], App::Json::parse(R"(["walk", "run", "fly"])"));
  EXPECT_EQ(probe["records"]["items"]["$ref"], "#/$defs/record.ProbeRecord");
  EXPECT_TRUE(schema["$defs"]["assets"]["properties"].contains("probes"));
  CommandResult printed = RunWaystrike("schema");
  EXPECT_EQ(printed.exitCode, 0);
  EXPECT_NE(printed.output.find("\"component\""), std::string::npos);
}

TEST(MapCommand, DrawsObjectsTheirNamesAndEveryComponentsMarks) {
  SceneFile scene = SceneFile::Load(ContentFolder(kLevels), kLevels + "/Probe.scene.json");
  ASSERT_TRUE(scene.Ok()) << scene.ErrorText();
  World world;
  scene.Build(world, false);
  std::string svg = App::DrawMap(world);
  EXPECT_TRUE(svg.starts_with("<svg xmlns=\"http://www.w3.org/2000/svg\""));
  EXPECT_NE(svg.find(">Main Camera</text>"), std::string::npos);
  EXPECT_NE(svg.find(">Runner/Hand[1]</text>"), std::string::npos);
  EXPECT_NE(svg.find("<line"), std::string::npos) << "the probes' marks";
  EXPECT_NE(svg.find("stroke=\"rgb(255,0,255)\""), std::string::npos) << "in their colour";

  TemporaryFile picture("map.svg");
  CommandResult drawn = RunWaystrike("map content/Demo.scene.json -o " + picture.Path().string());
  EXPECT_EQ(drawn.exitCode, 0) << drawn.output;
  EXPECT_NE(picture.Read().find(">Main Camera</text>"), std::string::npos);
  EXPECT_NE(RunWaystrike("map content/Demo.scene.json").output.find("--output is required"), std::string::npos);
}

}  // namespace
}  // namespace Waystrike::Testing
