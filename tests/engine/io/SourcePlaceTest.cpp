// Where a report's pointer lies in the file: line and column of the value, and the object
// entry that holds it.
#include <gtest/gtest.h>

#include "engine/io/SourcePlace.hpp"

namespace Waystrike::Testing {
namespace {

using Engine::ObjectPointer;
using Engine::PlaceOf;

// The text sets traps for a scanner: escaped quotes, a comma and brackets inside a string, a key
// that holds a slash, and a letter outside ASCII. That letter counts as one column, so the "Rect"
// entry opens at column 30; counted in UTF-8 bytes it would be 31.
constexpr std::string_view kText = R"({
  "scene": "Small",
  "objects": [
    { "id": "a", "name": "A \"quoted\", [odd]", "components": [ { "type": "Collider", "size": [1, 2, 3] } ] },
    { "id": "b", "a/b": true, "children": [
      { "id": "c", "components": [ {"type": "Renderer",
        "model": "ü.gltf" }, { "type": "Rect" } ] } ] }
  ]
})";

// In a pointer "~1" stands for a slash within a key, so "a~1b" finds "a/b". A missing index such
// as /objects/7/id gives the place of the list, 3:14.
TEST(SourcePlace, FindsTheValueOfEachPointer) {
  struct Case {
    std::string_view pointer;
    int line, column;
  } cases[] = {
      {"", 1, 1},
      {"/scene", 2, 12},
      {"/objects/0", 4, 5},
      {"/objects/0/components/0/size/2", 4, 102},
      {"/objects/1/a~1b", 5, 25},
      {"/objects/1/children/0/components/0/model", 7, 18},
      {"/objects/1/children/0/components/1", 7, 30},
      // Steps that are not there stop at the value that holds them.
      {"/objects/0/components/0/center", 4, 65},
      {"/objects/7/id", 3, 14},
  };
  for (const Case& each : cases) {
    const Engine::TextPlace place = PlaceOf(kText, each.pointer);
    EXPECT_EQ(place.line, each.line) << each.pointer;
    EXPECT_EQ(place.column, each.column) << each.pointer;
  }
}

TEST(SourcePlace, ReadsTheTextOfAStringValueOnly) {
  // The escapes are decoded, so the result holds plain quotes.
  EXPECT_EQ(Engine::TextAt(kText, "/objects/0/name"), "A \"quoted\", [odd]");
  EXPECT_EQ(Engine::TextAt(kText, "/objects/1/children/0/id"), "c");
  EXPECT_EQ(Engine::TextAt(kText, "/objects/1/name"), std::nullopt) << "not there";
  EXPECT_EQ(Engine::TextAt(kText, "/objects/1/a~1b"), std::nullopt) << "not a string";
  EXPECT_EQ(Engine::TextAt(kText, "/objects"), std::nullopt);
}

TEST(SourcePlace, NamesTheObjectEntryThatHoldsAPointer) {
  EXPECT_EQ(ObjectPointer("/objects/12/components/1/type"), "/objects/12");
  // The innermost "children" entry wins, and everything from "components" on is dropped, including
  // the numbered entry of a list inside a component.
  EXPECT_EQ(ObjectPointer("/objects/3/children/0/children/2/components/0/enemies/1/enemy"),
            "/objects/3/children/0/children/2");
  EXPECT_EQ(ObjectPointer("/components/0/speed"), "") << "a template file's root object";
  EXPECT_EQ(ObjectPointer("/objects/2"), "/objects/2");
}

}  // namespace
}  // namespace Waystrike::Testing
