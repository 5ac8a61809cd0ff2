// A registered field's value as one line of text for the debug overlay, read through the type
// registry as dumps are: numbers, vectors, enums by name, references as object paths.
#pragma once

#include <string>

#include "engine/registry/Registry.hpp"

namespace Waystrike::Engine {

/// `value` of `type`; long lists are cut after a few entries.
std::string FieldText(const FieldType& type, const void* value);

}  // namespace Waystrike::Engine
