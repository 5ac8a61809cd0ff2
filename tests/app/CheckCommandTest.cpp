// `waystrike check`, `schema` and `map`: checker reports, the schema against the shipped files,
// and the map's marks.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "app/CheckCommand.hpp"
#include "app/MapCommand.hpp"
#include "app/SchemaCommand.hpp"
#include "app/ValueWriter.hpp"
#include "engine/io/SceneFile.hpp"
#include "engine/scene/Action.hpp"
#include "engine/ui/Canvas.hpp"
#include "tests/app/CommandTestSupport.hpp"
#include "tests/engine/io/LevelProbe.hpp"
#include "tests/support/TestFolder.hpp"

namespace Waystrike::Testing {
namespace {

namespace fs = std::filesystem;
using namespace Engine;

// Runs the checker, the schema and the map drawing both in-process, writing to a string stream,
// and through the built binary, where the exit code and the combined output are compared. Most
// tests take a fixture from the levels folder or write a small scene into a folder of their own,
// then look for a JSON pointer and the start of the message expected there. The schema tests pass
// the generated schema and level files to an outside validator, so loader and schema are held to
// the same faults. Helpers for running commands and reading report lines come from the command
// test support.
const std::string kLevels = WAYSTRIKE_TEST_DATA "/levels";

TEST(CheckCommand, ReportsRulesAndValueChangedFixesWithTheirPlaceInTheFile) {
  std::ostringstream out;
  // The result grades the run: 0 when the files pass, notes included, 1 for a broken rule or a
  // load error, and 2 when a scene, model or texture cannot be found.
  EXPECT_EQ(App::CheckFiles({kLevels + "/Rules.scene.json"}, {}, out), 1) << out.str();
  std::string report = out.str();
  const std::string file = kLevels + "/Rules.scene.json";
  // The line and column of the value (of its component, for a field the file leaves out) and
  // the object's id beside the pointer.
  EXPECT_NE(report.find(file + ":4:38 at /objects/0/components/0/peer (object \"flier\"): LevelProbe"),
            std::string::npos)
      << report;
  // The file gives a count, so the place is that value at column 86; the peer is left out, so its
  // place above is the component at column 38.
  EXPECT_NE(report.find(file + ":4:86 at /objects/0/components/0/count (object \"flier\"): note:"), std::string::npos)
      << report;
  EXPECT_TRUE(Reports(report, file, "/objects/0/components/0/peer", "LevelProbe on \"flier\": a flying probe needs a peer"))
      << report;
  EXPECT_TRUE(Reports(report, file, "/objects/0/components/0/count",
                      "note: LevelProbe's value-changed hook changes \"count\" from -2 to 0"))
      << report;
  EXPECT_EQ(report.find("walker"), std::string::npos) << "a component that keeps the rules is not reported";
  // Two places are reported but one is counted: the missing peer is a problem, while the changed
  // count is a note.
  EXPECT_NE(report.find("Rules.scene.json: 1 problem(s)"), std::string::npos) << report;
}

TEST(CheckCommand, ReportsEveryLoadErrorAndPassesGoodFiles) {
  std::ostringstream out;
  // The good file comes first and the faulty one second, and the result is still 1, so one bad
  // file decides for the whole list.
  EXPECT_EQ(App::CheckFiles({kLevels + "/Probe.scene.json", kLevels + "/Broken.scene.json"}, {}, out), 1);
  EXPECT_NE(out.str().find(kLevels + "/Probe.scene.json: ok"), std::string::npos) << out.str();
  EXPECT_TRUE(Reports(out.str(), kLevels + "/Broken.scene.json", "/objects/1/components/0/count",
                      "expected a whole number"))
      << out.str();
  std::ostringstream templateOut;
  // A template is checked by itself here, with the levels folder given as the place to look for
  // content.
  EXPECT_EQ(App::CheckFiles({kLevels + "/templates/crate.template.json"}, {kLevels}, templateOut), 0)
      << templateOut.str();
}

TEST(CheckCommand, TheBinaryExitsWithOneForAFaultyFile) {
  CommandResult good = RunWaystrike("check content/Demo.scene.json");
  EXPECT_EQ(good.exitCode, 0) << good.output;
  TestFolder folder("check");
  folder.Write("Bad.scene.json", R"({ "objects": [ { "id": "a", "components": [ { "type": "Nothing" } ] } ] })");
  // The path has to hold from the project folder, because RunWaystrike changes to it before
  // starting the binary.
  CommandResult faulty = RunWaystrike("check " + (folder / "Bad.scene.json").string());
  EXPECT_EQ(faulty.exitCode, 1);
  EXPECT_TRUE(Reports(faulty.output, (folder / "Bad.scene.json").string(), "/objects/0/components/0/type",
                      "unknown component type \"Nothing\""))
      << faulty.output;
  EXPECT_NE(RunWaystrike("check no-such.scene.json").output.find("FILE: no file \"no-such.scene.json\""),
            std::string::npos);
}

TEST(CheckCommand, TerminalEscapesInALevelsNamesAreShownEscaped) {
  TestFolder folder("check-escapes");
  // The raw string keeps the backslashes, so it is the JSON parser that turns these into ESC, BEL
  // and the right-to-left override U+202E. Printed as they are, they could set a terminal's title,
  // clear its screen or reverse the text.
  folder.Write("Escapes.scene.json",
               R"({ "objects": [ { "id": "a\u001b]0;owned\u0007\u202e", "components": [ { "type": "No\u001b[2J" } ] } ] })");
  CommandResult result = RunWaystrike("check " + (folder / "Escapes.scene.json").string());
  EXPECT_EQ(result.exitCode, 1);
  // The doubled backslash stands for one in the output: four visible characters, \x1b, in place of
  // the single ESC byte.
  EXPECT_NE(result.output.find("unknown component type \"No\\x1b[2J\""), std::string::npos) << result.output;
  for (const char raw : {'\x1b', '\x07'}) EXPECT_EQ(result.output.find(raw), std::string::npos) << result.output;
  // U+202E takes three bytes in UTF-8, so the loop over single characters above cannot look for
  // it.
  EXPECT_EQ(result.output.find("\xe2\x80\xae"), std::string::npos) << result.output;
}

TEST(CheckCommand, TakesScenesByNameAsRunDoes) {
  std::ostringstream out;
  // A bare name becomes NAME.scene.json in the given folder, and the report then uses that full
  // path, as the next checks show.
  EXPECT_EQ(App::CheckFiles({"Rules", "Probe"}, {kLevels}, out), 1) << out.str();
  EXPECT_TRUE(Reports(out.str(), kLevels + "/Rules.scene.json", "/objects/0/components/0/peer", "LevelProbe"))
      << out.str();
  EXPECT_NE(out.str().find(kLevels + "/Probe.scene.json: ok"), std::string::npos) << out.str();
  std::ostringstream missing;
  EXPECT_EQ(App::CheckFiles({"Nowhere", "Rulez"}, {kLevels}, missing), 2);
  // The line break right after "exist" matters: it proves that a name with no close match gets no
  // suggestion.
  EXPECT_NE(missing.str().find("Nowhere: scene file \"" + kLevels + "/Nowhere.scene.json\" does not exist\n"),
            std::string::npos)
      << missing.str();
  // "Rulez" is one letter away from the fixture "Rules", which is near enough for a suggestion.
  EXPECT_NE(missing.str().find("Rulez.scene.json\" does not exist (did you mean \"Rules\"?)"), std::string::npos)
      << missing.str();

  // No folder is named here: the binary finds Demo in the content folder below the directory it
  // runs in.
  CommandResult demo = RunWaystrike("check Demo");
  EXPECT_EQ(demo.exitCode, 0) << demo.output;
  EXPECT_NE(demo.output.find("content/Demo.scene.json: ok"), std::string::npos) << demo.output;
  // The single quotes are for the shell, so the name reaches the binary as one argument with a
  // space in it. It is refused as a name, before any question of whether such a scene exists.
  CommandResult badName = RunWaystrike("check 'no name'");
  EXPECT_EQ(badName.exitCode, 2) << badName.output;
  EXPECT_NE(badName.output.find("or a scene's name (letters, digits, '_' or '-'), found \"no name\""),
            std::string::npos)
      << badName.output;
}

TEST(CheckCommand, ReportsAModelOrTextureThatIsNotInTheContentFolder) {
  TestFolder content("check-model");
  fs::create_directories(content / "models");
  fs::copy(kLevels + "/rules/models/triangle.gltf", content / "models/crate.gltf");
  // An empty file is enough, since the crate must not be reported: the texture has to exist, not
  // to hold a picture.
  content.Write("textures/wood.png", "");
  // One object for each case: the crate's files both exist, the barrel's model is missing, and the
  // wall's texture path climbs out of the content folder.
  content.Write("Models.scene.json", R"({ "scene": "Models", "objects": [
    { "id": "crate", "components": [ { "type": "Renderer", "model": "models/crate.gltf", "texture": "textures/wood.png" } ] },
    { "id": "barrel", "components": [ { "type": "Renderer", "model": "models/barrel.gltf" } ] },
    { "id": "wall", "components": [ { "type": "Renderer", "texture": "../stone.png" } ] } ] })");
  std::ostringstream out;
  const std::string file = (content / "Models.scene.json").string();
  // With no content folder passed, the models are looked for beside the scene file, as the full
  // path in the barrel's message shows.
  EXPECT_EQ(App::CheckFiles({file}, {}, out), 2);
  EXPECT_TRUE(Reports(out.str(), file, "/objects/1/components/0/model",
                      "Renderer on \"barrel\": model file \"" + (content / "models/barrel.gltf").string() +
                          "\" does not exist"))
      << out.str();
  EXPECT_TRUE(Reports(out.str(), file, "/objects/2/components/0/texture", "Renderer on \"wall\": texture file"))
      << out.str();
  // This searches the whole report, paths included, so the test folder's own name must not contain
  // "crate" either.
  EXPECT_EQ(out.str().find("crate"), std::string::npos) << out.str();
}

/// Runs the schema validator (python3-jsonschema) over `files`.
CommandResult Validate(const std::vector<std::string>& files) {
  // Writes the schema as this test program generates it, with the test component LevelProbe in it,
  // and gives its path to the script ahead of the files. The paths go into the command unquoted,
  // so they must hold no spaces or shell characters.
  TestFolder folder("schema");
  folder.Write("level.schema.json", App::LevelSchema().dump());
  std::string command = "python3 " WAYSTRIKE_TEST_DATA "/validate_schema.py " + (folder / "level.schema.json").string();
  for (const std::string& file : files) command += " " + file;
  return RunShell(command);
}

// Collects scenes and templates at any depth, passing over the models, scripts and other files
// beside them. The order is whatever the file system gives, so callers must not rely on it.
std::vector<std::string> LevelFilesUnder(const std::string& folder) {
  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    std::string path = entry.path().string();
    if (path.ends_with(".scene.json") || path.ends_with(".template.json")) files.push_back(path);
  }
  return files;
}

// The checker finds a hook's fixes without writing every value: a comparison that must agree
// with the written JSON (the notes would differ otherwise).
// A button 600 units wide fits a 1280 or 1920 pixel screen but not the narrow ones, and a label
// laid over it overlaps it; both are notes with their place, and the file still passes.
TEST(CheckCommand, NotesInterfaceElementsThatLeaveTheScreenOrOverlapAtTheCheckedSizes) {
  TestFolder folder("check-layout");
  folder.Write("Menu.scene.json", R"({
    "scene": "Menu",
    "objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Wide", "components": [{"type": "Rect", "size": [900, 50]}, {"type": "Button"}]},
      {"name": "Label", "components": [{"type": "Rect", "size": [100, 30], "anchoredPosition": [0, 100]},
                                        {"type": "Text", "text": "A"}]},
      {"name": "Over", "components": [{"type": "Rect", "size": [100, 30], "anchoredPosition": [20, 110]},
                                       {"type": "Text", "text": "B"}]}]}]
  })");
  std::ostringstream out;
  EXPECT_EQ(App::CheckFiles({(folder / "Menu.scene.json").string()}, {}, out), 0) << out.str();
  const std::string file = (folder / "Menu.scene.json").string();
  // The button is 900 units wide, more than 800, 390 and 844, but it fits into 1280.
  for (const char* screen : {"800x600", "390x844", "844x390"}) {
    EXPECT_TRUE(Reports(out.str(), file, "/objects/0/children/0/components/0",
                        std::string("note: at ") + screen + " \"Canvas/Wide\" leaves the screen"))
        << screen << "\n" << out.str();
  }
  // The text stops before "leaves", so a note of any kind that starts with Wide at this size fails
  // the test.
  EXPECT_EQ(out.str().find("at 1280x720 \"Canvas/Wide\""), std::string::npos) << out.str();
  // The offsets count from the middle of the screen, (640, 360). Label's middle is (640, 460),
  // which with half of 100 by 30 on each side gives (590, 445)..(690, 475). Over's middle is (660,
  // 470), so it covers (610, 455)..(710, 485), and the two share (610, 455)..(690, 475).
  EXPECT_NE(out.str().find("note: at 1280x720 \"Canvas/Label\" at (590, 445)..(690, 475) overlaps \"Canvas/Over\""),
            std::string::npos)
      << out.str();
}

TEST(CheckCommand, ComparesValuesAsTheyAreWritten) {
  const auto nan = std::numeric_limits<float>::quiet_NaN();
  const Quaternion turned = Math::FromEuler({0, 90, 0});
  const Quaternion flipped{-turned.x, -turned.y, -turned.z, -turned.w};  // the same turn, other numbers
  // Writes both values to JSON and expects SameWritten to give the same answer as comparing the
  // results. It returns the JSON answer, so that each call below can also pin what that answer
  // should be.
  auto agree = [](const FieldType& type, const void* one, const void* other) {
    // Writes null for every object reference, so no world is needed to turn a reference into a
    // path.
    const App::PathWriter none = [](const Object*) { return App::Json(nullptr); };
    const bool written = App::WriteValue(type, one, none) == App::WriteValue(type, other, none);
    EXPECT_EQ(App::SameWritten(type, one, other), written) << type.name;
    return written;
  };
  const float zero = 0.0f, minusZero = -0.0f, one = 1.0f;
  // The two zeros differ in their bits but are equal as numbers, so comparing bytes would give the
  // wrong answer.
  EXPECT_TRUE(agree(FieldTypeOf<float>(), &zero, &minusZero));
  // NaN is not equal to itself. Both pointers are the same here, so SameWritten may not take equal
  // addresses as a shortcut to equal values.
  EXPECT_FALSE(agree(FieldTypeOf<float>(), &nan, &nan));
  EXPECT_FALSE(agree(FieldTypeOf<float>(), &zero, &one));
  agree(FieldTypeOf<Quaternion>(), &turned, &flipped);  // written as angles, whatever they come to
  // "longer" begins with all of "list", which catches a comparison that stops at the shorter
  // length; "other" has the same length and differs only in its last element.
  const std::vector<float> list{1, 2}, longer{1, 2, 3}, other{1, 3};
  EXPECT_FALSE(agree(FieldTypeOf<std::vector<float>>(), &list, &longer));
  EXPECT_FALSE(agree(FieldTypeOf<std::vector<float>>(), &list, &other));
  EXPECT_TRUE(agree(FieldTypeOf<std::vector<float>>(), &list, &list));
  const std::string a = "a", b = "b";
  EXPECT_FALSE(agree(FieldTypeOf<std::string>(), &a, &b));
  // Three copies of one call: without an argument, with the whole number 1 and with the float 1.
  Action call{{}, "Open", {}}, callWithInt = call, callWithFloat = call;
  callWithInt.argument.kind = ArgumentKind::Int, callWithInt.argument.intValue = 1;
  callWithFloat.argument.kind = ArgumentKind::Float, callWithFloat.argument.floatValue = 1;
  // Only the argument's kind differs, and JSON holds 1 and 1.0 to be equal numbers, so the two
  // calls count as written alike.
  EXPECT_TRUE(agree(FieldTypeOf<Action>(), &callWithInt, &callWithFloat));
  EXPECT_FALSE(agree(FieldTypeOf<Action>(), &call, &callWithInt));
}

TEST(SchemaCommand, ValidatesTheShippedContentAndTheFixtures) {
  std::vector<std::string> files = LevelFilesUnder(WAYSTRIKE_CONTENT);
  for (const std::string& fixture : LevelFilesUnder(kLevels)) {
    // Broken has a value of the wrong type and would fail. Rules stays in: what it breaks are the
    // component's own rules, which the schema does not express.
    if (!fixture.ends_with("Broken.scene.json")) files.push_back(fixture);
  }
  // Without this a wrong folder could leave the list nearly empty, and the validation would pass
  // without having tested much.
  ASSERT_GE(files.size(), 4u);
  CommandResult result = Validate(files);
  EXPECT_EQ(result.exitCode, 0) << result.output;
}

TEST(SchemaCommand, RefusesWhatTheLoaderRefusesAtTheValueAtFault) {
  // Each row spoils one thing in a component. A wrong value is reported at its own pointer, but
  // the misspelt key "cont" is reported at the component, since the schema has no entry for it to
  // point to.
  const struct {
    const char* component;
    const char* at;  // the validator's place and the start of its message
  } refused[] = {
      {R"({ "type": "Nothing" })", "/objects/0/components/0/type: 'Nothing' is not one of"},
      {R"({ "type": "LevelProbe", "count": "x" })", "/objects/0/components/0/count: 'x' is not of type 'integer'"},
      {R"({ "type": "LevelProbe", "cont": 1 })", "/objects/0/components/0: Additional properties are not allowed"},
      {R"({ "type": "LevelProbe", "mode": "swim" })", "/objects/0/components/0/mode: 'swim' is not one of"},
      {R"({ "type": "LevelProbe", "tint": [1, 0, 0] })", "/objects/0/components/0/tint: [1, 0, 0] is too short"},
      {R"({ "type": "LevelProbe", "peer": "probe" })", "/objects/0/components/0/peer: 'probe' does not match"},
  };
  TestFolder folder("refused");
  for (const auto& each : refused) {
    // Each round replaces the same file, so a row is validated alone and its failure cannot come
    // from another row.
    folder.Write("R.scene.json",
                 std::string(R"({ "objects": [ { "id": "a", "components": [ )") + each.component + " ] } ] }");
    const CommandResult result = Validate({(folder / "R.scene.json").string()});
    EXPECT_EQ(result.exitCode, 1) << each.component;
    EXPECT_NE(result.output.find(std::string(" at ") + each.at), std::string::npos) << each.component << "\n" << result.output;
  }
  // A template's root is the object itself, so the pointer starts at /components instead of
  // /objects/0.
  folder.Write("T.template.json", R"({ "id": "t", "components": [ { "type": "LevelProbe", "count": 1.5 } ] })");
  const CommandResult asTemplate = Validate({(folder / "T.template.json").string()});
  EXPECT_NE(asTemplate.output.find(" at /components/0/count: 1.5 is not of type 'integer'"), std::string::npos)
      << asTemplate.output;
}

TEST(SchemaCommand, DescribesEveryRegisteredComponentWithItsDefaults) {
  App::Json schema = App::LevelSchema();
  EXPECT_EQ(schema["$schema"], "https://json-schema.org/draft/2020-12/schema");
  const App::Json& probe = schema["$defs"]["component.LevelProbe"]["properties"];
  EXPECT_EQ(probe["count"]["default"], 1);
  EXPECT_EQ(probe["mode"]["enum"], App::Json::parse(R"(["walk", "run", "fly"])"));
  // A list of records refers to one shared definition. The prefixes "component." and "record."
  // keep the two kinds of type apart among the definitions.
  EXPECT_EQ(probe["records"]["items"]["$ref"], "#/$defs/record.ProbeRecord");
  EXPECT_TRUE(schema["$defs"]["assets"]["properties"].contains("probes"));
  // The printed schema is only checked for success and one key; the details are checked on the
  // in-process one above.
  CommandResult printed = RunWaystrike("schema");
  EXPECT_EQ(printed.exitCode, 0);
  EXPECT_NE(printed.output.find("\"component\""), std::string::npos);
}

TEST(MapCommand, DrawsObjectsTheirNamesAndEveryComponentsMarks) {
  SceneFile scene = SceneFile::Load(ContentFolder(kLevels), kLevels + "/Probe.scene.json");
  // Stops with the load errors, because the build below needs a scene that loaded.
  ASSERT_TRUE(scene.Ok()) << scene.ErrorText();
  World world;
  scene.Build(world, false);
  std::string svg = App::DrawMap(world);
  EXPECT_TRUE(svg.starts_with("<svg xmlns=\"http://www.w3.org/2000/svg\""));
  EXPECT_NE(svg.find(">Main Camera</text>"), std::string::npos);
  // Siblings with the same name are told apart by an index counted from zero, so this is the
  // second Hand under Runner.
  EXPECT_NE(svg.find(">Runner/Hand[1]</text>"), std::string::npos);
  EXPECT_NE(svg.find("<line"), std::string::npos) << "the probes' marks";
  EXPECT_NE(svg.find("stroke=\"rgb(255,0,255)\""), std::string::npos) << "in their colour";

  // Added after the first drawing, so the checks above see the level alone. Score is not a canvas
  // itself and must be left out because its parent is one.
  Object& hud = world.CreateObject("Hud");
  hud.AddComponent<Canvas>();
  world.CreateObject("Score", &hud);
  EXPECT_EQ(App::DrawMap(world).find("Hud/Score"), std::string::npos) << "interface elements are not in the level";

  TestFolder folder("map");
  CommandResult drawn = RunWaystrike("map content/Demo.scene.json -o " + (folder / "map.svg").string());
  EXPECT_EQ(drawn.exitCode, 0) << drawn.output;
  EXPECT_NE(folder.Read("map.svg").find(">Main Camera</text>"), std::string::npos);
  // The map is never drawn without a target file: leaving out the option is an error that names
  // its long form.
  EXPECT_NE(RunWaystrike("map content/Demo.scene.json").output.find("--output is required"), std::string::npos);
}

}  // namespace
}  // namespace Waystrike::Testing
