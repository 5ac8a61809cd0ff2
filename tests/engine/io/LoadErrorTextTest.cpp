// The printed load error: the file's line and column and the object's id and name beside the
// pointer, read from the file only when the error is printed, whatever the file holds by then.
#include <gtest/gtest.h>

#include "engine/files/FileBytes.hpp"
#include "engine/io/SceneFile.hpp"
#include "engine/io/SourcePlace.hpp"
#include "tests/support/CaseName.hpp"
#include "tests/support/TestFolder.hpp"

namespace Waystrike::Testing {
namespace {

using Engine::ContentFolder;
using Engine::LoadError;
using Engine::SceneFile;

// One state of the file and one pointer, with the exact text expected for them. The expected text
// starts right after the path, so it opens with ":line:column" when a place was found and with "
// at " or ": " when none was.
struct TextCase {
  const char* name;
  const char* text;     // the file's text when the error is printed; null for no file at all
  const char* pointer;  // of the error
  const char* printed;  // what follows the file's path
  bool oversized = false;
};

// Lines and columns count from 1 in this text, so an edit here shifts the numbers expected below.
// In its second line the value "Nothing" opens at column 63, which gives :2:63.
constexpr const char* kLevel = R"({ "scene": "S", "objects": [
  { "id": "crate", "name": "Crate", "components": [ { "type": "Nothing" } ] },
  { "name": "Lamp", "children": [ { "id": "bulb", "components": [ { "type": "Light", "range": "far" } ] } ] },
  { "components": [ { "type": "Collider" } ] },
  { "id": "odd", "name": "\u001b[31mRed", "components": [] }
] })";

// Besides the empty pointer, which prints neither place nor object, there are pointers that lead
// to a value, pointers whose last steps are missing and so stop at the nearest value that holds
// them, and files that yield no place, where pointer and message are still printed. In
// {"objects":[}]} the list opens at column 12, so index 18446744073709551615, the largest 64-bit
// unsigned number, ends at :1:12.
const TextCase kCases[] = {
    {"IdAndName", kLevel, "/objects/0/components/0/type",
     R"(:2:63 at /objects/0/components/0/type (object "crate", named "Crate"): what)"},
    {"NameOnly", kLevel, "/objects/1/name", R"(:3:13 at /objects/1/name (object named "Lamp"): what)"},
    {"TheInnermostObject", kLevel, "/objects/1/children/0/components/0/range",
     R"(:3:95 at /objects/1/children/0/components/0/range (object "bulb"): what)"},
    {"NoIdNoName", kLevel, "/objects/2/components/0", ":4:21 at /objects/2/components/0: what"},
    {"AFieldThatIsNotThereIsAtItsComponent", kLevel, "/objects/2/components/0/size",
     ":4:21 at /objects/2/components/0/size: what"},
    {"ANameMadePrintable", kLevel, "/objects/3",
     R"(:5:3 at /objects/3 (object "odd", named "\x1b[31mRed"): what)"},
    {"TheWholeFile", kLevel, "", ": what"},
    {"AFileGoneSinceTheLoad", nullptr, "/objects/0", " at /objects/0: what"},
    {"AFileGrownPastTheLimit", kLevel, "/objects/0", " at /objects/0: what", true},
    {"TextThatChangedIntoNonsense", "[}}]]{\"objects\":[,,,]", "/objects/99999999/components/0",
     ":1:1 at /objects/99999999/components/0: what"},
    {"AListThatStopsShortOfItsEntry", R"({"objects":[}]})", "/objects/18446744073709551615/components/0",
     ":1:12 at /objects/18446744073709551615/components/0: what"},
    {"AnEmptyFile", "", "/objects/0", " at /objects/0: what"},
};

class LoadErrorText : public ::testing::TestWithParam<TextCase> {};

TEST_P(LoadErrorText, NamesTheLineColumnAndObjectBesideThePointer) {
  const TextCase& each = GetParam();
  TestFolder folder("errortext");
  const std::string file = (folder / "S.scene.json").string();
  if (each.text != nullptr) folder.Write("S.scene.json", each.text);
  // Resizing leaves the opening text as it was, so the missing place in this case comes from the
  // size alone, one byte above the limit.
  if (each.oversized) std::filesystem::resize_file(file, Engine::FileLimits::kDocumentBytes + 1);
  const LoadError error{file, each.pointer, "what"};
  EXPECT_EQ(error.ToString(), file + each.printed);
  Engine::SourcePlaces places;
  EXPECT_EQ(error.ToString(places), file + each.printed) << "the same with the files kept";
}

INSTANTIATE_TEST_SUITE_P(EveryPlace, LoadErrorText, ::testing::ValuesIn(kCases), CaseName());

// The error text can hold more than this one error, so the test searches inside it. The searched
// string ends before the reason, whose wording may change freely.
TEST(LoadErrorText, TheLoaderReportsThePlaceOfEachError) {
  TestFolder folder("errortext");
  folder.Write("content/S.scene.json", kLevel);
  const SceneFile scene = SceneFile::LoadScene(ContentFolder(folder / "content"), "S");
  const std::string file = (folder / "content" / "S.scene.json").string();
  EXPECT_NE(scene.ErrorText().find(file + R"(:2:63 at /objects/0/components/0/type (object "crate", named "Crate"): )"),
            std::string::npos)
      << scene.ErrorText();
}

}  // namespace
}  // namespace Waystrike::Testing
