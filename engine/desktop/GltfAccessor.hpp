// A checked view of a glTF accessor: its elements lie inside their buffer, or it reports why
// not. Used by the glTF reader only.
#pragma once

#include <tiny_gltf.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace Waystrike::Engine {

/// Elements one accessor may have; more is refused rather than allocated.
constexpr std::size_t kMaxAccessorElements = 1u << 22;

/// glTF's largest byte stride between two elements.
constexpr std::size_t kMaxByteStride = 252;

/// Bytes of one component of a TINYGLTF_COMPONENT_TYPE_*, or 0 for an unknown type.
int ComponentBytes(int type);

/// True for the component types indices may have.
inline bool IsUnsignedWholeType(int type) {
  return type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE || type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT ||
         type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT;
}

/// An accessor's elements, each `width` components wide, checked to lie inside its buffer.
class AccessorView {
 public:
  AccessorView(const tinygltf::Model& model, int index, int width, std::string what, std::string& error);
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

 private:
  /// The view lies in its buffer and the elements from `offset` in the view.
  bool Fits(const tinygltf::Model& model, const tinygltf::BufferView& view, std::size_t offset) const;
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
