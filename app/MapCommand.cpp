// Drawing level maps.
#include "app/MapCommand.hpp"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <memory>

#include "app/CommandOptions.hpp"
#include "app/CommandOutput.hpp"
#include "app/GameCommand.hpp"
#include "app/MapPicture.hpp"
#include "app/MapRoute.hpp"
#include "app/SceneNames.hpp"
#include "app/StateDump.hpp"
#include "engine/io/SceneFile.hpp"
#include "engine/scene/Marks.hpp"
#include "engine/ui/Canvas.hpp"

namespace Waystrike::App {

using namespace Engine;

namespace {

// Seven rows of 14 pixels, the first 14 below the band's top, put the last symbol at 98 and its
// text baseline at 102, so another legend row needs a taller band.
constexpr float kLegendHeight = 112;  // pixels below the map (and below labels that found no room)
// The scale bar starts at x = 400 and the north arrow stands at x = 560, so DrawMap widens any
// narrower picture to this.
constexpr float kLegendWidth = 600;

struct LegendEntry {
  // Legend inserts this markup unescaped, unlike `meaning`, so it has to be well-formed SVG by
  // itself.
  std::string symbol;  // drawn with its left middle at (0, 0)
  std::string_view meaning;
};

// The route's green is written out again in WaysOn, so the two must change together; the branch
// and view colours are shared constants.
const LegendEntry kLegend[] = {
    {"<circle cx=\"8\" cy=\"0\" r=\"3\" fill=\"white\"/>", "an object, with its path"},
    {"<line x1=\"0\" y1=\"0\" x2=\"16\" y2=\"0\" stroke=\"rgb(0,255,0)\" stroke-width=\"2\"/>"
     "<polygon points=\"20,0 12,-4 12,4\" fill=\"rgb(0,255,0)\"/>",
     "the route: a waypoint's way on"},
    {fmt::format("<polygon points=\"20,0 12,-4 12,4\" fill=\"{}\"/><polygon points=\"8,0 0,-4 0,4\" fill=\"{}\"/>",
                 kBranchColour, kBranchColour),
     "a crossroads: its branches, and where their arrows stand"},
    {fmt::format("<path d=\"M 0 0 L 18 -7 A 19 19 0 0 1 18 7 Z\" fill=\"{}\" fill-opacity=\"0.35\"/>", kViewColour),
     "a waypoint's view: where it looks, its field of view and free look"},
    {"<line x1=\"0\" y1=\"0\" x2=\"20\" y2=\"0\" stroke=\"rgb(255,0,0)\" stroke-width=\"2\"/>",
     "a waypoint's enemies"},
    {"<line x1=\"0\" y1=\"0\" x2=\"20\" y2=\"0\" stroke=\"rgb(0,0,255)\" stroke-width=\"2\"/>",
     "a waypoint's pickups"},
    {"<line x1=\"0\" y1=\"0\" x2=\"20\" y2=\"0\" stroke=\"rgb(255,0,255)\" stroke-width=\"2\"/>",
     "a waypoint's cover; other colours: components' own marks"},
};

/// A round length of at most 160 pixels for the scale bar, in metres.
float ScaleLength(const Projection& at) {
  // The steps rise, so the last one that fits wins: at 10 pixels per metre, 10 m takes 100 pixels
  // and fits, 20 m takes 200 and does not, and the bar reads 10 m.
  float metres = 1;
  for (float step : {2.f, 5.f, 10.f, 20.f, 50.f, 100.f, 200.f, 500.f, 1000.f}) {
    if (at.Length(step) <= 160) metres = step;
  }
  return metres;
}

/// The legend, the scale bar and the north arrow, in a band from `top` down.
std::string Legend(float top, const Projection& at) {
  // The projection must already be fitted, because the scale bar's length comes from it.
  std::string svg = fmt::format("<rect x=\"0\" y=\"{:.1f}\" width=\"100%\" height=\"{:.0f}\" fill=\"rgb(22,22,28)\"/>\n",
                                top, kLegendHeight);
  for (std::size_t i = 0; i < std::size(kLegend); ++i) {
    const float y = top + 14 + 14 * static_cast<float>(i);
    svg += fmt::format("<g transform=\"translate(12,{:.1f})\">{}</g>\n", y, kLegend[i].symbol);
    svg += fmt::format(
        "<text x=\"40\" y=\"{:.1f}\" fill=\"white\" font-size=\"11\" font-family=\"sans-serif\">{}</text>\n", y + 4,
        Escape(kLegend[i].meaning));
  }
  const float metres = ScaleLength(at);
  const float bar = at.Length(metres);
  const float x = 400, y = top + 40;
  svg += fmt::format(
      "<path d=\"M {:.1f} {:.1f} v 6 h {:.1f} v -6\" fill=\"none\" stroke=\"white\" stroke-width=\"1.5\"/>\n"
      "<text x=\"{:.1f}\" y=\"{:.1f}\" fill=\"white\" font-size=\"11\" font-family=\"sans-serif\">{} m</text>\n",
      x, y, bar, x, y - 4, metres);
  // The arrow is fixed because the projection puts +z up the page for every level.
  const float nx = 560, ny = top + 70;
  svg += fmt::format(
      "<polygon points=\"{:.1f},{:.1f} {:.1f},{:.1f} {:.1f},{:.1f}\" fill=\"white\"/>\n"
      "<text x=\"{:.1f}\" y=\"{:.1f}\" fill=\"white\" font-size=\"12\" font-family=\"sans-serif\" "
      "text-anchor=\"middle\">N (+z)</text>\n",
      nx, ny - 24, nx - 7, ny, nx + 7, ny, nx, ny + 14);
  return svg;
}

// What `mark.to` holds depends on the shape: the far end of a line, a sphere's radius in x, or a
// box's full side lengths, of which x and z count here. Height is dropped throughout.
std::string DrawMark(const Marks::Mark& mark, const Projection& at) {
  Vector2 from = at(mark.from);
  std::string colour = Rgb(mark.color);
  switch (mark.shape) {
    case Marks::Shape::Line: {
      Vector2 to = at(mark.to);
      return fmt::format(
          "<line x1=\"{:.1f}\" y1=\"{:.1f}\" x2=\"{:.1f}\" y2=\"{:.1f}\" stroke=\"{}\" stroke-width=\"2\"/>\n", from.x,
          from.y, to.x, to.y, colour);
    }
    case Marks::Shape::Sphere:
      // A radius below one pixel is raised to one, so a tiny sphere in a large level still shows.
      return fmt::format("<circle cx=\"{:.1f}\" cy=\"{:.1f}\" r=\"{:.1f}\" fill=\"{}\" fill-opacity=\"0.5\"/>\n",
                         from.x, from.y, std::max(at.Length(mark.to.x), 1.f), colour);
    case Marks::Shape::WireSphere:
      return fmt::format("<circle cx=\"{:.1f}\" cy=\"{:.1f}\" r=\"{:.1f}\" fill=\"none\" stroke=\"{}\"/>\n", from.x,
                         from.y, std::max(at.Length(mark.to.x), 1.f), colour);
    case Marks::Shape::WireBox: {
      // An SVG rectangle starts at its top left corner, which is the smallest x but the largest z,
      // as z runs up the page. A box at x 10, z 20 with sides 4 and 6 starts at x 8, z 23.
      Vector2 corner = at(mark.from + Vector3(-mark.to.x / 2, 0, mark.to.z / 2));
      return fmt::format(
          "<rect x=\"{:.1f}\" y=\"{:.1f}\" width=\"{:.1f}\" height=\"{:.1f}\" fill=\"none\" stroke=\"{}\"/>\n",
          corner.x, corner.y, at.Length(mark.to.x), at.Length(mark.to.z), colour);
    }
    case Marks::Shape::Label:
      return fmt::format("<text x=\"{:.1f}\" y=\"{:.1f}\" fill=\"{}\" font-size=\"12\">{}</text>\n", from.x, from.y,
                         colour, Escape(mark.text));
  }
  return {};
}

struct MapOptions {
  std::string file;
  std::string output;
  ContentFolderList content;
};

// Returns the process's exit code: 1 when the scene is not found, does not load or the picture
// cannot be written, else 0.
int MapFile(const MapOptions& options) {
  const bool byName = IsSceneName(options.file);
  const ContentFolder folder = byName ? ContentFolders(options.content) : ContentFolderFor(options.content, options.file);
  std::string missing;
  // Only a scene name is looked up here, so that an unknown one is reported against FILE; a path
  // goes straight to Load, whose errors are printed below.
  if (byName && !FindScene(folder, options.file, missing)) {
    std::cerr << Game().name << " map: FILE: " << missing << '\n';
    return 1;
  }
  SceneFile scene = byName ? SceneFile::LoadScene(folder, options.file) : SceneFile::Load(folder, options.file);
  // This has to come before Build, so that a scene with errors never reaches the world or the
  // output file.
  if (!scene.Ok()) {
    std::cerr << scene.ErrorText() << '\n';
    return 1;
  }
  World world;
  scene.Build(world, false);
  return WriteOutput(options.output, DrawMap(world), Game().name + " map: -o") ? 0 : 1;
}

/// Interface elements live in screen pixels, not in the level: the map leaves them out.
bool InInterface(const Object& object) {
  // The walk starts at the object itself, so the canvas's own object is left out along with
  // everything beneath it.
  for (const Object* node = &object; node != nullptr; node = node->Parent()) {
    if (node->GetComponent<Canvas>() != nullptr) return true;
  }
  return false;
}

}  // namespace

// Works in two passes, since no position can become pixels before the bounds of everything are
// known: first gather marks and extend the projection, then fit it and draw. SVG paints later
// elements over earlier ones, so the order of appending is the stacking order: marks, route, then
// dots and names.
std::string DrawMap(const World& world) {
  ScenePaths paths(world);
  Marks marks;
  Projection at;
  for (const auto& [object, path] : paths.Objects()) {
    // The same test guards the drawing loop below. Were it missing here, pixel coordinates of
    // interface elements would stretch the bounds and shrink the level.
    if (InInterface(*object)) continue;
    at.Include(object->Position());
    for (const Component* component : object->Components()) component->OnDrawMarks(marks);
  }
  for (const Marks::Mark& mark : marks.All()) {
    bool sized = mark.shape == Marks::Shape::Sphere || mark.shape == Marks::Shape::WireSphere;
    // Include takes a single radius, so a box counts as a square of its longer side: sides 4 and
    // 10 reserve 5 metres each way. That may leave spare room but cuts nothing off.
    at.Include(mark.from, sized                                 ? mark.to.x
                          : mark.shape == Marks::Shape::WireBox ? std::max(mark.to.x, mark.to.z) / 2
                                                                : 0);
    if (mark.shape == Marks::Shape::Line) at.Include(mark.to);
  }
  // Nothing may be included after this, as the scale and the picture's size are fixed from here
  // on.
  at.Fit();
  const Vector2 picture = at.Size();
  std::string drawn;
  for (const Marks::Mark& mark : marks.All()) drawn += DrawMark(mark, at);
  drawn += DrawRoute(world, at);
  // Names go on last, each where no other name is and inside the picture.
  LabelPlacer labels({std::max(picture.x, kLegendWidth), picture.y});
  // Names are placed in the order of the paths, and earlier ones take the nearest spots. The
  // placer was given the widened picture, so in a narrow level names may use the empty space on
  // the right.
  for (const auto& [object, path] : paths.Objects()) {
    if (InInterface(*object)) continue;
    Vector2 point = at(object->Position());
    drawn += fmt::format("<circle cx=\"{:.1f}\" cy=\"{:.1f}\" r=\"3\" fill=\"white\"/>\n", point.x, point.y);
    drawn += labels.Place(point, path);
  }
  // Read only after the last label is placed, because each one that found no room pushes the
  // legend further down.
  const float legendTop = picture.y + labels.Overflow();
  const Vector2 size{std::max(picture.x, kLegendWidth), legendTop + kLegendHeight};
  return fmt::format(
             "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{:.0f}\" height=\"{:.0f}\" viewBox=\"0 0 {:.0f} "
             "{:.0f}\">\n<rect width=\"100%\" height=\"100%\" fill=\"rgb(32,32,40)\"/>\n",
             size.x, size.y, size.x, size.y) +
         drawn + Legend(legendTop, at) + "</svg>\n";
}

void AddMapCommand(CLI::App& parent, int& exitCode) {
  // Parsing happens after this function has returned, and the options write into these fields. The
  // callback's copy of the pointer keeps them alive until then; `exitCode` is held by reference
  // and must outlive the parse too.
  auto options = std::make_shared<MapOptions>();
  CLI::App* map =
      parent.add_subcommand("map", "Draw a level from above as an SVG picture: objects, names and editor marks");
  map->add_option("FILE", options->file, "A scene or template file, or a scene by name: CONTENT/SCENE.scene.json")
      ->required()
      ->check(LevelFileOrScene());
  map->add_option("-o,--output", options->output, "The SVG file to write")->required()->check(WritableFile());
  AddContentOption(*map, options->content, "content for scene names and template files; a scene file's own folder");
  // Runs only when this subcommand was parsed, after the required options have been filled in and
  // checked.
  map->callback([options, &exitCode] { exitCode = MapFile(*options); });
}

}  // namespace Waystrike::App
