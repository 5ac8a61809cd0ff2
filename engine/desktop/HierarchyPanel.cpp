// Fields come from the type registry, as in state dumps, with the units of their notes; "enabled"
// is added for types that do not register it.
#include "engine/desktop/HierarchyPanel.hpp"

#include <imgui.h>

#include "engine/desktop/FieldText.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/World.hpp"

namespace Waystrike::Engine {
namespace {

void DrawComponent(const Component& component) {
  const TypeInfo& type = component.Type();
  if (!ImGui::TreeNode(&component, "%s", type.name.c_str())) return;
  if (type.FindField("enabled") == nullptr) ImGui::Text("enabled: %s", component.Enabled() ? "true" : "false");
  auto* owner = const_cast<Component*>(&component);  // the registry's accessors are not const-qualified
  for (const FieldInfo& field : type.fields) {
    const std::string value = FieldText(*field.type, field.access(owner));
    const std::string unit = field.note.unit.empty() ? "" : " " + field.note.unit;
    ImGui::TextWrapped("%s: %s%s", field.name.c_str(), value.c_str(), unit.c_str());
    // The field's note, on hovering its line.
    if (const std::string note = NoteLine(field.note); !note.empty() && ImGui::IsItemHovered()) {
      ImGui::SetTooltip("%s", note.c_str());
    }
  }
  ImGui::TreePop();
}

void DrawObject(const Object& object) {
  const bool on = object.ActiveInHierarchy();
  if (!on) ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
  const bool open = ImGui::TreeNode(&object, "%s%s", object.Name().c_str(), on ? "" : " (off)");
  if (!on) ImGui::PopStyleColor();
  if (!open) return;
  const Vector3 position = object.Position();
  ImGui::Text("position (%g, %g, %g)", position.x, position.y, position.z);
  for (const Component* component : object.Components()) DrawComponent(*component);
  for (const Object* child : object.Children()) DrawObject(*child);
  ImGui::TreePop();
}

}  // namespace

void DrawHierarchy(const World& world) {
  if (!ImGui::CollapsingHeader("Objects", ImGuiTreeNodeFlags_DefaultOpen)) return;
  for (const Object* root : world.Roots()) DrawObject(*root);
}

}  // namespace Waystrike::Engine
