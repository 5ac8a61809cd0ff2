// A file's load errors come in the order of the values they name, whatever check found them:
// a level maker fixes a file from the top down. Each file's errors stay together.
#include <gtest/gtest.h>

#include "engine/io/SceneFile.hpp"
#include "tests/engine/io/LevelProbe.hpp"
#include "tests/support/TestFolder.hpp"

namespace Waystrike::Testing {
namespace {

struct Expected {
  const char* file;
  const char* pointer;
  const char* message;  // a part of the message
};

TEST(LoadErrorOrder, EachFilesErrorsComeInDocumentOrder) {
  TestFolder folder("order");
  // Structure, field names, values and references, out of the order the checks run in. The
  // template's errors are found first, while its placement is read, yet the scene's come first.
  folder.Write("content/S.scene.json", R"({
    "scene": "S",
    "objects": [
      { "id": "c", "template": "templates/t", "position": [1, 2] },
      { "id": "a", "components": [ { "type": "LevelProbe", "count": "x", "other": "#nobody", "sped": 1 } ] },
      { "id": "a", "components": [ { "type": "Nothing" } ] },
      { "id": "d", "components": [ { "type": "LevelProbe", "mode": "rn" }, { "type": "Nothing" } ] }
    ] })");
  folder.Write("content/templates/t.template.json",
               R"({ "id": "t", "components": [ { "type": "LevelProbe", "flag": 2 }, { "type": "Nothin" } ] })");
  const Expected expected[] = {
      {"S.scene.json", "/objects/0/position", "expected a vector"},
      {"S.scene.json", "/objects/1/components/0/count", "expected a whole number"},
      {"S.scene.json", "/objects/1/components/0/other", "\"#nobody\" names no object"},
      {"S.scene.json", "/objects/1/components/0/sped", "has no field \"sped\""},
      {"S.scene.json", "/objects/2/id", "the id \"a\" is already used"},
      {"S.scene.json", "/objects/2/components/0/type", "unknown component type \"Nothing\""},
      {"S.scene.json", "/objects/3/components/0/mode", "\"rn\" is not a value of this field"},
      {"S.scene.json", "/objects/3/components/1/type", "unknown component type \"Nothing\""},
      {"templates/t.template.json", "/components/0/flag", "expected true or false"},
      {"templates/t.template.json", "/components/1/type", "unknown component type \"Nothin\""},
  };

  const SceneFile scene = SceneFile::LoadScene(ContentFolder(folder / "content"), "S");
  ASSERT_EQ(scene.Errors().size(), std::size(expected)) << scene.ErrorText();
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const LoadError& error = scene.Errors()[i];
    EXPECT_EQ(error.file, (folder / "content" / expected[i].file).string()) << i << ": " << error.ToString();
    EXPECT_EQ(error.pointer, expected[i].pointer) << i << ": " << error.ToString();
    EXPECT_NE(error.message.find(expected[i].message), std::string::npos) << i << ": " << error.ToString();
  }
}

}  // namespace
}  // namespace Waystrike::Testing
