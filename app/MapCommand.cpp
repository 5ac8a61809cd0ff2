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
#include "app/StateDump.hpp"
#include "engine/io/SceneFile.hpp"
#include "engine/scene/Marks.hpp"
#include "engine/ui/Canvas.hpp"

namespace Waystrike::App {

using namespace Engine;

namespace {

constexpr float kPicture = 1000;  // pixels across the larger side
constexpr float kMargin = 40;

std::string Escape(std::string_view text) {
  std::string escaped;
  for (char c : text) {
    if (c == '<')
      escaped += "&lt;";
    else if (c == '>')
      escaped += "&gt;";
    else if (c == '&')
      escaped += "&amp;";
    else if (c == '"')
      escaped += "&quot;";
    else
      escaped += c;
  }
  return escaped;
}

std::string Rgb(Color color) {
  auto channel = [](float value) { return static_cast<int>(std::clamp(value, 0.f, 1.f) * 255 + 0.5f); };
  return fmt::format("rgb({},{},{})", channel(color.r), channel(color.g), channel(color.b));
}

/// World x/z to picture pixels, fitted to the bounds of everything drawn.
class Projection {
 public:
  void Include(Vector3 point, float radius = 0) {
    low_ = {std::min(low_.x, point.x - radius), std::min(low_.y, point.z - radius)};
    high_ = {std::max(high_.x, point.x + radius), std::max(high_.y, point.z + radius)};
  }
  void Fit() {
    if (low_.x > high_.x) low_ = high_ = {0, 0};
    float span = std::max({high_.x - low_.x, high_.y - low_.y, 1.f});
    scale_ = kPicture / span;
  }
  Vector2 operator()(Vector3 point) const {
    return {kMargin + (point.x - low_.x) * scale_, kMargin + (high_.y - point.z) * scale_};
  }
  float Length(float metres) const { return metres * scale_; }
  Vector2 Size() const {
    return {2 * kMargin + (high_.x - low_.x) * scale_, 2 * kMargin + (high_.y - low_.y) * scale_};
  }

 private:
  Vector2 low_{1e30f, 1e30f};
  Vector2 high_{-1e30f, -1e30f};
  float scale_ = 1;
};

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
      return fmt::format("<circle cx=\"{:.1f}\" cy=\"{:.1f}\" r=\"{:.1f}\" fill=\"{}\" fill-opacity=\"0.5\"/>\n",
                         from.x, from.y, std::max(at.Length(mark.to.x), 1.f), colour);
    case Marks::Shape::WireSphere:
      return fmt::format("<circle cx=\"{:.1f}\" cy=\"{:.1f}\" r=\"{:.1f}\" fill=\"none\" stroke=\"{}\"/>\n", from.x,
                         from.y, std::max(at.Length(mark.to.x), 1.f), colour);
    case Marks::Shape::WireBox: {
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

int MapFile(const MapOptions& options) {
  SceneFile scene = SceneFile::Load(ContentFolderFor(options.content, options.file), options.file);
  for (const LoadError& error : scene.Errors()) std::cerr << error.ToString() << '\n';
  if (!scene.Ok()) return 1;
  World world;
  scene.Build(world, false);
  return WriteOutput(options.output, DrawMap(world), Game().name + " map: -o") ? 0 : 1;
}

/// Interface elements live in screen pixels, not in the level: the map leaves them out.
bool InInterface(const Object& object) {
  for (const Object* node = &object; node != nullptr; node = node->Parent()) {
    if (node->GetComponent<Canvas>() != nullptr) return true;
  }
  return false;
}

}  // namespace

std::string DrawMap(const World& world) {
  ScenePaths paths(world);
  Marks marks;
  Projection at;
  for (const auto& [object, path] : paths.Objects()) {
    if (InInterface(*object)) continue;
    at.Include(object->Position());
    for (const Component* component : object->Components()) component->OnDrawMarks(marks);
  }
  for (const Marks::Mark& mark : marks.All()) {
    bool sized = mark.shape == Marks::Shape::Sphere || mark.shape == Marks::Shape::WireSphere;
    at.Include(mark.from, sized                                 ? mark.to.x
                          : mark.shape == Marks::Shape::WireBox ? std::max(mark.to.x, mark.to.z) / 2
                                                                : 0);
    if (mark.shape == Marks::Shape::Line) at.Include(mark.to);
  }
  at.Fit();
  Vector2 size = at.Size();
  std::string svg = fmt::format(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{:.0f}\" height=\"{:.0f}\" viewBox=\"0 0 {:.0f} {:.0f}\">\n"
      "<rect width=\"100%\" height=\"100%\" fill=\"rgb(32,32,40)\"/>\n",
      size.x, size.y, size.x, size.y);
  for (const Marks::Mark& mark : marks.All()) svg += DrawMark(mark, at);
  // Objects that share a place (a player and its camera at the first waypoint) get their names
  // stacked instead of printed over each other.
  std::map<std::pair<int, int>, int> namesAt;
  for (const auto& [object, path] : paths.Objects()) {
    if (InInterface(*object)) continue;
    Vector2 point = at(object->Position());
    const int stacked = namesAt[{static_cast<int>(point.x), static_cast<int>(point.y)}]++;
    svg += fmt::format("<circle cx=\"{:.1f}\" cy=\"{:.1f}\" r=\"3\" fill=\"white\"/>\n", point.x, point.y);
    svg += fmt::format(
        "<text x=\"{:.1f}\" y=\"{:.1f}\" fill=\"white\" font-size=\"11\" font-family=\"sans-serif\">{}</text>\n",
        point.x + 5, point.y - 5 + 13.0f * static_cast<float>(stacked), Escape(path));
  }
  return svg + "</svg>\n";
}

void AddMapCommand(CLI::App& parent, int& exitCode) {
  auto options = std::make_shared<MapOptions>();
  CLI::App* map =
      parent.add_subcommand("map", "Draw a level from above as an SVG picture: objects, names and editor marks");
  map->add_option("FILE", options->file, "A scene or template file")->required()->check(ExistingFile());
  map->add_option("-o,--output", options->output, "The SVG file to write")->required()->check(WritableFile());
  AddContentOption(*map, options->content, "the scene file's folder; content for template files");
  map->callback([options, &exitCode] { exitCode = MapFile(*options); });
}

}  // namespace Waystrike::App
