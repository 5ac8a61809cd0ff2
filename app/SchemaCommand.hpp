// `waystrike schema`: the JSON Schema (draft 2020-12) of scene and template files, generated
// from the type registry so that editors offer completion and validation.
#pragma once


#include "app/CliFwd.hpp"
#include "app/ValueWriter.hpp"

namespace Waystrike::App {

/// The schema of every registered component, record and asset kind.
Json LevelSchema();

void AddSchemaCommand(CLI::App& parent, int& exitCode);

}  // namespace Waystrike::App
