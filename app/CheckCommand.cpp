// The level checker. Objects are built staged (no hook runs) so that the editor-time hooks see
// the values exactly as the file sets them.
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
#include "app/check/LevelRules.hpp"
#include "engine/base/PrintableText.hpp"
#include "engine/io/SceneFile.hpp"
#include "engine/io/SourcePlace.hpp"
#include "engine/ui/LayoutAudit.hpp"

namespace Waystrike::App {

using namespace Engine;

namespace {

struct CheckOptions {
  std::vector<std::string> files;
  ContentFolderList content;
};

/// Where a component is named in reports: its entry in a file, or its object's path.
class Locations {
 public:
  Locations(const BuildResult& built, std::string file) : file_(std::move(file)) {
    for (const BuiltComponent& each : built.components) entries_[each.component] = &each;
  }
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
  mutable SourcePlaces places_;
  std::string file_;
  std::unordered_map<const Component*, const BuiltComponent*> entries_;
};

/// The fields of components as they were before their value-changed hooks ran, kept in one
/// spare component of each type.
class FieldsBefore {
 public:
  const Component& Keep(const Component& component) {
    const TypeInfo& type = component.Type();
    std::unique_ptr<Component>& copy = copies_[&type];
    if (!copy) copy = type.create();
    auto* source = const_cast<Component*>(&component);  // the registry's accessors are not const-qualified
    for (const FieldInfo& field : type.fields) field.type->copy(field.access(copy.get()), field.access(source));
    wasEnabled_ = component.Enabled();
    return *copy;
  }
  bool WasEnabled() const { return wasEnabled_; }

 private:
  std::unordered_map<const TypeInfo*, std::unique_ptr<Component>> copies_;
  bool wasEnabled_ = false;
};

/// Notes for the fields a value-changed hook changed (an editor would have saved the changed values).
void ReportFixes(const Component& after, const Component& before, bool wasEnabled, const Locations& where,
                 const ScenePaths& paths, std::ostream& out) {
  const TypeInfo& type = after.Type();
  auto note = [&](std::string_view field, const Json& from, const Json& to) {
    out << fmt::format("{}: note: {}'s value-changed hook changes \"{}\" from {} to {}\n", where.Of(after, field, paths),
                       type.name, field, from.dump(), to.dump());
  };
  if (type.FindField("enabled") == nullptr && wasEnabled != after.Enabled()) {
    note("enabled", wasEnabled, after.Enabled());
  }
  auto* now = const_cast<Component*>(&after);
  auto* then = const_cast<Component*>(&before);
  for (const FieldInfo& field : type.fields) {
    if (SameWritten(*field.type, field.access(then), field.access(now))) continue;
    note(field.name, WriteValue(*field.type, field.access(then), paths.Writer()),
         WriteValue(*field.type, field.access(now), paths.Writer()));
  }
}

/// The rules about the level as a whole; returns the number of errors.
int ReportLevelRules(const World& world, const Locations& where, const ContentFolder& folder, const ScenePaths& paths,
                     std::ostream& out) {
  int errors = 0;
  for (const Check::Finding& finding : Check::CheckLevel(world, folder)) {
    const Component& component = *finding.component;
    out << fmt::format("{}: {}{} on \"{}\": {}\n", where.Of(component, finding.field, paths),
                       finding.note ? "note: " : "", component.Type().name,
                       paths.PathOf(&component.GetObject()).get<std::string>(), finding.message);
    if (!finding.note) ++errors;
  }
  return errors;
}

/// Runs every component's value-changed hook and reports the fields it changed, then every
/// content rule (problems, and notes for values that work but are unusual).
int CheckBuilt(World& world, const Locations& where, const ContentFolder& folder, std::ostream& out) {
  ScenePaths paths(world);
  FieldsBefore before;
  int problems = 0;
  for (const auto& [object, path] : paths.Objects()) {
    for (Component* component : object->Components()) {
      const Component& kept = before.Keep(*component);
      component->OnValueChanged();
      ReportFixes(*component, kept, before.WasEnabled(), where, paths, out);
      for (const auto& rule : component->Type().rules) {
        RuleReport report;
        rule(*component, report);
        for (const RuleReport::Problem& problem : report.Problems()) {
          out << fmt::format("{}: {} on \"{}\": {}\n", where.Of(*component, problem.field, paths),
                             component->Type().name, path, problem.message);
          ++problems;
        }
        for (const RuleReport::Problem& note : report.Notes()) {
          out << fmt::format("{}: note: {} on \"{}\": {}\n", where.Of(*component, note.field, paths),
                             component->Type().name, path, note.message);
        }
      }
    }
  }
  return problems + ReportLevelRules(world, where, folder, paths, out);
}

/// Notes for texts and buttons that leave the screen or overlap at one of the screens the game
/// is made for (texts are not measured against their rects here: that needs the window's font).
void NoteLayout(World& world, const Locations& where, const ScenePaths& paths, std::ostream& out) {
  for (const CheckedScreen& screen : kCheckedScreens) {
    for (const LayoutFault& fault : AuditLayout(world, screen.pixels, {})) {
      const auto* rect = fault.element->GetComponent<Rect>();
      out << fmt::format("{}: note: at {} \"{}\" {}\n", where.Of(*rect, "", paths), screen.name,
                         paths.PathOf(fault.element).get<std::string>(), fault.what);
    }
  }
}

int CheckFile(const std::string& level, const ContentFolderList& content, std::ostream& out) {
  const bool byName = IsSceneName(level);
  const ContentFolder folder = byName ? ContentFolders(content) : ContentFolderFor(content, level);
  std::string missing;
  const std::optional<std::filesystem::path> named = byName ? FindScene(folder, level, missing) : std::nullopt;
  const std::string file = named ? named->string() : level;  // reports name the file the scene is read from
  if (byName && !named) {
    out << fmt::format("{}: {}\n{}: 1 problem(s)\n", level, missing, level);
    return 1;
  }
  SceneFile scene = byName ? SceneFile::LoadScene(folder, level) : SceneFile::Load(folder, level);
  SourcePlaces places;
  for (const LoadError& error : scene.Errors()) out << error.ToString(places) << '\n';
  int problems = static_cast<int>(scene.Errors().size());
  if (scene.Ok()) {
    World world;
    BuildResult built = scene.Build(world, false);
    const Locations where(built, file);
    problems += CheckBuilt(world, where, folder, out);
    NoteLayout(world, where, ScenePaths(world), out);
  }
  out << (problems == 0 ? fmt::format("{}: ok\n", file) : fmt::format("{}: {} problem(s)\n", file, problems));
  return problems;
}

}  // namespace

int CheckFiles(const std::vector<std::string>& files, const ContentFolderList& content, std::ostream& out) {
  int problems = 0;
  for (const std::string& file : files) problems += CheckFile(file, content, out);
  return problems;
}

void AddCheckCommand(CLI::App& parent, int& exitCode) {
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
    std::ostringstream report;
    const int problems = CheckFiles(options->files, options->content, report);
    std::cout << Engine::PrintableText(report.str(), Engine::Newlines::Keep);
    exitCode = FlushStandardOutput(Game().name + " check") && problems == 0 ? 0 : 1;
  });
}

}  // namespace Waystrike::App
