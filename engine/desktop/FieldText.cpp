/*
 * Turns a value known only by its address and registered type into text by switching on the type's
 * kind. Plain values are read by casting the address, while enums, references, assets, lists and
 * records go through the accessors held in the type. Lists and records call the same function
 * again for their elements and fields, so nested values come out as nested text. The address must
 * really hold a value of the given type, since the casts check nothing.
 */
#include "engine/desktop/FieldText.hpp"

#include <fmt/format.h>

#include "engine/scene/Action.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"

namespace Waystrike::Engine {
namespace {

constexpr std::size_t kListedEntries = 6;

std::string PathOf(const Object* object) { return object == nullptr ? "none" : object->Path(); }

// Reads only the member that the kind selects; any other kind gives empty text, so such an action
// shows as a call with empty brackets.
std::string ArgumentText(const StoredArgument& argument) {
  switch (argument.kind) {
    case ArgumentKind::Int: return std::to_string(argument.intValue);
    case ArgumentKind::Float: return fmt::format("{:g}", argument.floatValue);
    case ArgumentKind::Bool: return argument.boolValue ? "true" : "false";
    case ArgumentKind::Text: return fmt::format("\"{}\"", argument.text);
    case ArgumentKind::Object: return PathOf(argument.object.Get());
    default: return "";
  }
}

}  // namespace

std::string FieldText(const FieldType& type, const void* value) {
  void* mutableValue = const_cast<void*>(value);  // the registry's accessors are not const-qualified
  switch (type.kind) {
    case FieldKind::Bool: return *static_cast<const bool*>(value) ? "true" : "false";
    case FieldKind::Int: return std::to_string(*static_cast<const int*>(value));
    // The g format drops trailing zeros: 2.0 prints as 2 and 0.5 as 0.5.
    case FieldKind::Float: return fmt::format("{:g}", *static_cast<const float*>(value));
    case FieldKind::String: return fmt::format("\"{}\"", *static_cast<const std::string*>(value));
    case FieldKind::Vector2: {
      const auto v = *static_cast<const Vector2*>(value);
      return fmt::format("({:g}, {:g})", v.x, v.y);
    }
    case FieldKind::Vector3: {
      const auto v = *static_cast<const Vector3*>(value);
      return fmt::format("({:g}, {:g}, {:g})", v.x, v.y, v.z);
    }
    case FieldKind::Color: {
      const auto c = *static_cast<const Color*>(value);
      return fmt::format("rgba({:.2f}, {:.2f}, {:.2f}, {:.2f})", c.r, c.g, c.b, c.a);
    }
    case FieldKind::Rotation: {
      // Three angles are shown in place of the four quaternion components, which say little to a
      // reader.
      const Vector3 euler = Math::ToEuler(*static_cast<const Quaternion*>(value));
      return fmt::format("({:g}, {:g}, {:g})°", euler.x, euler.y, euler.z);
    }
    case FieldKind::Enum: {
      const int index = type.getEnum(value);
      // An index outside the list of names is printed as a number, so a bad value stays visible
      // and never reads past the list.
      return index >= 0 && index < static_cast<int>(type.enumNames.size()) ? type.enumNames[static_cast<std::size_t>(index)]
                                                                        : std::to_string(index);
    }
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef: {
      // A handle that resolves to null shows as "none", the same text as a null object.
      void* target = HandleTable::Resolve(type.asRef(mutableValue)->GetHandle());
      if (target == nullptr) return "none";
      // Resolve returns an untyped pointer, so the kind decides the cast; a component is shown by
      // the path of the object it sits on.
      return PathOf(type.kind == FieldKind::ObjectRef ? static_cast<const Object*>(target)
                                                      : &static_cast<const Component*>(target)->GetObject());
    }
    case FieldKind::Asset: {
      // Holding the shared pointer keeps the asset alive while its name is copied.
      const std::shared_ptr<Asset> asset = type.getAsset(value);
      return asset ? asset->name : "none";
    }
    case FieldKind::List: {
      std::string text = "[";
      const std::size_t size = type.size(value);
      for (std::size_t i = 0; i < std::min(size, kListedEntries); ++i)
        text += (i == 0 ? "" : ", ") + FieldText(*type.element, type.at(mutableValue, i));
      // A list of 8 shows six entries and then ", … 2 more]", while one of exactly six just closes
      // its bracket.
      return text + (size > kListedEntries ? fmt::format(", … {} more]", size - kListedEntries) : "]");
    }
    case FieldKind::Record: {
      std::string text = "{";
      // A text of length 1 is still only the opening brace, so the first field gets no comma
      // before it.
      for (const FieldInfo& field : type.fields)
        text += (text.size() == 1 ? "" : ", ") + field.name + ": " + FieldText(*field.type, field.access(mutableValue));
      return text + "}";
    }
    case FieldKind::Action: {
      const auto& action = *static_cast<const Action*>(value);
      // A call named Open with the number 3 and no target reads "none → Open(3)".
      return fmt::format("{} → {}({})", PathOf(action.target.Get()), action.call, ArgumentText(action.argument));
    }
  }
  return "";
}

}  // namespace Waystrike::Engine
