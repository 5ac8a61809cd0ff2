// The layers hold by check: the source tree against the table in docs/architecture.md, and the
// check itself on small planted trees.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "tests/structure/LayerCheck.hpp"
#include "tests/support/CaseName.hpp"
#include "tests/support/TestFolder.hpp"

namespace Waystrike::Testing {
namespace {

// Puts each entry on an indented line of its own. It serves failure messages and also comparisons,
// where both sides are joined the same way so that a mismatch prints readably.
std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += "\n  " + line;
  return text;
}

// If the notes cannot be opened, the text is empty and so is the table, which then carries the
// problem of the missing heading; the first test below fails on it.
LayerTable ReadArchitectureNotes() {
  std::ifstream in(std::filesystem::path(WAYSTRIKE_SOURCE_DIR) / "docs/architecture.md");
  return ReadLayerTable(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

// Checks the table by itself, before any source file counts: every row readable, no cycle, and no
// engine node pointing outside the engine.
TEST(LayerTest, TheTableOfTheArchitectureNotesReadsWholeWithTheEngineBelowAndNoCycle) {
  const LayerTable table = ReadArchitectureNotes();
  EXPECT_FALSE(table.mayInclude.empty());
  EXPECT_TRUE(table.problems.empty()) << "docs/architecture.md, Layers:" << Lines(table.problems);
  const std::string cycle = FindCycle(table);
  EXPECT_TRUE(cycle.empty()) << "docs/architecture.md, Layers: a cycle of allowed arrows: " << cycle;
  EXPECT_TRUE(EngineArrowsOut(table).empty())
      << "docs/architecture.md, Layers: the engine may include no game or app node:" << Lines(EngineArrowsOut(table));
}

// With a table that read as empty, every source file would be reported as belonging to no node, so
// this cannot pass by accident.
TEST(LayerTest, EveryIncludeOfTheSourceTreeIsAnArrowTheTableAllows) {
  const std::vector<std::string> problems = CheckLayers(WAYSTRIKE_SOURCE_DIR, ReadArchitectureNotes());
  EXPECT_TRUE(problems.empty()) << "against the layer table of docs/architecture.md:" << Lines(problems);
}

// A small tree: the scene below the rest of io but above its settings, the game above io.
constexpr std::string_view kTable = R"(
| From | May include |
|---|---|
| `engine/base` | — |
| `engine/io/Settings.hpp` | `engine/base` |
| `engine/scene` | `engine/io/Settings.hpp` |
| `engine/io` | `engine/scene` |
| `core` | `engine/io` |
)";

// A source tree given as path and content, with the exact fault line it should produce.
struct PlantedTree {
  const char* name;
  std::map<std::string, std::string> files;
  const char* expected;  // the one fault reported, or "" for none
};

// GoogleTest finds this by argument lookup and prints the row's name in place of its raw bytes.
void PrintTo(const PlantedTree& tree, std::ostream* out) { *out << tree.name; }

class PlantedTreeTest : public ::testing::TestWithParam<PlantedTree> {};

TEST_P(PlantedTreeTest, ReportsItsOneFaultOrNone) {
  const PlantedTree& tree = GetParam();
  const TestFolder root("layers");
  for (const auto& [file, text] : tree.files) root.Write(file, text);
  const LayerTable table = ReadLayerTable(kTable);
  // Stops here if kTable itself is faulty, so that a failure below always concerns the planted
  // files.
  ASSERT_TRUE(table.problems.empty()) << Lines(table.problems);

  const std::vector<std::string> problems = CheckLayers(root.Path(), table);
  if (*tree.expected == '\0') {
    EXPECT_TRUE(problems.empty()) << Lines(problems);
  } else {
    // Asserted before indexing, so an empty list fails the test instead of being read out of
    // bounds.
    ASSERT_EQ(problems.size(), 1u) << Lines(problems);
    EXPECT_EQ(problems[0], tree.expected);
  }
}

// Content without any include, for files that only need to exist. It stands before kTrees because
// that array copies it while being initialised.
const std::string kGame = "// the game\n";

// An included header must be planted too, even if empty: one that does not exist is taken for a
// header that is not ours and would pass without a fault. In the second row, core may include
// Log.hpp because it reaches engine/io, then engine/scene, then the settings header, then
// engine/base.
const PlantedTree kTrees[] = {
    {"AWrongWayIncludeIsNamedWithItsFileAndLine",
     {{"core/Game.hpp", kGame}, {"engine/scene/World.hpp", "#pragma once\n\n#include \"core/Game.hpp\"\n"}},
     "engine/scene/World.hpp:3: includes \"core/Game.hpp\": engine/scene may not include core"},
    {"ANodeReachesWhatTheNodesOfItsRowReach",
     {{"engine/base/Log.hpp", ""},
      {"core/Game.hpp", kGame},
      {"core/Game.cpp", "#include \"core/Game.hpp\"\n#include \"engine/base/Log.hpp\"\n#include <vector>\n"}},
     ""},
    {"ASingleHeaderNodeAndItsSourceSitBelowTheRestOfTheirFolder",
     {{"engine/base/Log.hpp", ""},
      {"engine/io/Settings.hpp", ""},
      {"engine/io/Settings.cpp", "#include \"engine/io/Settings.hpp\"\n#include \"engine/base/Log.hpp\"\n"},
      {"engine/scene/World.cpp", "#include \"engine/io/Settings.hpp\"\n"}},
     ""},
    {"TheRestOfThatFolderStaysAbove",
     {{"engine/io/Loader.hpp", ""}, {"engine/scene/World.cpp", "#include \"engine/io/Loader.hpp\"\n"}},
     "engine/scene/World.cpp:1: includes \"engine/io/Loader.hpp\": engine/scene may not include engine/io"},
    {"AnIncludeBesideTheFileIsFoundThere",
     {{"engine/io/Loader.hpp", ""}, {"engine/scene/World.cpp", "#include \"../io/Loader.hpp\"\n"}},
     "engine/scene/World.cpp:1: includes \"../io/Loader.hpp\": engine/scene may not include engine/io"},
    {"ASourceFileOfAFolderWithoutARowIsReported",
     {{"ai/Brain.cpp", kGame}},
     "ai/Brain.cpp: belongs to no node of the layer table; give its folder a row"},
    {"TestsAndBenchmarksAreOutsideTheLayers",
     {{"core/Game.hpp", kGame}, {"tests/GameTest.cpp", "#include \"core/Game.hpp\"\n"}, {"bench/game_bench.cpp", ""}},
     ""},
    {"AnIncludeOfATestHeaderIsReported",
     {{"tests/support/Probe.hpp", ""}, {"core/Game.cpp", "#include \"tests/support/Probe.hpp\"\n"}},
     "core/Game.cpp:1: includes \"tests/support/Probe.hpp\", which belongs to no node of the layer table"},
};

INSTANTIATE_TEST_SUITE_P(Trees, PlantedTreeTest, ::testing::ValuesIn(kTrees), CaseName());

// The node `d` hangs off the cycle without being part of it and must not turn up in the result.
TEST(LayerTest, ACycleOfAllowedArrowsIsFound) {
  const std::string rows = R"(
| From | May include |
|---|---|
| `a` | `b` |
| `b` | `c` |
| `c` | `a`, `d` |
| `d` | — |
)";
  // The walk starts at `a`, first in map order, and goes on to `b` and `c`. The first target of
  // `c` is `a`, still on the path, so the cycle is written from there and `d` is never visited.
  EXPECT_EQ(FindCycle(ReadLayerTable(rows)), "a → b → c → a");
  EXPECT_EQ(FindCycle(ReadLayerTable("| From | May include |\n|---|---|\n| `a` | `b` |\n| `b` | — |\n")), "");
}

// The first table has other headings and must be passed over; if it were read, its Fire1 row would
// be a problem as well.
TEST(LayerTest, ATableWithAnUnlistedNodeAnUnreadableRowOrAnEngineArrowOutIsFaulted) {
  const LayerTable table = ReadLayerTable(R"(
| Name | Controls |
|---|---|
| Fire1 | left mouse |

| From | May include |
|---|---|
| `engine/scene` | `core` |
| `core` | `engine/ui` |
| no node here | — |
)");
  EXPECT_EQ(Lines(table.problems),
            Lines({"line 10: a layer row is one node in backticks, then the nodes it may include",
                   "`engine/ui` (in the row of `core`) has no row of its own"}));
  // The arrow from `core` to `engine/ui` points into the engine and is therefore not listed, even
  // though its target has no row.
  EXPECT_EQ(Lines(EngineArrowsOut(table)), Lines({"engine/scene → core"}));
}

}  // namespace
}  // namespace Waystrike::Testing
