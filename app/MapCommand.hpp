// `waystrike map FILE -o OUT.svg`: a top-down picture of a level (x to the right, z up the
// page) with its objects, their names and every component's editor marks in their colours.
#pragma once

#include <string>

#include "app/CliFwd.hpp"
#include "engine/scene/World.hpp"

namespace Waystrike::App {

/// The picture of the world's objects and marks as an SVG document.
std::string DrawMap(const Engine::World& world);

void AddMapCommand(CLI::App& parent, int& exitCode);

}  // namespace Waystrike::App
