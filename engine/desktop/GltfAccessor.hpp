// A checked view of a glTF accessor: its elements lie inside their buffer, or it reports why
// not. Used by the glTF reader only.
#pragma once

#include <fmt/format.h>
#include <tiny_gltf.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace Waystrike::Engine {

/// Elements one accessor may have; more is refused rather than allocated.
constexpr std::size_t kMaxAccessorElements = 1u << 22;

inline int ComponentBytes(int type) {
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

/// An accessor's elements, each `width` components wide, checked to lie inside its buffer.
class AccessorView {
 public:
  AccessorView(const tinygltf::Model& model, int index, int width, std::string what, std::string& error)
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
  bool Valid() const { return data_ != nullptr || count_ == 0; }
  std::size_t Count() const { return count_; }
  /// Component `c` of element `i` as a number; normalised integers as 0..1 (or -1..1).
  float Float(std::size_t i, int c) const {
    const std::uint8_t* at = data_ + i * stride_ + static_cast<std::size_t>(c * ComponentBytes(type_));
    switch (type_) {
      case TINYGLTF_COMPONENT_TYPE_FLOAT: return Load<float>(at);
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return Scaled(Load<std::uint8_t>(at), 255.0f);
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return Scaled(Load<std::uint16_t>(at), 65535.0f);
      case TINYGLTF_COMPONENT_TYPE_BYTE: return std::max(Scaled(Load<std::int8_t>(at), 127.0f), -1.0f);
      case TINYGLTF_COMPONENT_TYPE_SHORT: return std::max(Scaled(Load<std::int16_t>(at), 32767.0f), -1.0f);
      default: return 0;
    }
  }
  /// Element `i` of a whole-number accessor (indices).
  std::uint32_t Whole(std::size_t i) const {
    const std::uint8_t* at = data_ + i * stride_;
    switch (type_) {
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return Load<std::uint8_t>(at);
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return Load<std::uint16_t>(at);
      default: return Load<std::uint32_t>(at);
    }
  }
  bool IsFloat() const { return type_ == TINYGLTF_COMPONENT_TYPE_FLOAT; }
  bool IsNormalized() const { return normalized_; }
  bool IsUnsignedWhole() const {
    return type_ == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE || type_ == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT ||
           type_ == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT;
  }

 private:
  template <class T>
  static T Load(const std::uint8_t* at) {
    T value;
    std::memcpy(&value, at, sizeof(T));
    return value;
  }
  float Scaled(float value, float top) const { return normalized_ ? value / top : value; }

  std::string what_;
  const std::uint8_t* data_ = nullptr;
  std::size_t count_ = 0, stride_ = 0, element_ = 0;
  int type_ = 0, width_ = 0;
  bool normalized_ = false;
};

}  // namespace Waystrike::Engine
