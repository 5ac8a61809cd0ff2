// Every kind of fault in a level file: the error names the file and the JSON pointer and says
// what was expected; a faulty file builds nothing; names never reach outside the content folder.
#include <gtest/gtest.h>

#include <map>

#include "engine/base/Log.hpp"
#include "engine/io/SceneFile.hpp"
#include "tests/engine/io/LevelProbe.hpp"
#include "tests/support/CaseName.hpp"
#include "tests/support/TestFolder.hpp"

namespace Waystrike::Testing {
namespace {

namespace fs = std::filesystem;

/// A content folder of its own for one test, inside a test folder (so that a file can lie
/// just outside it).
class ScratchContent {
 public:
  ScratchContent() : folder_("levels") {}
  // The path starts from the content folder, so one that begins with "../" lands in the test
  // folder beside it. The last test puts a scene outside that way.
  void Write(const std::string& relative, const std::string& text) const { folder_.Write("content/" + relative, text); }
  fs::path Root() const { return folder_ / "content"; }
  ContentFolder Folder() const { return ContentFolder(Root()); }

 private:
  TestFolder folder_;
};

// One faulty level and the error it must give. The file, the pointer and the message part have to
// be met by one and the same error; other errors may stand beside it.
struct FaultCase {
  const char* name;
  std::map<std::string, std::string> files;  // "S.scene.json" is the file loaded
  const char* file;                          // the file the error names
  // Empty for a fault of the whole file, such as text that is not JSON, where there is no value to
  // point at.
  const char* pointer;
  const char* message;  // a part of the message
};

// The override cases depend on this shape. The LevelProbe sits on the template's own object, so
// the key "LevelProbe" alone reaches it, and "lid" is the only child, so "Lod/LevelProbe" fails at
// the child.
const char* kCrate =
    R"({ "id": "crate", "components": [ { "type": "LevelProbe" } ], "children": [ { "id": "lid" } ] })";

// Wraps a list of objects into a whole scene: Scene("[]") gives { "scene": "S", "objects": [] }.
// The name has to match the file's, or the load reports an error at /scene besides the one under
// test. The list is pasted in unescaped and no line break is added, and the column expected in the
// last test counts on that.
std::string Scene(const std::string& objects, const std::string& name = "S") {
  return R"({ "scene": ")" + name + R"(", "objects": )" + objects + " }";
}

// Lines and columns in the messages count from 1. In { "objects": [ } the closing brace is
// character 16, and in the 1e400 text the second line has 18 characters before the number, hence
// column 19. A JSON pointer writes a slash inside a key as ~1, so the override key
// "Lod/LevelProbe" shows up as Lod~1LevelProbe. The number 1e39 fits a double but not a float, so
// it gets a different message from 1e400, which fits neither.
const FaultCase kFaults[] = {
    {"unknown component type",
     {{"S.scene.json", Scene(R"([ { "id": "a", "components": [ { "type": "LevelProbee" } ] } ])")}},
     "S.scene.json",
     "/objects/0/components/0/type",
     "unknown component type \"LevelProbee\" (did you mean \"LevelProbe\"?)"},
    {"unknown field with the closest name",
     {{"S.scene.json", Scene(R"([ { "id": "a", "components": [ { "type": "LevelProbe", "sped": 1 } ] } ])")}},
     "S.scene.json",
     "/objects/0/components/0/sped",
     "LevelProbe has no field \"sped\" (did you mean \"speed\"?)"},
    {"wrong kind",
     {{"S.scene.json", Scene(R"([ { "id": "a", "components": [ { "type": "LevelProbe", "count": "many" } ] } ])")}},
     "S.scene.json",
     "/objects/0/components/0/count",
     "expected a whole number, found a text"},
    {"wrong vector length",
     {{"S.scene.json", Scene(R"([ { "id": "a", "position": [1, 2] } ])")}},
     "S.scene.json",
     "/objects/0/position",
     "expected a vector [x, y, z]: an array of 3 numbers, found 2 values"},
    {"colour of three",
     {{"S.scene.json", Scene(R"([ { "id": "a", "components": [ { "type": "LevelProbe", "tint": [1, 0, 0] } ] } ])")}},
     "S.scene.json",
     "/objects/0/components/0/tint",
     "expected a colour [r, g, b, a]"},
    {"unknown enum value",
     {{"S.scene.json", Scene(R"([ { "id": "a", "components": [ { "type": "LevelProbe", "mode": "rn" } ] } ])")}},
     "S.scene.json",
     "/objects/0/components/0/mode",
     "\"rn\" is not a value of this field: expected one of \"walk\", \"run\", \"fly\" (did you mean \"run\"?)"},
    {"wrong kind in a list record",
     {{"S.scene.json",
       Scene(R"([ { "id": "a", "components": [ { "type": "LevelProbe", "records": [ {}, { "count": 1.5 } ] } ] } ])")}},
     "S.scene.json",
     "/objects/0/components/0/records/1/count",
     "expected a whole number, found 1.5"},
    {"unresolved reference",
     {{"S.scene.json",
       Scene(
           R"([ { "id": "player" }, { "id": "a", "components": [ { "type": "LevelProbe", "other": "#playr" } ] } ])")}},
     "S.scene.json",
     "/objects/1/components/0/other",
     "\"#playr\" names no object of this file: expected the id of an object declared in it (did you mean \"player\"?)"},
    {"object lacks the component",
     {{"S.scene.json",
       Scene(R"([ { "id": "head" }, { "id": "a", "components": [ { "type": "LevelProbe", "peer": "#head" } ] } ])")}},
     "S.scene.json",
     "/objects/1/components/0/peer",
     "\"#head\" has no LevelProbe component: it has no components"},
    {"second component missing",
     {{"S.scene.json",
       Scene(R"([ { "id": "a", "components": [ { "type": "LevelProbe", "peer": "#a/LevelProbe[1]" } ] } ])")}},
     "S.scene.json",
     "/objects/0/components/0/peer",
     "has no LevelProbe component number 1 (counting from 0): it has LevelProbe"},
    {"duplicate id",
     {{"S.scene.json", Scene(R"([ { "id": "a" }, { "id": "b", "children": [ { "id": "a" } ] } ])")}},
     "S.scene.json",
     "/objects/1/children/0/id",
     "the id \"a\" is already used by the object at /objects/0"},
    {"missing template",
     {{"S.scene.json", Scene(R"([ { "id": "a", "template": "templates/nothing" } ])")}},
     "S.scene.json",
     "/objects/0/template",
     "template file"},
    {"missing template reference",
     {{"S.scene.json",
       Scene(R"([ { "id": "a", "components": [ { "type": "LevelProbe", "other": "@templates/nothing" } ] } ])")}},
     "S.scene.json",
     "/objects/0/components/0/other",
     "does not exist"},
    {"error inside a template names the template file",
     {{"S.scene.json", Scene(R"([ { "id": "a", "template": "templates/bad" } ])")},
      {"templates/bad.template.json", R"({ "id": "bad", "components": [ { "type": "LevelProbe", "flag": 1 } ] })"}},
     "templates/bad.template.json",
     "/components/0/flag",
     "expected true or false, found a number"},
    {"override of a missing child",
     {{"S.scene.json",
       Scene(R"([ { "id": "a", "template": "templates/crate", "overrides": { "Lod/LevelProbe": {} } } ])")},
      {"templates/crate.template.json", kCrate}},
     "S.scene.json",
     "/objects/0/overrides/Lod~1LevelProbe",
     "has no child \"Lod\": it has \"lid\""},
    {"override of a field",
     {{"S.scene.json",
       Scene(R"([ { "id": "a", "template": "templates/crate", "overrides": { "LevelProbe": { "cont": 1 } } } ])")},
      {"templates/crate.template.json", kCrate}},
     "S.scene.json",
     "/objects/0/overrides/LevelProbe/cont",
     "LevelProbe has no field \"cont\" (did you mean \"count\"?)"},
    {"template placing itself",
     {{"S.scene.json", Scene(R"([ { "id": "a", "template": "templates/loop" } ])")},
      {"templates/loop.template.json",
       R"({ "id": "loop", "children": [ { "id": "again", "template": "templates/loop" } ] })"}},
     "templates/loop.template.json",
     "/children/0/template",
     "the template \"templates/loop\" places itself"},
    {"template file placing a template at its root",
     {{"S.scene.json", Scene(R"([ { "id": "a", "template": "templates/variant" } ])")},
      {"templates/variant.template.json", R"({ "id": "variant", "template": "templates/crate" })"},
      {"templates/crate.template.json", kCrate}},
     "templates/variant.template.json",
     "/template",
     "a template file's own object cannot place a template"},
    {"template path leaving the folder",
     {{"S.scene.json", Scene(R"([ { "id": "a", "template": "../outside" } ])")}},
     "S.scene.json",
     "/objects/0/template",
     "is not valid: expected a path inside the content folder"},
    {"bad asset",
     {{"S.scene.json", R"({ "assets": { "probes": { "tiny": { "width": 0 } } }, "objects": [] })"}},
     "S.scene.json",
     "/assets/probes/tiny",
     "the probe \"tiny\" is not usable: width and height must be positive"},
    {"unknown asset kind",
     {{"S.scene.json", R"({ "assets": { "probs": {} }, "objects": [] })"}},
     "S.scene.json",
     "/assets/probs",
     "unknown asset kind \"probs\""},
    {"missing asset",
     {{"S.scene.json", Scene(R"([ { "id": "a", "components": [ { "type": "LevelProbe", "image": "nothing" } ] } ])")}},
     "S.scene.json",
     "/objects/0/components/0/image",
     "no probe named \"nothing\""},
    {"action calling an unknown operation",
     {{"S.scene.json",
       Scene(
           R"([ { "id": "a", "components": [ { "type": "LevelProbe", "actions": [ { "target": "#a", "call": "Ad" } ] } ] } ])")}},
     "S.scene.json",
     "/objects/0/components/0/actions/0/call",
     "no component of \"#a\" has an operation \"Ad\" (did you mean \"Add\"?)"},
    {"action argument of the wrong kind",
     {{"S.scene.json",
       Scene(
           R"([ { "id": "a", "components": [ { "type": "LevelProbe", "actions": [ { "target": "#a", "call": "Add", "arg": true } ] } ] } ])")}},
     "S.scene.json",
     "/objects/0/components/0/actions/0/arg",
     "Add takes a int argument, found true"},
    {"action without the argument its operation takes",
     {{"S.scene.json",
       Scene(
           R"([ { "id": "a", "components": [ { "type": "LevelProbe", "actions": [ { "target": "#a", "call": "Add" } ] } ] } ])")}},
     "S.scene.json",
     "/objects/0/components/0/actions/0",
     "Add takes a int argument: give it as \"arg\""},
    {"unknown object key",
     {{"S.scene.json", Scene(R"([ { "id": "a", "positon": [0, 0, 0] } ])")}},
     "S.scene.json",
     "/objects/0/positon",
     "an object has no key \"positon\" (did you mean \"position\"?)"},
    {"scene name unlike the file",
     {{"S.scene.json", R"({ "scene": "T", "objects": [] })"}},
     "S.scene.json",
     "/scene",
     "expected the scene's name \"S\""},
    {"not JSON",
     {{"S.scene.json", "{ \"objects\": [ }"}},
     "S.scene.json",
     "",
     "is not valid JSON: parse error at line 1, column 16"},
    {"number too large for a double",
     {{"S.scene.json", "{ \"objects\": [ { \"id\": \"a\",\n  \"position\": [0, 1e400, 0] } ] }"}},
     "S.scene.json",
     "/objects/0/position/1",
     "the number 1e400 is too large (line 2, column 19)"},
    {"number too large for a float",
     {{"S.scene.json", Scene(R"([ { "id": "a", "position": [0, 0, 1e39] } ])")}},
     "S.scene.json",
     "/objects/0/position/2",
     "expected a number within the float range (about ±3.4e38), found 1e+39"},
    {"repeated key",
     {{"S.scene.json", R"({ "objects": [ { "id": "a", "id": "b" } ] })"}},
     "S.scene.json",
     "/objects/0/id",
     "the key \"id\" appears twice in one object"},
};

class LoadErrorTest : public ::testing::TestWithParam<FaultCase> {};

// Loads one row's files from a folder of their own and searches the errors for the wanted one. A
// row passes only if the load fails, that error is among those reported, and building the failed
// scene gives no roots.
TEST_P(LoadErrorTest, NamesTheFileThePointerAndWhatWasExpected) {
  const FaultCase& fault = GetParam();
  ScratchContent content;
  for (const auto& [path, text] : fault.files) content.Write(path, text);
  SceneFile scene = SceneFile::LoadScene(content.Folder(), "S");
  ASSERT_FALSE(scene.Ok());
  // Errors carry the full path while the table gives the path within the content folder, so the
  // two are joined before comparing.
  std::string wanted = (content.Root() / fault.file).string();
  bool found = false;
  for (const LoadError& error : scene.Errors()) {
    // File and pointer must be equal, but the message need only contain the given part, so a row
    // can leave out wording it does not care about. All three are tested on one error: the right
    // message at a wrong pointer does not count.
    found = found || (error.file == wanted && error.pointer == fault.pointer &&
                      error.message.find(fault.message) != std::string::npos);
  }
  EXPECT_TRUE(found) << "wanted " << fault.file << " at \"" << fault.pointer << "\": " << fault.message << "\ngot:\n"
                     << scene.ErrorText();
  World world;
  // Build is called on purpose after a failed load: a caller that forgets to check Ok must still
  // get an empty result and not half a level.
  EXPECT_TRUE(scene.Build(world).roots.empty()) << "a faulty file builds nothing";
}

INSTANTIATE_TEST_SUITE_P(EveryFault, LoadErrorTest, ::testing::ValuesIn(kFaults), CaseName());

TEST(LoadErrorReport, CollectsEveryErrorNotOnlyTheFirst) {
  ScratchContent content;
  // Three faults on two objects. In the text "count" stands before "flag", while LevelProbe
  // registers flag first, so the order expected below follows the file and not the registration.
  content.Write("S.scene.json",
                Scene(R"([ { "id": "a", "components": [ { "type": "LevelProbe", "count": "x", "flag": 2 } ] },
                                           { "id": "b", "components": [ { "type": "Nothing" } ] } ])"));
  SceneFile scene = SceneFile::LoadScene(content.Folder(), "S");
  // Asserted, because the lines below index the list up to 2.
  ASSERT_EQ(scene.Errors().size(), 3u) << scene.ErrorText();
  EXPECT_EQ(scene.Errors()[0].pointer, "/objects/0/components/0/count") << "in file order, whatever the check";
  EXPECT_EQ(scene.Errors()[2].pointer, "/objects/1/components/0/type");
  // The whole message is compared here, so a type name with no near match must come without a "did
  // you mean".
  EXPECT_EQ(scene.Errors()[2].message, "unknown component type \"Nothing\"");
}

// One limit, lowered until a short text goes past it, and the single error that must follow.
struct LimitCase {
  const char* title;
  LoadLimits limits;
  std::string text;
  const char* pointer;
  const char* message;
};

// Starts from the default limits and lets the given function change what it needs, so the limits a
// case does not mention stay at their defaults. The parameter is a plain function pointer, so a
// lambda passed here cannot capture anything.
LoadLimits With(void (*change)(LoadLimits&)) {
  LoadLimits limits;
  change(limits);
  return limits;
}

TEST(LoadLimitsTest, EachLimitIsAnErrorOfItsOwn) {
  // Depth counts arrays and the outermost object too: the scene is 1, its list 2, the first object
  // 3, its children 4, and the child 5, which breaks the limit of 4 at /objects/0/children/0. The
  // scene's own two keys just fit the limit of 2, so "tag", the third key of its object, is the
  // one refused. "scene" and "objects" fit in 8 bytes, which leaves the 14-byte id to break that
  // limit. The file of the size case has 31 bytes against 20.
  const LimitCase cases[] = {
      {"file size", With([](LoadLimits& l) { l.maxFileBytes = 20; }), Scene("[]"), "",
       "larger than the limit of 20 bytes"},
      {"nesting", With([](LoadLimits& l) { l.json.maxDepth = 4; }),
       Scene(R"([ { "id": "a", "children": [ { "id": "b" } ] } ])"), "/objects/0/children/0",
       "nested deeper than 4 levels"},
      {"string length", With([](LoadLimits& l) { l.json.maxStringLength = 8; }), Scene(R"([ { "id": "a-very-long-id" } ])"),
       "/objects/0/id", "longer than the limit of 8 bytes"},
      {"keys of one object", With([](LoadLimits& l) { l.json.maxKeysPerObject = 2; }),
       Scene(R"([ { "id": "a", "name": "A", "tag": "T" } ])"), "/objects/0/tag", "more than 2 keys"},
      {"object count", With([](LoadLimits& l) { l.maxObjects = 2; }),
       Scene(R"([ { "id": "a" }, { "id": "b" }, { "id": "c" } ])"), "/objects/2", "more than 2 objects in one level"},
  };
  for (const LimitCase& limit : cases) {
    ScratchContent content;
    content.Write("S.scene.json", limit.text);
    SceneFile scene = SceneFile::LoadScene(content.Folder(), "S", limit.limits);
    // Exactly one error: going past a limit must not bring a trail of others, such as complaints
    // about the part that was not read.
    ASSERT_EQ(scene.Errors().size(), 1u) << limit.title << ": " << scene.ErrorText();
    EXPECT_EQ(scene.Errors()[0].pointer, limit.pointer) << limit.title;
    EXPECT_NE(scene.Errors()[0].message.find(limit.message), std::string::npos)
        << limit.title << ": " << scene.ErrorText();
  }
}

// A set of files and whether the object limit, set to 10 in the test, must refuse them.
struct ObjectLimitCase {
  const char* title;
  std::map<std::string, std::string> files;
  bool refused;
};

// Ten objects at most. Templates count once for the template the world keeps and once more
// for every copy placed.
TEST(LoadLimitsTest, TheObjectLimitHoldsForTheWholeLoad) {
  // Four objects: the template's own and its three children.
  const std::string four = R"({ "id": "t", "children": [ { "id": "b" }, { "id": "c" }, { "id": "d" } ] })";
  // The sums against the limit of 10: placing the template costs 4 kept and 4 copied, 8 in all.
  // Two templates named by @ cost 4 each and the scene's object 1, so 9; the third file is written
  // but not named, and adds nothing. Naming all three gives 13. In the last case the inner
  // template is kept for 4, the outer one with its copy of the inner for 5, and the copy placed in
  // the scene for 5 more, which makes 14.
  const ObjectLimitCase cases[] = {
      {"within the limit",
       {{"S.scene.json", Scene(R"([ { "id": "a", "template": "templates/four" } ])")},
        {"templates/four.template.json", four}},
       false},
      {"templates named by @ count too",
       {{"S.scene.json",
         Scene(
             R"([ { "id": "a", "components": [ { "type": "LevelProbe", "others": ["@templates/four", "@templates/other"] } ] } ])")},
        {"templates/four.template.json", four},
        {"templates/other.template.json", four},
        {"templates/more.template.json", four}},
       false},
      {"each template file counts, not only the last",
       {{"S.scene.json", Scene(R"([ { "id": "a", "components": [ { "type": "LevelProbe",
                      "others": ["@templates/four", "@templates/other", "@templates/more"] } ] } ])")},
        {"templates/four.template.json", four},
        {"templates/other.template.json", four},
        {"templates/more.template.json", four}},
       true},
      {"a placement that ends a template counts",
       {{"S.scene.json", Scene(R"([ { "id": "a", "template": "templates/outer" } ])")},
        {"templates/outer.template.json",
         R"({ "id": "o", "children": [ { "id": "in", "template": "templates/four" } ] })"},
        {"templates/four.template.json", four}},
       true},
  };
  LoadLimits limits;
  limits.maxObjects = 10;
  for (const ObjectLimitCase& limit : cases) {
    ScratchContent content;
    for (const auto& [path, text] : limit.files) content.Write(path, text);
    SceneFile scene = SceneFile::LoadScene(content.Folder(), "S", limits);
    // A refusal is recognised by its message, so a load that fails for some other reason is not
    // taken for one.
    bool refused = scene.ErrorText().find("more than 10 objects in one level") != std::string::npos;
    EXPECT_EQ(refused, limit.refused) << limit.title << ": " << scene.ErrorText();
    // Together with the check above, this demands that an accepted case has no error of any kind.
    EXPECT_EQ(scene.Ok(), !limit.refused) << limit.title << ": " << scene.ErrorText();
  }
}

TEST(LoadLimitsTest, AFileWithCountlessFaultsListsABoundedNumberOfThem) {
  ScratchContent content;
  std::string zeros;
  for (int i = 0; i < 5000; ++i) zeros += i ? ",0" : "0";
  // Each zero stands where an object belongs, so this one file holds 5000 faults.
  content.Write("S.scene.json", Scene("[" + zeros + "]"));
  SceneFile scene = SceneFile::LoadScene(content.Folder(), "S");
  ASSERT_FALSE(scene.Ok());
  // 500 faults and one closing entry, which says that the list was cut.
  EXPECT_LE(scene.Errors().size(), 501u);
  EXPECT_NE(scene.Errors().back().message.find("only the first 500 are listed"), std::string::npos);
}

TEST(SceneLoadByName, AFaultyOrEscapingSceneLeavesTheCurrentSceneInPlace) {
  ScratchContent content;
  // The scene that has to survive. Its only root, "keeper", is what the loop looks for after each
  // refused load.
  content.Write("Good.scene.json",
                Scene(R"([ { "id": "keeper", "components": [ { "type": "LevelProbe" } ] } ])", "Good"));
  // The valid object comes first, so a loader that built while it read would leave "fine" among
  // the roots.
  content.Write(
      "Bad.scene.json",
      Scene(R"([ { "id": "fine" }, { "id": "faulty", "components": [ { "type": "LevelProbe", "count": "x" } ] } ])",
            "Bad"));
  // A real scene beside the content folder, with a name that matches its file, so its refusal
  // cannot be put down to a missing or faulty file.
  content.Write("../Outside.scene.json", Scene("[]", "Outside"));
  // The link's own name lies inside the folder and looks like any other; only following it shows
  // that it leads out.
  fs::create_symlink(content.Root() / "../Outside.scene.json", content.Root() / "Linked.scene.json");
  World world;
  world.SetSceneSource(MakeSceneSource(content.Folder()));
  ASSERT_TRUE(world.LoadSceneNow("Good"));
  LogCapture log;
  // The same world is asked for five scenes in turn: a faulty file, a name that climbs out, a link
  // that leads out, a file that is not there and an absolute path. None may disturb the scene
  // already loaded, nor what the next round finds.
  for (std::string_view name : {"Bad", "../Outside", "Linked", "Missing", "/etc/passwd"}) {
    world.LoadScene(name);
    // A frame runs before the checks, so a load held over until the next step would show its
    // effect here too.
    world.Step(1 / 60.f);
    EXPECT_EQ(world.ActiveSceneName(), "Good") << name;
    // Asserted, because the next line takes the first root.
    ASSERT_EQ(world.Roots().size(), 1u) << name << ": nothing of a refused scene is built";
    EXPECT_EQ(world.Roots()[0]->Name(), "keeper");
  }
  // The scene is a single line. Its wrapper puts 29 characters before the list and the list has 87
  // more before the faulty value, so column 117 is the opening quote of "x".
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "Bad.scene.json:1:117 at /objects/1/components/0/count (object \"faulty\"): expected a whole number"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "scene name \"../Outside\" refused"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "lies outside the content folder"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "does not exist"));
}

}  // namespace
}  // namespace Waystrike::Testing
