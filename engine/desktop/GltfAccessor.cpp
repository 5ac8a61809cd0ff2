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
    default: return 0;
  }
}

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
    error = fmt::format("{}: {} elements, more than the {} a model may have", what_, count_, kMaxAccessorElements);
  } else if (accessor.bufferView < 0 || static_cast<std::size_t>(accessor.bufferView) >= model.bufferViews.size()) {
    error = fmt::format("{}: the accessor has no buffer view", what_);
  } else {
    const tinygltf::BufferView& view = model.bufferViews[static_cast<std::size_t>(accessor.bufferView)];
    element_ = static_cast<std::size_t>(bytes * width);
    stride_ = view.byteStride != 0 ? view.byteStride : element_;
    const bool viewFits = view.buffer >= 0 && static_cast<std::size_t>(view.buffer) < model.buffers.size() &&
                          view.byteOffset + view.byteLength <= model.buffers[static_cast<std::size_t>(view.buffer)].data.size();
    const std::size_t start = view.byteOffset + accessor.byteOffset;
    if (!viewFits || (count_ > 0 && start + stride_ * (count_ - 1) + element_ > view.byteOffset + view.byteLength)) {
      error = fmt::format("{}: the data runs past the end of its buffer", what_);
    } else {
      data_ = model.buffers[static_cast<std::size_t>(view.buffer)].data.data() + start;
    }
  }
}

}  // namespace Waystrike::Engine
