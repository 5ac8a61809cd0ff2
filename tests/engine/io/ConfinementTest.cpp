// One rule for every file a level names (templates, asset files, sprite images, sounds): a
// path inside the content folder, followed through its links, or an error at the JSON pointer
// that names it; and the error never tells whether something outside the folder exists. With
// layered folders (a game's, then the kit's) a name is the first folder's file, each folder
// confined on its own.
#include <gtest/gtest.h>

#include "engine/io/SceneFile.hpp"
#include "engine/base/Log.hpp"
#include "tests/engine/io/LevelProbe.hpp"
#include "tests/support/CaseName.hpp"
#include "tests/support/TestFolder.hpp"

namespace Waystrike::Testing {
namespace {

namespace fs = std::filesystem;

/// A kind of file a level names; NAME in `scene` is where the level writes it.
struct NamedFile {
  const char* name;
  const char* written;  // as the level writes it when it lies inside
  const char* file;  // the file that name leads to
  const char* scene;
  const char* pointer;
};

const NamedFile kNamedFiles[] = {
    {"PlacedTemplate", "templates/crate", "templates/crate.template.json",
     R"({ "objects": [ { "id": "a", "template": "NAME" } ] })", "/objects/0/template"},
    {"TemplateReference", "templates/crate", "templates/crate.template.json",
     R"({ "objects": [ { "id": "a", "components": [ { "type": "LevelProbe", "other": "@NAME" } ] } ] })",
     "/objects/0/components/0/other"},
    {"AssetFile", "box", "probes/box.json",
     R"({ "objects": [ { "id": "a", "components": [ { "type": "LevelProbe", "image": "NAME" } ] } ] })",
     "/objects/0/components/0/image"},
    {"SpriteImage", "sprites/bullet.png", "sprites/bullet.png",
     R"({ "assets": { "sprites": { "bullet": { "image": "NAME" } } }, "objects": [] })", "/assets/sprites/bullet"},
    {"SoundFile", "sounds/shot.wav", "sounds/shot.wav",
     R"({ "assets": { "sounds": { "shot": { "file": "NAME" } } }, "objects": [] })", "/assets/sounds/shot"},
};

class ConfinementTest : public ::testing::TestWithParam<NamedFile> {
 protected:
  ConfinementTest() { fs::create_directories(folder_ / "outside"); }

  fs::path Content() const { return folder_ / "content"; }

  /// The errors of loading the scene with `name` written where the level names the file.
  std::vector<LoadError> Load(const std::string& name, const ContentFolder& folders) const {
    std::string scene = GetParam().scene;
    scene.replace(scene.find("NAME"), 4, name);
    folder_.Write("content/S.scene.json", scene);
    return SceneFile::LoadScene(folders, "S").Errors();
  }
  std::vector<LoadError> Load(const std::string& name) const { return Load(name, ContentFolder(Content())); }
  /// The game's folder, then the kit's.
  ContentFolder Layered() const { return ContentFolder(std::vector<fs::path>{Content(), folder_ / "kit"}); }
  /// The messages of every error, one a line.
  static std::string Messages(const std::vector<LoadError>& errors) {
    std::string text;
    for (const LoadError& error : errors) text += error.ToString() + "\n";
    return text;
  }
  /// The one error at the pointer that names the file.
  std::string ErrorAtThePointer(const std::string& name) const {
    std::vector<LoadError> errors = Load(name);
    std::string found;
    for (const LoadError& error : errors) {
      if (error.pointer == GetParam().pointer) found += error.message;
    }
    EXPECT_FALSE(found.empty()) << name << ": no error at " << GetParam().pointer;
    return found;
  }
  /// Makes the file a link to `target`.
  void LinkTo(const fs::path& target) const {
    fs::path link = Content() / GetParam().file;
    fs::create_directories(link.parent_path());
    fs::remove(link);
    fs::create_symlink(target, link);
  }

  TestFolder folder_{"confinement"};
  LogCapture log_;
};

TEST_P(ConfinementTest, PathsThatLeaveTheFolderAreRefusedAtTheirPointer) {
  const std::string name = GetParam().written;
  for (const std::string& escape : {"../outside/" + name, "/etc/" + name, name + "/../../../etc/passwd"}) {
    EXPECT_NE(ErrorAtThePointer(escape).find("is not valid"), std::string::npos) << escape;
  }
}

TEST_P(ConfinementTest, ALinkOutOfTheFolderIsRefusedAlikeWhetherItsTargetExistsOrNot) {
  folder_.Write("outside/secret", "a file outside the content folder");
  LinkTo(folder_ / "outside" / "secret");
  const std::string toExisting = ErrorAtThePointer(GetParam().written);
  LinkTo(folder_ / "outside" / "missing");
  const std::string toMissing = ErrorAtThePointer(GetParam().written);
  LinkTo("../../outside/secret");
  const std::string relative = ErrorAtThePointer(GetParam().written);
  EXPECT_NE(toExisting.find("lies outside the content folder"), std::string::npos) << toExisting;
  EXPECT_EQ(toExisting, toMissing);
  EXPECT_EQ(toExisting, relative);
}

TEST_P(ConfinementTest, ALinkThatStaysInsideIsFollowed) {
  folder_.Write("content/elsewhere/real", "");
  LinkTo("../elsewhere/../elsewhere/real");
  // The empty file may not be usable as what it stands for, but it was found and read.
  for (const LoadError& error : Load(GetParam().written)) {
    EXPECT_EQ(error.message.find("outside"), std::string::npos) << error.ToString();
    EXPECT_EQ(error.message.find("does not exist"), std::string::npos) << error.ToString();
  }
}

TEST_P(ConfinementTest, ALaterFolderSuppliesWhatTheFirstLacks) {
  folder_.Write(fs::path("kit") / GetParam().file, "");
  const std::string errors = Messages(Load(GetParam().written, Layered()));
  EXPECT_EQ(errors.find("does not exist"), std::string::npos) << errors;
  EXPECT_EQ(errors.find("outside"), std::string::npos) << errors;
  // Alone, the game's folder lacks it.
  EXPECT_NE(Messages(Load(GetParam().written)).find("does not exist"), std::string::npos);
}

TEST_P(ConfinementTest, ALinkOutOfTheFirstFolderIsRefusedThoughALaterOneHasTheFile) {
  folder_.Write(fs::path("kit") / GetParam().file, "");
  folder_.Write("outside/secret", "a file outside the content folder");
  LinkTo(folder_ / "outside" / "secret");
  EXPECT_NE(Messages(Load(GetParam().written, Layered())).find("lies outside the content folder"), std::string::npos);
}

TEST_P(ConfinementTest, AFileOfNoFolderNamesEveryFolderSearched) {
  fs::create_directories(folder_ / "kit");
  const std::string errors = Messages(Load(GetParam().written, Layered()));
  EXPECT_NE(errors.find("does not exist in the content folders \"" + Content().string() + "\", \"" +
                        (folder_ / "kit").string() + "\""),
            std::string::npos)
      << errors;
}

INSTANTIATE_TEST_SUITE_P(EveryNamedFile, ConfinementTest, ::testing::ValuesIn(kNamedFiles),
                         CaseName());

}  // namespace
}  // namespace Waystrike::Testing

namespace Waystrike::Testing {
namespace {

// A report names the file where it was found: a template of the kit's folder placed by the
// game's level has its errors under the kit's path.
TEST(LayeredContentTest, ErrorsNameTheFolderTheirFileCameFrom) {
  TestFolder folder("layered");
  folder.Write("game/S.scene.json", R"({ "objects": [ { "id": "a", "template": "templates/crate" } ] })");
  folder.Write("kit/templates/crate.template.json", R"({ "id": "crate", "components": [ { "type": "Nothing" } ] })");
  const SceneFile scene = SceneFile::LoadScene(ContentFolder(std::vector<fs::path>{folder / "game", folder / "kit"}), "S");
  ASSERT_EQ(scene.Errors().size(), 1u) << scene.ErrorText();
  EXPECT_EQ(scene.Errors()[0].file, (folder / "kit/templates/crate.template.json").string());
}

TEST(LayeredContentTest, TheFirstFoldersFileWins) {
  TestFolder folder("layered");
  folder.Write("game/templates/crate.template.json", R"({ "id": "crate" })");
  folder.Write("kit/templates/crate.template.json", R"({ "id": "crate", "components": [ { "type": "Nothing" } ] })");
  const ContentFolder content(std::vector<fs::path>{folder / "game", folder / "kit"});
  std::string error;
  EXPECT_EQ(content.TemplatePath("templates/crate", error), folder / "game/templates/crate.template.json");
  EXPECT_EQ(content.TemplateName(folder / "kit/templates/crate.template.json"), "templates/crate");
}

}  // namespace
}  // namespace Waystrike::Testing
