// A model's images: kept encoded while the model is read, and decoded only when a texture uses
// one, within the caps of sprite images checked from the header first, so that a few bytes
// claiming a huge picture cost nothing. Used by the glTF reader only.
#pragma once

#include <tiny_gltf.h>

#include <string>

#include "engine/desktop/GltfReader.hpp"

namespace Waystrike::Engine {

/// The glTF library's image callback: keeps the encoded bytes in `image->image`, decoding nothing.
bool KeepEncodedImage(tinygltf::Image* image, int index, std::string* error, std::string* warning, int width,
                      int height, const unsigned char* bytes, int size, void* user);

/// Decodes an image kept by KeepEncodedImage to RGBA; false, with `error` saying why, for one
/// that is not a picture or is larger than the caps.
bool DecodeModelImage(const tinygltf::Image& image, ModelImage& rgba, std::string& error);

}  // namespace Waystrike::Engine
