// The map a level maker reads at a glance: a legend, a scale and north, each waypoint's view,
// arrowheads on the route and the crossroads' arrows, and names that never overlap or leave
// the picture.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "app/MapCommand.hpp"
#include "app/MapPicture.hpp"
#include "engine/io/SceneFile.hpp"
#include "tests/app/CommandTestSupport.hpp"
#include "tests/support/TestFolder.hpp"

namespace Waystrike::Testing {
namespace {

using namespace Engine;

// One name read back out of the SVG. ExpectApart takes x as the left edge of the text and y as its
// bottom, so the space a name covers goes up from y, not down.
struct Label {
  float x, y;
  std::string text;
};

/// The names drawn in the map (white 11-pixel text), in the order drawn.
std::vector<Label> Labels(const std::string& svg) {
  // The pattern spells out the whole opening tag, attribute order included, so text in another
  // colour or size is passed over. If the map writes this tag differently, the list comes back
  // empty instead of failing here.
  static const std::regex text(R"re(<text x="([-0-9.]+)" y="([-0-9.]+)" fill="white" font-size="11" font-family="sans-serif">([^<]*)</text>)re");
  std::vector<Label> labels;
  for (std::sregex_iterator it(svg.begin(), svg.end(), text), end; it != end; ++it) {
    labels.push_back({std::stof((*it)[1]), std::stof((*it)[2]), (*it)[3]});
  }
  return labels;
}

// Text widths are estimated at 0.62 of the font size per character: at size 11, the 8 characters
// of "Crowded0" take about 54.6 pixels. Each name is checked against the picture's edges and
// against the names after it, which covers each pair once.
void ExpectApart(const std::vector<Label>& labels, float width, float height) {
  const float charWidth = 0.62f * App::LabelPlacer::kFontSize;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const Label& a = labels[i];
    const float aRight = a.x + charWidth * static_cast<float>(a.text.size());
    EXPECT_GE(a.x, 0) << a.text;
    EXPECT_LE(aRight, width + 1) << a.text;
    EXPECT_LE(a.y, height) << a.text;
    for (std::size_t j = i + 1; j < labels.size(); ++j) {
      const Label& b = labels[j];
      const float bRight = b.x + charWidth * static_cast<float>(b.text.size());
      // Two names are apart when they are clear of each other on at least one axis. Touching
      // counts as apart: bottoms exactly one font size from each other pass, however much the
      // names overlap sideways.
      const bool apart = aRight <= b.x || bRight <= a.x || a.y <= b.y - App::LabelPlacer::kFontSize ||
                         b.y <= a.y - App::LabelPlacer::kFontSize;
      EXPECT_TRUE(apart) << "\"" << a.text << "\" and \"" << b.text << "\"";
    }
  }
}

TEST(MapPicture, NamesCrowdedAtOnePlaceStayApartAndInsideThePicture) {
  World world;
  for (int i = 0; i < 40; ++i) world.CreateObject("Crowded" + std::to_string(i)).SetPosition({0, 0, 0});
  // Gives the scene an extent of 30 units on x and z; the forty objects at the origin span none by
  // themselves.
  world.CreateObject("FarAway").SetPosition({30, 0, 30});
  const std::string svg = App::DrawMap(world);
  std::smatch size;
  // The search stops at the first width and height pair in the text, which has to be the picture's
  // own. It is an ASSERT because the sizes are converted to numbers below.
  ASSERT_TRUE(std::regex_search(svg, size, std::regex(R"re(width="([0-9]+)" height="([0-9]+)")re")));
  const std::vector<Label> labels = Labels(svg);
  std::vector<Label> names;
  // Only object names are kept, since the map draws other labels in the same style.
  for (const Label& label : labels) {
    if (label.text.starts_with("Crowded") || label.text == "FarAway") {
      names.push_back(label);
    }
  }
  EXPECT_EQ(names.size(), 41u) << "every name is drawn, in the picture or in the list below it";
  ExpectApart(names, std::stof(size[1]), std::stof(size[2]));
}

TEST(MapCommand, TheDemoMapHasALegendAScaleNorthViewsAndBranchArrows) {
  TestFolder folder("map");
  CommandResult drawn = RunWaystrike("map Level1 -o " + (folder / "map.svg").string());
  ASSERT_EQ(drawn.exitCode, 0) << drawn.output;
  const std::string svg = folder.Read("map.svg");
  // The closing tag ties each part to the end of a label. The scale is matched by its unit alone,
  // so its number may change with the level.
  for (const char* part : {">a waypoint's view: where it looks, its field of view and free look</text>",
                           ">a crossroads: its branches, and where their arrows stand</text>", " m</text>",
                           ">N (+z)</text>"}) {
    EXPECT_NE(svg.find(part), std::string::npos) << part;
  }
  // Eleven waypoints, a view wedge each; the crossroads' two branches, each with its arrow.
  std::ptrdiff_t wedges = 0, branchHeads = 0;
  for (std::size_t at = svg.find("fill-opacity=\"0.18\""); at != std::string::npos; at = svg.find("fill-opacity=\"0.18\"", at + 1)) ++wedges;
  // The closing slash and line break narrow the match to elements where this fill is the last
  // attribute, so other uses of the same orange are not counted.
  for (std::size_t at = svg.find("fill=\"rgb(255,150,40)\"/>\n"); at != std::string::npos;
       at = svg.find("fill=\"rgb(255,150,40)\"/>\n", at + 1)) {
    ++branchHeads;
  }
  EXPECT_EQ(wedges, 11);
  EXPECT_EQ(branchHeads, 4) << "two branches, each with its head and its arrow";
}

}  // namespace
}  // namespace Waystrike::Testing
