// Writes what the GL context has just drawn to a PNG file.
#pragma once

#include <string>

#include "engine/math/Math.hpp"

namespace Waystrike::Engine {

/// Reads the `pixels`-sized frame drawn into the back buffer; false (logged) when the file
/// cannot be written.
bool WriteScreenshot(const std::string& file, Vector2 pixels);

}  // namespace Waystrike::Engine
