// Copies of object trees: every registered field of every component, references inside the
// copied tree remapped to the copies. The look-up tables are the world's scratch, so a steady
// stream of copies allocates nothing.
#include <algorithm>

#include "engine/registry/Registry.hpp"
#include "engine/scene/Action.hpp"
#include "engine/scene/World.hpp"

namespace Waystrike::Engine {
namespace {

using HandleMap = std::vector<std::pair<std::uint32_t, Handle>>;

void Remap(const FieldType& type, void* value, const HandleMap& objects, const HandleMap& components);

// Binary search by index, so the map must already be sorted by its first member. A reference to
// something outside the copied tree has no entry and keeps pointing where the original's does.
void RemapRef(RefBase& ref, const HandleMap& map) {
  const std::uint32_t index = ref.GetHandle().index;
  auto found = std::lower_bound(map.begin(), map.end(), index,
                                [](const auto& entry, std::uint32_t wanted) { return entry.first < wanted; });
  // The map is keyed by index alone, so the handle must also still resolve; without that test a
  // dead reference sharing an index with a copied source would be pointed at the copy.
  if (found != map.end() && found->first == index && HandleTable::Resolve(ref.GetHandle()) != nullptr) {
    ref.SetHandle(found->second);
  }
}

// Rewrites references in place, descending through lists and records until it meets a reference or
// an action. Values of other kinds are left as copied.
void Remap(const FieldType& type, void* value, const HandleMap& objects, const HandleMap& components) {
  switch (type.kind) {
    case FieldKind::ObjectRef: RemapRef(*type.asRef(value), objects); break;
    case FieldKind::ComponentRef: RemapRef(*type.asRef(value), components); break;
    case FieldKind::Action: {
      auto& action = *static_cast<Action*>(value);
      RemapRef(action.target, objects);
      RemapRef(action.argument.object, objects);
      break;
    }
    case FieldKind::List:
      for (std::size_t i = 0; i < type.size(value); ++i) Remap(*type.element, type.at(value, i), objects, components);
      break;
    case FieldKind::Record:
      for (const FieldInfo& field : type.fields) Remap(*field.type, field.access(value), objects, components);
      break;
    default: break;
  }
}

/// Whether any field of the type can hold a reference, so that copies of plain types skip remapping.
bool HoldsReferences(const FieldType& type) {
  switch (type.kind) {
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef:
    case FieldKind::Action: return true;
    case FieldKind::List: return HoldsReferences(*type.element);
    case FieldKind::Record:
      return std::any_of(type.fields.begin(), type.fields.end(),
                         [](const FieldInfo& field) { return HoldsReferences(*field.type); });
    default: return false;
  }
}

}  // namespace

// Builds and remaps the copy but leaves naming and publishing to FinishCopy, which must follow.
// The scratch tables are cleared on entry and not needed after return, so a later copy may reuse
// them.
Object& World::CopyStaged(const Object& original, Object* parent) {
  copiedObjects_.clear();
  copiedComponents_.clear();
  copies_.clear();
  auto copyNode = [&](auto& self, const Object& source, Object* copyParent) -> Object& {
    Object& copy = NewObject(source.name_, copyParent, false);
    copy.tag_.assign(source.tag_);
    copy.activeSelf_ = source.activeSelf_;
    copy.RefreshOnness();
    copy.transform_.position = source.transform_.position;
    copy.transform_.rotation = source.transform_.rotation;
    copy.transform_.scale = source.transform_.scale;
    // Source index paired with the copy's handle, in the order the tree is walked: parent first,
    // then children.
    copiedObjects_.push_back({source.handle_.index, copy.handle_});
    copies_.push_back(&copy);
    for (const Component* component : source.components_) {
      const TypeInfo& type = component->Type();
      std::unique_ptr<Component> made = type.create();
      for (const FieldInfo& field : type.fields) {
        // Destination first, source second. References copied here still name the originals until
        // the last pass below.
        field.type->copy(field.access(made.get()), field.access(const_cast<Component*>(component)));
      }
      made->object_ = &copy;
      made->type_ = &type;
      made->enabled_ = component->enabled_;
      made->handle_ = HandleTable::Acquire(static_cast<Component*>(made.get()));
      copiedComponents_.push_back({component->handle_.index, made->handle_});
      // From here the object's component list owns the raw pointer, and DeleteTree deletes it.
      copy.components_.push_back(made.release());
    }
    for (const Object* child : source.children_) self(self, *child, &copy);
    return copy;
  };
  // The copy is built at the root and moved under `parent` only when complete, so copying an
  // object under itself (or under one of its descendants) never meets the copy.
  Object& root = copyNode(copyNode, original, nullptr);
  if (parent != nullptr) {
    // Detach runs while parent_ is still null and Attach once it is set, so each sees the matching
    // place in the hierarchy. The onness worked out at the root is then refreshed under the new
    // parent.
    Detach(root);
    root.parent_ = parent;
    Attach(root);
    root.RefreshOnness();
  }
  const auto byIndex = [](const auto& a, const auto& b) { return a.first < b.first; };
  // RemapRef's binary search needs this order: sources met as 7, 3, 5 become 3, 5, 7.
  std::sort(copiedObjects_.begin(), copiedObjects_.end(), byIndex);
  std::sort(copiedComponents_.begin(), copiedComponents_.end(), byIndex);
  // A separate pass, because a field may refer to an object copied later: a parent's reference to
  // its second child has no entry until that child is made.
  for (Object* copy : copies_) {
    for (Component* component : copy->components_) {
      for (const FieldInfo& field : component->Type().fields) {
        if (HoldsReferences(*field.type)) Remap(*field.type, field.access(component), copiedObjects_, copiedComponents_);
      }
    }
  }
  return root;
}

// Only the copied root gets the suffix, so "Crate" becomes "Crate(Clone)" and its children keep
// their names. A parentless copy that should not be live yet is noted in builtRoots_ while a build
// is under way.
void World::FinishCopy(Object& copy) {
  copy.name_ += "(Clone)";
  ++hierarchyEpoch_;
  if (ShouldBeLive(copy.parent_)) {
    Publish(copy);
  } else if (copy.parent_ == nullptr && buildDepth_ > 0) {
    builtRoots_.push_back(&copy);
  }
}

Object& World::Instantiate(const Object& original) {
  return Instantiate(original, original.Position(), original.Rotation(), nullptr);
}

Object& World::Instantiate(const Object& original, Vector3 position, Quaternion rotation) {
  return Instantiate(original, position, rotation, nullptr);
}

// Keeps the transform values copied from the original, whereas the overloads taking a position and
// rotation overwrite them.
Object& World::Instantiate(const Object& original, Object* parent) {
  Object& copy = CopyStaged(original, parent);
  FinishCopy(copy);
  return copy;
}

Object& World::Instantiate(const Object& original, Vector3 position, Quaternion rotation, Object* parent) {
  Object& copy = CopyStaged(original, parent);
  // Placed before FinishCopy, so that whatever publishing sets off finds the copy at its final
  // position.
  copy.SetPosition(position);
  copy.SetRotation(rotation);
  FinishCopy(copy);
  return copy;
}

}  // namespace Waystrike::Engine
