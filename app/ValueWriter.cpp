// Writing registered field values as JSON.
#include "app/ValueWriter.hpp"

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/math/NumberText.hpp"
#include "engine/scene/Action.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"

namespace Waystrike::App {

using namespace Engine;

namespace {

// Turns registered field values into JSON by switching on the field's kind and recursing through
// lists and records. WriteComponent starts this for each field of a component, and references
// leave through the caller's PathWriter, so the form of a path is decided elsewhere. SameWritten
// walks the same kinds over two values at once and has to agree with comparing what WriteValue
// gives for them. A change to how a kind is written therefore needs its match there.
Json Floats(std::initializer_list<float> values) {
  Json array = Json::array();
  for (float value : values) array.push_back(CleanFloat(value));
  return array;
}

Json WriteArgument(const StoredArgument& argument, const PathWriter& pathOf) {
  switch (argument.kind) {
    case ArgumentKind::Int:
      return argument.intValue;
    case ArgumentKind::Float:
      return CleanFloat(argument.floatValue);
    case ArgumentKind::Bool:
      return argument.boolValue;
    case ArgumentKind::Text:
      return argument.text;
    case ArgumentKind::Object:
      return pathOf(argument.object.Get());
    default:
      return nullptr;
  }
}

// T must be the exact type behind both pointers, since nothing checks the casts.
template <class T>
bool Equal(const void* one, const void* other) {
  return *static_cast<const T*>(one) == *static_cast<const T*>(other);
}

}  // namespace

double CleanFloat(float value) { return NumberText::ShortestDouble(value); }

// `type` is the only description of what `value` points to, so the two must belong together. Lists
// and records call back in with the type of their element or field and the same `pathOf`, which
// lets nesting go to any depth.
Json WriteValue(const FieldType& type, const void* value, const PathWriter& pathOf) {
  void* mutableValue = const_cast<void*>(value);  // the registry's accessors are not const-qualified
  switch (type.kind) {
    case FieldKind::Bool:
      return *static_cast<const bool*>(value);
    case FieldKind::Int:
      return *static_cast<const int*>(value);
    case FieldKind::Float:
      return CleanFloat(*static_cast<const float*>(value));
    case FieldKind::String:
      return *static_cast<const std::string*>(value);
    case FieldKind::Vector2: {
      auto v = *static_cast<const Vector2*>(value);
      return Floats({v.x, v.y});
    }
    case FieldKind::Vector3: {
      auto v = *static_cast<const Vector3*>(value);
      return Floats({v.x, v.y, v.z});
    }
    case FieldKind::Color: {
      auto c = *static_cast<const Color*>(value);
      return Floats({c.r, c.g, c.b, c.a});
    }
    case FieldKind::Rotation: {
      Vector3 euler = Math::ToEuler(*static_cast<const Quaternion*>(value));
      return Floats({euler.x, euler.y, euler.z});
    }
    case FieldKind::Enum: {
      int index = type.getEnum(value);
      // A value without a name is written as its number, which also keeps the lookup inside the
      // table: with three names, 2 writes the third name, while 3 and -1 write themselves.
      return index >= 0 && index < static_cast<int>(type.enumNames.size()) ? Json(type.enumNames[index]) : Json(index);
    }
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef: {
      // The handle is looked up on each write, and one that no longer resolves is written as null
      // without asking `pathOf`.
      void* target = HandleTable::Resolve(type.asRef(mutableValue)->GetHandle());
      if (target == nullptr) return nullptr;
      // The resolved pointer is untyped, so the field's kind has to choose the cast. A component
      // reference is written as the path of its owner, which doesn't tell which component was
      // meant.
      const Object* object = type.kind == FieldKind::ObjectRef ? static_cast<const Object*>(target)
                                                               : &static_cast<const Component*>(target)->GetObject();
      return pathOf(object);
    }
    case FieldKind::Asset: {
      std::shared_ptr<Asset> asset = type.getAsset(value);
      return asset ? Json(asset->name) : Json(nullptr);
    }
    case FieldKind::List: {
      Json list = Json::array();
      for (std::size_t i = 0; i < type.size(value); ++i)
        list.push_back(WriteValue(*type.element, type.at(mutableValue, i), pathOf));
      return list;
    }
    case FieldKind::Record: {
      Json record = Json::object();
      for (const FieldInfo& field : type.fields)
        record[field.name] = WriteValue(*field.type, field.access(mutableValue), pathOf);
      return record;
    }
    case FieldKind::Action: {
      const auto& action = *static_cast<const Action*>(value);
      Json written = {{"target", pathOf(action.target.Get())}, {"call", action.call}};
      // Without an argument the key is left out, which differs from an object argument with an
      // empty reference: that one still gets an "arg".
      if (action.argument.kind != ArgumentKind::None) written["arg"] = WriteArgument(action.argument, pathOf);
      return written;
    }
  }
  // Reached only by a kind that no case handles. The switch has no default, so compilers can warn
  // when a new FieldKind is missing here.
  return nullptr;
}

bool SameWritten(const FieldType& type, const void* one, const void* other) {
  auto* a = const_cast<void*>(one);  // the registry's accessors are not const-qualified
  auto* b = const_cast<void*>(other);
  auto sameFloats = [](std::initializer_list<float> x, std::initializer_list<float> y) {
    return std::equal(x.begin(), x.end(), y.begin(), y.end());  // as the written numbers compare: NaN never
  };
  switch (type.kind) {
    case FieldKind::Bool:
      return Equal<bool>(one, other);
    case FieldKind::Int:
      return Equal<int>(one, other);
    case FieldKind::Float:
      return Equal<float>(one, other);
    case FieldKind::String:
      return Equal<std::string>(one, other);
    case FieldKind::Vector2: {
      auto x = *static_cast<const Vector2*>(one), y = *static_cast<const Vector2*>(other);
      return sameFloats({x.x, x.y}, {y.x, y.y});
    }
    case FieldKind::Vector3: {
      auto x = *static_cast<const Vector3*>(one), y = *static_cast<const Vector3*>(other);
      return sameFloats({x.x, x.y, x.z}, {y.x, y.y, y.z});
    }
    case FieldKind::Color: {
      auto x = *static_cast<const Color*>(one), y = *static_cast<const Color*>(other);
      return sameFloats({x.r, x.g, x.b, x.a}, {y.r, y.g, y.b, y.a});
    }
    case FieldKind::Rotation: {
      // The angles are compared because they are what gets written. Comparing quaternions directly
      // would tell q and -q apart, though both are the same rotation.
      Vector3 x = Math::ToEuler(*static_cast<const Quaternion*>(one));
      Vector3 y = Math::ToEuler(*static_cast<const Quaternion*>(other));
      return sameFloats({x.x, x.y, x.z}, {y.x, y.y, y.z});
    }
    case FieldKind::Enum:
      return type.getEnum(one) == type.getEnum(other);
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef: {
      // Written as the path of the object, so two components of one object write the same.
      auto objectOf = [&](void* value) -> const Object* {
        void* target = HandleTable::Resolve(type.asRef(value)->GetHandle());
        // References that resolve to nothing become null here, so two of them count as the same,
        // and one of them differs from any live object.
        if (target == nullptr || type.kind == FieldKind::ObjectRef) return static_cast<const Object*>(target);
        return &static_cast<const Component*>(target)->GetObject();
      };
      return objectOf(a) == objectOf(b);
    }
    case FieldKind::Asset: {
      std::shared_ptr<Asset> x = type.getAsset(one), y = type.getAsset(other);
      // Only the name is written, so two separate assets with equal names match, as do two missing
      // ones; a missing asset never matches a present one.
      return x == y || (x && y && x->name == y->name);
    }
    case FieldKind::List: {
      const std::size_t size = type.size(one);
      // Comparing sizes first keeps the loop from indexing past the end of a shorter second list.
      if (size != type.size(other)) return false;
      for (std::size_t i = 0; i < size; ++i) {
        if (!SameWritten(*type.element, type.at(a, i), type.at(b, i))) return false;
      }
      return true;
    }
    case FieldKind::Record:
      // Stops at the first field that differs; a record with no fields equals any other of its
      // type.
      return std::all_of(type.fields.begin(), type.fields.end(), [&](const FieldInfo& field) {
        return SameWritten(*field.type, field.access(a), field.access(b));
      });
    case FieldKind::Action: {
      // Rare, and its argument compares as written numbers do (1 and 1.0 alike): compare the writing.
      const PathWriter address = [](const Object* object) { return Json(reinterpret_cast<std::uintptr_t>(object)); };
      // Addresses take the place of paths in both writings, so targets match when they are the
      // same object, and no scene paths are needed.
      return WriteValue(type, one, address) == WriteValue(type, other, address);
    }
  }
  return false;
}

Json WriteComponent(const Component& component, const PathWriter& pathOf) {
  Json fields = Json::object();
  const TypeInfo& type = component.Type();
  // Set before the loop, this key comes first in the output. A type that registers its own
  // "enabled" has it written by the loop instead, in the place of that field.
  if (type.FindField("enabled") == nullptr) fields["enabled"] = component.Enabled();
  // The cast only satisfies the accessors' signature; the component is read, not changed.
  auto* owner = const_cast<Component*>(&component);
  for (const FieldInfo& field : type.fields) fields[field.name] = WriteValue(*field.type, field.access(owner), pathOf);
  return fields;
}

}  // namespace Waystrike::App
