// Accessor checks: the element size, the count limit and the buffer bounds.
#include "engine/desktop/GltfAccessor.hpp"

#include <fmt/format.h>

namespace Waystrike::Engine {

int ComponentBytes(int type) {
  switch (type) {
    case TINYGLTF_COMPONENT_TYPE_BYTE:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return 1;
    case TINYGLTF_COMPONENT_TYPE_SHORT:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return 2;
    case TINYGLTF_COMPONENT_TYPE_INT:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
    case TINYGLTF_COMPONENT_TYPE_FLOAT: return 4;
    // The AccessorView constructor treats 0 as a reason to refuse the accessor.
    default: return 0;
  }
}

// Every sum is taken only once its parts are known to fit, so that huge values from a file
// cannot wrap around.
bool AccessorView::Fits(const tinygltf::Model& model, const tinygltf::BufferView& view, std::size_t offset) const {
  if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= model.buffers.size()) return false;
  const std::size_t size = model.buffers[static_cast<std::size_t>(view.buffer)].data.size();
  // The offset is compared with the size first, so the subtraction after it cannot go below zero.
  if (view.byteOffset > size || view.byteLength > size - view.byteOffset) return false;
  // An empty accessor needs no bytes, and count_ - 1 below would wrap around for it.
  if (count_ == 0) return true;
  // count_ and stride_ are bounded, so their product is far from overflowing.
  const std::size_t span = stride_ * (count_ - 1) + element_;
  // The last element takes only its own bytes, not a whole stride: 3 elements of 12 bytes at a
  // stride of 16 span 2 * 16 + 12 = 44.
  return offset <= view.byteLength && span <= view.byteLength - offset;
}

// Runs the checks in a fixed order and sets data_ only when all have passed. A refusal is told
// through error, which callers should test, because Valid() also holds for a count of zero.
AccessorView::AccessorView(const tinygltf::Model& model, int index, int width, std::string what, std::string& error)
    : what_(std::move(what)) {
  if (index < 0 || static_cast<std::size_t>(index) >= model.accessors.size()) {
    error = fmt::format("{} names accessor {}, which does not exist", what_, index);
    return;
  }
  const tinygltf::Accessor& accessor = model.accessors[static_cast<std::size_t>(index)];
  type_ = accessor.componentType;
  normalized_ = accessor.normalized;
  count_ = accessor.count;
  width_ = width;
  const int bytes = ComponentBytes(type_);
  if (accessor.sparse.isSparse) {
    error = fmt::format("{}: sparse accessors are not supported", what_);
  } else if (tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(accessor.type)) != width || bytes == 0) {
    error = fmt::format("{}: expected {} component(s) an element", what_, width);
  } else if (count_ > kMaxAccessorElements) {
    // This limit and the stride limit are tested before Fits multiplies the two: 4194304 * 252 is
    // about 1.06 billion, which fits even 32 bits.
    error = fmt::format("{}: {} elements, more than the {} a model may have", what_, count_, kMaxAccessorElements);
  } else if (accessor.bufferView < 0 || static_cast<std::size_t>(accessor.bufferView) >= model.bufferViews.size()) {
    error = fmt::format("{}: the accessor has no buffer view", what_);
  } else {
    const tinygltf::BufferView& view = model.bufferViews[static_cast<std::size_t>(accessor.bufferView)];
    element_ = static_cast<std::size_t>(bytes * width);
    // A stride of 0 means the elements are tightly packed, so three floats advance by 12 bytes.
    stride_ = view.byteStride != 0 ? view.byteStride : element_;
    // A stride shorter than the element would make neighbours overlap.
    if (stride_ < element_ || stride_ > kMaxByteStride) {
      error = fmt::format("{}: a byte stride of {} for elements of {} bytes", what_, stride_, element_);
    } else if (!Fits(model, view, accessor.byteOffset)) {
      error = fmt::format("{}: the data runs past the end of its buffer", what_);
    } else {
      // The accessor's offset counts from its view and the view's from the buffer, so both are
      // added.
      data_ = model.buffers[static_cast<std::size_t>(view.buffer)].data.data() + view.byteOffset + accessor.byteOffset;
    }
  }
}

}  // namespace Waystrike::Engine
