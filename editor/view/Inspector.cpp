/*
 * Draws the selected object's name, position, rotation and components from the live world, and
 * changes nothing itself: a widget that is used leaves a function in request.edit or a field in
 * request.pick. DrawInspector goes through the components, ComponentRows through their fields, and
 * FieldRow chooses the widget by the field's kind. There is one slot for an edit, so a later
 * widget in the same pass replaces an earlier one's. A pick is answered later through SetPicked,
 * which builds the command once the target is known.
 */
#include "editor/view/Inspector.hpp"

#include <fmt/format.h>
#include <imgui.h>

#include <algorithm>
#include <array>

#include "engine/desktop/FieldText.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"

namespace Waystrike::Editor {

using namespace Engine;

namespace {

using Edit = std::function<EditResult(LevelEditor&)>;

// Captures copies of the entry, field and value: the function runs after the row that made it is
// gone, and the command may rebuild what the row pointed into.
Edit SetValue(const ComponentEntry& component, std::string field, FieldValue value) {
  return [component, field, value](LevelEditor& editor) { return editor.SetField(component, field, value); };
}

Edit SetJson(const ComponentEntry& component, std::string field, std::string json) {
  return [component, field, json](LevelEditor& editor) { return editor.SetFieldJson(component, field, json); };
}

/// The step of a number's +/- buttons: a tenth of its range when it has one, else 1 (0.1 below 10).
float StepOf(const FieldNote& note, float value) {
  // A range of 0 to 5 steps by 0.5. The floor of 0.01 keeps a narrow range, such as 0 to 0.05,
  // from getting a step too small to see.
  if (note.minimum && note.maximum) return static_cast<float>(std::max(0.01, (*note.maximum - *note.minimum) / 10));
  return std::abs(value) < 10 ? 0.1f : 1.0f;
}

std::vector<double> Doubles(const float* values, int count) { return {values, values + count}; }

/// The field's text in the document (its bytes as written), or "" when the file leaves it out.
std::string WrittenJson(const LevelDocument& document, const ComponentEntry& component, const std::string& field) {
  // The span holds byte offsets into the document's text, so the result keeps the author's spacing
  // and number format.
  const JsonSpan* span = document.Tree().Find(ChildPointer(component.pointer, field));
  return span == nullptr ? "" : document.Text().substr(span->begin, span->end - span->begin);
}

// What one field's widget needs while it is drawn. It holds references and a raw pointer into the
// component, so it must not outlive the pass; whatever an edit needs later is copied out of it.
// The casts of `value` in the row functions rely on the field's kind naming its real type.
struct Row {
  const LevelEditor& editor;
  const ComponentEntry& entry;
  const FieldInfo& field;
  void* value;
  InspectorRequest& request;
};

void NumberRow(Row& row) {
  const FieldNote& note = row.field.note;
  const std::string& name = row.field.name;
  const std::string label = note.unit.empty() ? name : name + " (" + note.unit + ")";
  if (row.field.type->kind == FieldKind::Int) {
    int number = *static_cast<const int*>(row.value);
    if (ImGui::InputInt(label.c_str(), &number, 1, 10, ImGuiInputTextFlags_EnterReturnsTrue))
      row.request.edit = SetValue(row.entry, name, FieldValue::Number(number));
    return;
  }
  float number = *static_cast<const float*>(row.value);
  const float step = StepOf(note, number);
  if (ImGui::InputFloat(label.c_str(), &number, step, step * 10, "%g", ImGuiInputTextFlags_EnterReturnsTrue)) {
    // A typed number is brought into the range before it becomes a command: with a maximum of 5,
    // typing 7 writes 5. Either bound may be missing.
    if (note.minimum) number = std::max(number, static_cast<float>(*note.minimum));
    if (note.maximum) number = std::min(number, static_cast<float>(*note.maximum));
    row.request.edit = SetValue(row.entry, name, FieldValue::Number(static_cast<double>(number)));
  }
}

void VectorRow(Row& row) {
  const std::string& name = row.field.name;
  std::array<float, 4> numbers{};
  int count = 3;
  switch (row.field.type->kind) {
    case FieldKind::Vector2: {
      const Vector2 v = *static_cast<const Vector2*>(row.value);
      numbers = {v.x, v.y};
      count = 2;
      ImGui::InputFloat2(name.c_str(), numbers.data(), "%g");
      break;
    }
    case FieldKind::Vector3: {
      const Vector3 v = *static_cast<const Vector3*>(row.value);
      numbers = {v.x, v.y, v.z};
      ImGui::InputFloat3(name.c_str(), numbers.data(), "%g");
      break;
    }
    case FieldKind::Rotation: {
      // A rotation is stored as a quaternion but shown, and sent on, as three Euler angles.
      const Vector3 v = Math::ToEuler(*static_cast<const Quaternion*>(row.value));
      numbers = {v.x, v.y, v.z};
      ImGui::InputFloat3(name.c_str(), numbers.data(), "%g");
      break;
    }
    // FieldRow sends only vectors, rotations and colours here, so this case is the colour.
    default: {
      const Color c = *static_cast<const Color*>(row.value);
      numbers = {c.r, c.g, c.b, c.a};
      count = 4;
      ImGui::ColorEdit4(name.c_str(), numbers.data(), ImGuiColorEditFlags_Float);
    }
  }
  // True once, when the widget is let go after a change, so typing does not ask for a command at
  // each key.
  if (ImGui::IsItemDeactivatedAfterEdit())
    row.request.edit = SetValue(row.entry, name, FieldValue::Numbers(Doubles(numbers.data(), count)));
}

void ChoiceRow(Row& row) {
  const FieldType& type = *row.field.type;
  // A value outside the list of names is shown as "?", and then no choice is marked as the current
  // one.
  const int current = type.getEnum(row.value);
  const char* shown = current >= 0 && current < static_cast<int>(type.enumNames.size())
                          ? type.enumNames[static_cast<std::size_t>(current)].c_str() : "?";
  if (!ImGui::BeginCombo(row.field.name.c_str(), shown)) return;
  for (std::size_t i = 0; i < type.enumNames.size(); ++i) {
    // The choice is written by its name, not its index.
    if (ImGui::Selectable(type.enumNames[i].c_str(), static_cast<int>(i) == current))
      row.request.edit = SetValue(row.entry, row.field.name, FieldValue::Text(type.enumNames[i]));
  }
  ImGui::EndCombo();
}

void TextRow(Row& row, const std::string& current, bool asset) {
  std::array<char, 512> text{};
  // The buffer starts as zeros and the copy leaves its last byte alone, so the text always ends in
  // a zero.
  current.copy(text.data(), text.size() - 1);
  if (ImGui::InputText(row.field.name.c_str(), text.data(), text.size(), ImGuiInputTextFlags_EnterReturnsTrue)) {
    const std::string typed = text.data();
    // An emptied asset field becomes null, meaning no asset, while an emptied string field stays
    // an empty string.
    row.request.edit = SetValue(row.entry, row.field.name, asset && typed.empty() ? FieldValue::Null() : FieldValue::Text(typed));
  }
}

void ReferenceRow(Row& row) {
  ImGui::Text("%s: %s", row.field.name.c_str(), FieldText(*row.field.type, row.value).c_str());
  ImGui::SameLine();
  // Only notes which field is waiting; the value changes when an object is picked and SetPicked's
  // function runs. The false means the pick replaces the value instead of joining a list.
  if (ImGui::SmallButton("pick")) row.request.pick = ReferencePick{row.entry, row.field.name, false};
  ImGui::SameLine();
  if (ImGui::SmallButton("clear")) row.request.edit = SetValue(row.entry, row.field.name, FieldValue::Null());
}

/// A list or record: its entries as text; reference lists take picks, any entry goes by its
/// button, and the whole value can be written as JSON.
void CompoundRow(Row& row) {
  const FieldType& type = *row.field.type;
  const std::string written = WrittenJson(row.editor.Document(), row.entry, row.field.name);
  // The node's identity is the field's address, not its label: the label contains the value, and
  // an id made from it would change with each edit and lose the open state.
  if (!ImGui::TreeNode(row.value, "%s: %s", row.field.name.c_str(), FieldText(type, row.value).c_str())) return;
  // Null when the file leaves the field out; then there are no entries to show and the JSON box
  // starts from an empty value.
  const JsonSpan* span = row.editor.Document().Tree().Find(ChildPointer(row.entry.pointer, row.field.name));
  if (type.kind == FieldKind::List && span != nullptr && span->IsArray()) {
    for (std::size_t i = 0; i < span->elements.size(); ++i) {
      const JsonSpan& element = span->elements[i];
      // The "x" buttons share one label, so the index tells them apart.
      ImGui::PushID(static_cast<int>(i));
      if (ImGui::SmallButton("x")) {
        // Rebuilds the list from the written text of the other entries: removing entry 1 of ["a",
        // "b", "c"] gives ["a", "c"]. Longer than one character means that something already
        // follows the bracket, so a comma is due. The loop can go on afterwards because the
        // document is not changed here.
        std::string json = "[";
        for (std::size_t j = 0; j < span->elements.size(); ++j) {
          if (j == i) continue;
          const JsonSpan& kept = span->elements[j];
          json += (json.size() > 1 ? ", " : "") + row.editor.Document().Text().substr(kept.begin, kept.end - kept.begin);
        }
        row.request.edit = SetJson(row.entry, row.field.name, json + "]");
      }
      ImGui::SameLine();
      ImGui::TextUnformatted(row.editor.Document().Text().substr(element.begin, element.end - element.begin).c_str());
      ImGui::PopID();
    }
  }
  // Only a list has its element type read; a record or action stands for itself.
  const FieldKind element = type.kind == FieldKind::List ? type.element->kind : type.kind;
  if (type.kind == FieldKind::List && (element == FieldKind::ObjectRef || element == FieldKind::ComponentRef)) {
    if (ImGui::SmallButton("add by picking")) row.request.pick = ReferencePick{row.entry, row.field.name, true};
  }
  // Starts from the field's written text, or from [] for a list and {} for the other kinds when
  // nothing is written. Enter sends the text, Ctrl+Enter starts a new line.
  std::array<char, 4096> text{};
  (written.empty() ? std::string(type.kind == FieldKind::List ? "[]" : "{}") : written).copy(text.data(), text.size() - 1);
  if (ImGui::InputTextMultiline("JSON", text.data(), text.size(), {-1, ImGui::GetTextLineHeight() * 3},
                                ImGuiInputTextFlags_EnterReturnsTrue | ImGuiInputTextFlags_CtrlEnterForNewLine)) {
    row.request.edit = SetJson(row.entry, row.field.name, text.data());
  }
  ImGui::TreePop();
}

void FieldRow(Row& row) {
  // The field's name scopes the ids, since labels such as "pick", "clear" and "JSON" return in row
  // after row.
  ImGui::PushID(row.field.name.c_str());
  switch (row.field.type->kind) {
    case FieldKind::Bool: {
      bool on = *static_cast<const bool*>(row.value);
      if (ImGui::Checkbox(row.field.name.c_str(), &on)) row.request.edit = SetValue(row.entry, row.field.name, FieldValue::Bool(on));
      break;
    }
    case FieldKind::Int:
    case FieldKind::Float: NumberRow(row); break;
    case FieldKind::Vector2:
    case FieldKind::Vector3:
    case FieldKind::Rotation:
    case FieldKind::Color: VectorRow(row); break;
    case FieldKind::Enum: ChoiceRow(row); break;
    case FieldKind::String: TextRow(row, *static_cast<const std::string*>(row.value), false); break;
    case FieldKind::Asset: {
      const std::shared_ptr<Asset> asset = row.field.type->getAsset(row.value);
      TextRow(row, asset ? asset->name : "", true);
      break;
    }
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef: ReferenceRow(row); break;
    case FieldKind::List:
    case FieldKind::Record:
    case FieldKind::Action: CompoundRow(row); break;
  }
  // Hovering is asked of the last item the row drew, so this has to come directly after the
  // switch.
  if (const std::string note = NoteLine(row.field.note); !note.empty() && ImGui::IsItemHovered()) ImGui::SetTooltip("%s", note.c_str());
  ImGui::PopID();
}

void ComponentRows(const LevelEditor& editor, const Component& component, InspectorRequest& request) {
  // Null for a component with no entry in the document's map: its header is drawn, but without
  // fields or a remove button, as there is nothing to write an edit to.
  const ComponentEntry* entry = editor.Map().EntryOf(&component);
  const TypeInfo& type = component.Type();
  // The address keeps two components of the same type on one object apart.
  ImGui::PushID(&component);
  // The header lets its "remove" button, drawn over its right end, take the click.
  const bool open = ImGui::CollapsingHeader(type.name.c_str(), ImGuiTreeNodeFlags_DefaultOpen | ImGuiTreeNodeFlags_AllowItemOverlap);
  if (entry != nullptr && !entry->IsOverride()) {
    ImGui::SameLine(ImGui::GetWindowWidth() - 70);
    if (ImGui::SmallButton("remove")) {
      // A copy, because `entry` points into the editor's map and the command runs later.
      const ComponentEntry removed = *entry;
      request.edit = [removed](LevelEditor& editor) { return editor.RemoveComponent(removed); };
    }
  }
  if (open && entry != nullptr) {
    auto* owner = const_cast<Component*>(&component);  // the registry's accessors are not const-qualified
    for (const FieldInfo& field : type.fields) {
      Row row{editor, *entry, field, field.access(owner), request};
      FieldRow(row);
    }
  }
  ImGui::PopID();
}

// The combo has no current value, as choosing a type is an action: it asks for that component on
// `object`. Types without a `create` function are left out. The pointers are sorted, not the
// registry, and the chosen name is copied into the function.
void AddComponentRow(const std::string& object, InspectorRequest& request) {
  if (!ImGui::BeginCombo("add component", "")) return;
  // The types a level can add, by name.
  std::vector<const std::string*> names;
  for (const TypeInfo* type : Registry::All()) {
    if (type->create) names.push_back(&type->name);
  }
  std::sort(names.begin(), names.end(), [](const std::string* a, const std::string* b) { return *a < *b; });
  for (const std::string* name : names) {
    if (ImGui::Selectable(name->c_str())) {
      request.edit = [object, name = *name](LevelEditor& editor) { return editor.AddComponent(object, name); };
    }
  }
  ImGui::EndCombo();
}

}  // namespace

// Returns before the item width is pushed when nothing is selected, so each push has its pop.
// Position and rotation are the local ones, relative to the parent. `pointer` is a reference into
// the editor, but the functions capture it by value and so keep their own string.
void DrawInspector(const LevelEditor& editor, InspectorRequest& request) {
  const Object* object = editor.SelectedObject();
  if (object == nullptr) {
    ImGui::TextDisabled("Nothing selected: click an object in the view or the tree.");
    return;
  }
  const std::string& pointer = editor.Selected();
  // Room for the labels, with their units, beside the widgets.
  ImGui::PushItemWidth(-ImGui::GetWindowWidth() * 0.45f);
  ImGui::Text("%s", object->Name().c_str());
  ImGui::TextDisabled("%s", pointer.c_str());
  float position[3] = {object->LocalPosition().x, object->LocalPosition().y, object->LocalPosition().z};
  ImGui::InputFloat3("position", position, "%g");
  if (ImGui::IsItemDeactivatedAfterEdit()) {
    const Vector3 moved(position[0], position[1], position[2]);
    request.edit = [pointer, moved](LevelEditor& editor) { return editor.Move(pointer, moved); };
  }
  const Vector3 euler = object->LocalEulerAngles();
  float turn[3] = {euler.x, euler.y, euler.z};
  ImGui::InputFloat3("rotation", turn, "%g");
  if (ImGui::IsItemDeactivatedAfterEdit()) {
    const Vector3 turned(turn[0], turn[1], turn[2]);
    request.edit = [pointer, turned](LevelEditor& editor) { return editor.Rotate(pointer, turned); };
  }
  for (const Component* component : editor.Map().ComponentsAt(pointer)) ComponentRows(editor, *component, request);
  AddComponentRow(pointer, request);
  ImGui::PopItemWidth();
}

// Returns a function that reads the list when it runs, not when the pick was asked for, so edits
// made in between are kept. For a list ["a", "b"] it writes ["a", "b", null] and then sets the
// reference at index 2; a field left out, or one that is not an array, becomes [null] and index 0
// is set.
std::function<EditResult(LevelEditor&)> SetPicked(const ReferencePick& pick, std::string target) {
  return [pick, target](LevelEditor& editor) {
    if (!pick.addToList) return editor.SetReference(pick.component, pick.field, target);
    // A list takes one more entry, which then names the pick: one command.
    const JsonSpan* span = editor.Document().Tree().Find(ChildPointer(pick.component.pointer, pick.field));
    std::string list = "[";
    std::size_t count = 0;
    if (span != nullptr && span->IsArray()) {
      for (const JsonSpan& element : span->elements) {
        list += (count++ == 0 ? "" : ", ") + editor.Document().Text().substr(element.begin, element.end - element.begin);
      }
    }
    list += std::string(count == 0 ? "" : ", ") + "null]";
    // The inner function borrows `list`, `count`, `pick` and `target`, so it is only valid during
    // this call. If the list cannot be grown, that result is returned and no reference is set.
    return editor.Run(fmt::format("Add to {}", pick.field), [&](EditContext& context) {
      if (EditResult grown = Edits::SetFieldJson(context, pick.component, pick.field, list); !grown.Ok()) return grown;
      return Edits::SetReference(context, pick.component, fmt::format("{}/{}", pick.field, count), target);
    });
  };
}

}  // namespace Waystrike::Editor
