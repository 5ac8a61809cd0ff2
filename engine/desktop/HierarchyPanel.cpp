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
  // The component's address is the tree ID, so two components of one type open separately. A
  // closed node pushes nothing, so returning without TreePop is right.
  if (!ImGui::TreeNode(&component, "%s", type.name.c_str())) return;
  if (type.FindField("enabled") == nullptr) ImGui::Text("enabled: %s", component.Enabled() ? "true" : "false");
  auto* owner = const_cast<Component*>(&component);  // the registry's accessors are not const-qualified
  for (const FieldInfo& field : type.fields) {
    const std::string value = FieldText(*field.type, field.access(owner));
    const std::string unit = field.note.unit.empty() ? "" : " " + field.note.unit;
    // Values go in as arguments, so a percent sign in one is not taken as a format.
    ImGui::TextWrapped("%s: %s%s", field.name.c_str(), value.c_str(), unit.c_str());
    // The field's note, on hovering its line.
    if (const std::string note = NoteLine(field.note); !note.empty() && ImGui::IsItemHovered()) {
      ImGui::SetTooltip("%s", note.c_str());
    }
  }
  ImGui::TreePop();
}

void DrawObject(const Object& object, HierarchyChoice& choice) {
  const bool on = object.ActiveInHierarchy();
  ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_OpenOnDoubleClick;
  if (&object == choice.selected) flags |= ImGuiTreeNodeFlags_Selected;
  // With fields shown, even a childless object has something to open.
  if (!choice.fields && object.Children().empty()) flags |= ImGuiTreeNodeFlags_Leaf;
  // Must precede TreeNodeEx, as it applies to the next item; opening the ancestors lets the walk
  // reach the selected row.
  if (choice.reveal && choice.selected != nullptr && choice.selected->IsChildOf(object)) ImGui::SetNextItemOpen(true);
  if (!on) ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
  const bool open = ImGui::TreeNodeEx(&object, flags, "%s%s", object.Name().c_str(), on ? "" : " (off)");
  // Popped before the children are drawn, so each row picks its own colour.
  if (!on) ImGui::PopStyleColor();
  // A click that opens or closes the row does not also choose it.
  if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) choice.clicked = &object;
  // Scrolls to the row just drawn, so it has to come before any other item.
  if (choice.reveal && &object == choice.selected) ImGui::SetScrollHereY();
  if (!open) return;
  if (choice.fields) {
    const Vector3 position = object.Position();
    ImGui::Text("position (%g, %g, %g)", position.x, position.y, position.z);
    for (const Component* component : object.Components()) DrawComponent(*component);
  }
  // Each level passes on the same choice, so a click at any depth reaches the caller.
  for (const Object* child : object.Children()) DrawObject(*child, choice);
  ImGui::TreePop();
}

}  // namespace

void DrawHierarchy(const World& world) {
  if (!ImGui::CollapsingHeader("Objects", ImGuiTreeNodeFlags_DefaultOpen)) return;
  // A choice local to this call: nothing is selected through it, and clicks are forgotten on
  // return.
  HierarchyChoice everything;
  for (const Object* root : world.Roots()) DrawObject(*root, everything);
}

void DrawHierarchy(const World& world, HierarchyChoice& choice) {
  for (const Object* root : world.Roots()) DrawObject(*root, choice);
}

}  // namespace Waystrike::Engine
