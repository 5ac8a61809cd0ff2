// The level checker: loads each file, builds it staged and reports what rules/LevelCheck finds.
#include "app/CheckCommand.hpp"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <iostream>
#include <memory>
#include <sstream>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "app/CommandOptions.hpp"
#include "app/CommandOutput.hpp"
#include "app/GameCommand.hpp"
#include "app/SceneNames.hpp"
#include "app/StateDump.hpp"
#include "rules/LevelCheck.hpp"
#include "app/ValueWriter.hpp"
#include "engine/base/PrintableText.hpp"
#include "engine/io/SceneFile.hpp"
#include "engine/io/SourcePlace.hpp"

namespace Waystrike::App {

using namespace Engine;

namespace {

// Shared between the parser, which fills it, and the subcommand's callback, which reads it once
// parsing is done.
struct CheckOptions {
  std::vector<std::string> files;
  ContentFolderList content;
};

/// Where a component is named in reports: its entry in a file, or its object's path.
class Locations {
 public:
  // Keeps pointers into `built.components`, so the BuildResult must outlive this object and its
  // list must not change meanwhile.
  Locations(const BuildResult& built, std::string file) : file_(std::move(file)) {
    for (const BuiltComponent& each : built.components) entries_[each.component] = &each;
  }
  // A component the build recorded is named by its file and a pointer into it, with the field as
  // one more step: pointer P and field "speed" give "P/speed". One that is not in the record falls
  // back to the level's name, the component's type and its object's path. An empty field adds
  // nothing in either form.
  std::string Of(const Component& component, std::string_view field, const ScenePaths& paths) const {
    auto found = entries_.find(&component);
    if (found == entries_.end()) {
      return fmt::format("{}: the {} on \"{}\"{}", file_, component.Type().name,
                         paths.PathOf(&component.GetObject()).get<std::string>(),
                         field.empty() ? "" : fmt::format(", field \"{}\"", field));
    }
    std::string pointer = std::string(found->second->pointer) + (field.empty() ? "" : "/" + std::string(field));
    return places_.Label(std::string(found->second->file), pointer);
  }

 private:
  // Of is const but asks this for labels; mutable leaves it free to change while it does.
  mutable SourcePlaces places_;
  std::string file_;
  // Keyed by the component's address, so it serves only the world that was built together with
  // this result.
  std::unordered_map<const Component*, const BuiltComponent*> entries_;
};

/// Every finding of the checker about the built level, each labelled with its place; returns
/// the number of problems (notes do not count).
int ReportBuilt(World& world, const Locations& where, const ContentFolder& folder, std::ostream& out) {
  const ScenePaths paths(world);
  // Made for this very world and handed on by pointer, so it has to stay alive until
  // CheckBuiltLevel returns.
  const Rules::FixWriter fixes = LevelFixWriter()(world);
  int problems = 0;
  for (const Rules::Report& report : Rules::CheckBuiltLevel(world, folder, &fixes)) {
    out << where.Of(*report.component, report.field, paths) << ": " << (report.problem ? "" : "note: ") << report.text
        << '\n';
    // Of three reports with one note among them, all three are printed and 2 is returned.
    problems += report.problem ? 1 : 0;
  }
  return problems;
}

int CheckFile(const std::string& level, const ContentFolderList& content, std::ostream& out) {
  const bool byName = IsSceneName(level);
  const ContentFolder folder = byName ? ContentFolders(content) : ContentFolderFor(content, level);
  std::string missing;
  const std::optional<std::filesystem::path> named = byName ? FindScene(folder, level, missing) : std::nullopt;
  const std::string file = named ? named->string() : level;  // reports name the file the scene is read from
  // A scene name that leads to no file ends here with two lines, the reason and the verdict, since
  // there is nothing to load. It counts as one problem.
  if (byName && !named) {
    out << fmt::format("{}: {}\n{}: 1 problem(s)\n", level, missing, level);
    return 1;
  }
  SceneFile scene = byName ? SceneFile::LoadScene(folder, level) : SceneFile::Load(folder, level);
  SourcePlaces places;
  for (const LoadError& error : scene.Errors()) out << error.ToString(places) << '\n';
  // Load errors count first; a scene that is not Ok is never built, so its total is these errors
  // alone.
  int problems = static_cast<int>(scene.Errors().size());
  if (scene.Ok()) {
    World world;
    // `world`, `built` and `where` are declared in the order they depend on each other, so they
    // are destroyed in reverse and no pointer is left dangling.
    BuildResult built = scene.Build(world, false);
    const Locations where(built, file);
    problems += ReportBuilt(world, where, folder, out);
  }
  out << (problems == 0 ? fmt::format("{}: ok\n", file) : fmt::format("{}: {} problem(s)\n", file, problems));
  return problems;
}

}  // namespace

// The paths are gathered once for each world and shared with the writer, because the writer is
// used after this inner function has returned.
std::function<Rules::FixWriter(const World& checked)> LevelFixWriter() {
  return [](const World& checked) {
    auto paths = std::make_shared<const ScenePaths>(checked);
    return Rules::FixWriter{SameWritten, [paths](const FieldType& type, const void* value) {
                              return WriteValue(type, value, paths->Writer()).dump();
                            }};
  };
}

// A failing file does not stop the rest: files with 2, 0 and 1 problems give 3, each with its own
// verdict.
int CheckFiles(const std::vector<std::string>& files, const ContentFolderList& content, std::ostream& out) {
  int problems = 0;
  for (const std::string& file : files) problems += CheckFile(file, content, out);
  return problems;
}

void AddCheckCommand(CLI::App& parent, int& exitCode) {
  // The callback runs during parsing, after this function has returned, so it shares ownership of
  // the options. `exitCode` is held by reference and must still exist then.
  auto options = std::make_shared<CheckOptions>();
  CLI::App* check = parent.add_subcommand(
      "check", "Check level files without running them: every error, content rule and value-changed fix");
  check
      ->add_option("FILE", options->files,
                   "Scene (*.scene.json) or template (*.template.json) files, or scenes by name: "
                   "CONTENT/SCENE.scene.json")
      ->required()
      ->check(LevelFileOrScene());
  AddContentOption(*check, options->content, "content for scene names and template files; a scene file's own folder");
  check->callback([options, &exitCode] {
    // Collected as text first, so that the whole report passes through PrintableText before it
    // reaches the terminal.
    std::ostringstream report;
    const int problems = CheckFiles(options->files, options->content, report);
    std::cout << Engine::PrintableText(report.str(), Engine::Newlines::Keep);
    // The flush stands first in the condition so that it happens even when problems were found; 0
    // needs both complete output and no problems.
    exitCode = FlushStandardOutput(Game().name + " check") && problems == 0 ? 0 : 1;
  });
}

}  // namespace Waystrike::App
