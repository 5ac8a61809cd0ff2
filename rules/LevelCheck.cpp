// The checks of a built level. Objects are built staged (no hook runs) so that the value-changed
// hooks see the values exactly as the file sets them.
#include "rules/LevelCheck.hpp"

#include <fmt/format.h>

#include <memory>
#include <unordered_map>

#include "rules/LevelRules.hpp"
#include "engine/scene/NameKeys.hpp"
#include "engine/ui/LayoutAudit.hpp"
#include "engine/ui/Rect.hpp"

namespace Waystrike::Rules {

using namespace Engine;

namespace {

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

class LevelReports {
 public:
  LevelReports(World& world, const ContentFolder& folder, const FixWriter* fixes)
      : world_(world), folder_(folder), fixes_(fixes) {}

  std::vector<Report> Run() {
    for (Object* root : world_.Roots()) CheckTree(*root);
    for (const Finding& finding : CheckLevel(world_, folder_)) {
      Add(*finding.component, finding.field, !finding.note,
          fmt::format("{} on \"{}\": {}", finding.component->Type().name, KeyedPath(finding.component->GetObject()),
                      finding.message));
    }
    NoteLayout();
    return std::move(reports_);
  }

 private:
  void Add(const Component& component, std::string field, bool problem, std::string text) {
    reports_.push_back({&component, std::move(field), problem, std::move(text)});
  }

  void CheckTree(Object& object) {
    const std::string path = KeyedPath(object);
    for (Component* component : object.Components()) {
      if (fixes_ != nullptr) {
        const Component& kept = before_.Keep(*component);
        component->OnValueChanged();
        NoteFixes(*component, kept, before_.WasEnabled());
      } else {
        component->OnValueChanged();
      }
      for (const auto& rule : component->Type().rules) {
        RuleReport report;
        rule(*component, report);
        for (const RuleReport::Problem& problem : report.Problems()) {
          Add(*component, problem.field, true, fmt::format("{} on \"{}\": {}", component->Type().name, path, problem.message));
        }
        for (const RuleReport::Problem& note : report.Notes()) {
          Add(*component, note.field, false, fmt::format("{} on \"{}\": {}", component->Type().name, path, note.message));
        }
      }
    }
    for (Object* child : object.Children()) CheckTree(*child);
  }

  /// Notes for the fields a value-changed hook changed (an editor would have saved the changed values).
  void NoteFixes(const Component& after, const Component& before, bool wasEnabled) {
    const TypeInfo& type = after.Type();
    if (type.FindField("enabled") == nullptr && wasEnabled != after.Enabled()) {
      Add(after, "enabled", false,
          fmt::format("{}'s value-changed hook changes \"enabled\" from {} to {}", type.name, wasEnabled, after.Enabled()));
    }
    auto* now = const_cast<Component*>(&after);
    auto* then = const_cast<Component*>(&before);
    for (const FieldInfo& field : type.fields) {
      if (fixes_->same(*field.type, field.access(then), field.access(now))) continue;
      Add(after, field.name, false,
          fmt::format("{}'s value-changed hook changes \"{}\" from {} to {}", type.name, field.name,
                      fixes_->text(*field.type, field.access(then)), fixes_->text(*field.type, field.access(now))));
    }
  }

  /// Texts and buttons that leave the screen or overlap at one of the screens the game is made
  /// for (texts are not measured against their rects here: that needs the window's font).
  void NoteLayout() {
    for (const CheckedScreen& screen : kCheckedScreens) {
      for (const LayoutFault& fault : AuditLayout(world_, screen, {})) {
        const auto* rect = fault.element->GetComponent<Rect>();
        Add(*rect, "", false, fmt::format("at {} \"{}\" {}", screen.name, KeyedPath(*fault.element), fault.what));
      }
    }
  }

  World& world_;
  const ContentFolder& folder_;
  const FixWriter* fixes_;
  FieldsBefore before_;
  std::vector<Report> reports_;
};

}  // namespace

std::vector<Report> CheckBuiltLevel(World& world, const ContentFolder& folder, const FixWriter* fixes) {
  return LevelReports(world, folder, fixes).Run();
}

}  // namespace Waystrike::Rules
