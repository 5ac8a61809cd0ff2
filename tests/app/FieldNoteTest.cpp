// Field notes: what a field does, its unit and range, written once where the field is
// registered and read by the schema (and the overlay) through one line.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/SchemaCommand.hpp"
#include "engine/registry/Registry.hpp"
#include "tests/support/CaseName.hpp"

namespace Waystrike::Testing {
namespace {

using namespace Waystrike::Engine;

// Checks a field's note at three points: the line made from its text, unit and bounds, the JSON
// schema built from the registered types, and the registry's own entry for a derived type. The
// line cases are a table run through one parameterised test; the others look up real component and
// record types by name, so renaming a type or field there breaks them.
struct LineCase {
  const char* name;
  FieldNote note;
  const char* line;
};

// GoogleTest finds this by argument type and shows the case's name instead of the struct's raw
// bytes.
void PrintTo(const LineCase& c, std::ostream* out) { *out << c.name; }

class NoteLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(NoteLineTest, PutsTheUnitAndTheRangeInBracketsAfterTheText) {
  EXPECT_EQ(NoteLine(GetParam().note), GetParam().line);
}

// A bound left as {} is unset, which is not the same as 0: {"Share", "", {}, 1} gives "at most 1",
// while {"Chance", "", 0, 0.5} gives "0 to 0.5".
INSTANTIATE_TEST_SUITE_P(
    Notes, NoteLineTest,
    ::testing::Values(LineCase{"Nothing", {}, ""}, LineCase{"TextAlone", {"Shown from the start"}, "Shown from the start"},
                      LineCase{"UnitAndLowerBound", {"Least time between shots", "seconds", 0},
                               "Least time between shots (seconds, at least 0)"},
                      LineCase{"BothBoundsWithoutAUnit", {"Chance", "", 0, 0.5}, "Chance (0 to 0.5)"},
                      LineCase{"UpperBoundAlone", {"Share", "", {}, 1}, "Share (at most 1)"},
                      LineCase{"UnitWithoutText", {"", "scene units"}, "scene units"}),
    CaseName());

TEST(FieldNoteSchema, TheSchemaDescribesANotedFieldAndBoundsItsNumbers) {
  const App::Json schema = App::LevelSchema();
  const App::Json& weapon = schema["$defs"]["component.WSKWeapon"]["properties"];
  EXPECT_EQ(weapon["fireRate"]["description"], "Least time between two shots (seconds, at least 0)");
  EXPECT_EQ(weapon["fireRate"]["minimum"], 0);
  EXPECT_EQ(weapon["shotSpread"]["maximum"], 0.3);
  EXPECT_FALSE(weapon["weaponName"].contains("description")) << "an unnoted field says nothing";
  const App::Json& enemy = schema["$defs"]["component.WSKEnemy"]["properties"];
  // In JSON Schema "minimum" limits numbers and ignores arrays, so the bound has to stand under
  // "items".
  EXPECT_EQ(enemy["attackDelayRange"]["items"]["minimum"], 0) << "a vector's bounds hold for each number";
  EXPECT_EQ(schema["$defs"]["record.DamageArea"]["properties"]["damageMultiplier"]["minimum"], 0)
      << "records carry notes too";
}

TEST(FieldNoteSchema, ADerivedTypeKeepsTheNotesOfItsBase) {
  const TypeInfo* enemy = Registry::Find("WSKEnemy");
  ASSERT_NE(enemy, nullptr);
  const FieldInfo* chance = enemy->FindField("dropChance");
  // Stops the test here, since the next line reads through the pointer.
  ASSERT_NE(chance, nullptr);
  EXPECT_EQ(chance->note.maximum, 1.0);
}

}  // namespace
}  // namespace Waystrike::Testing
