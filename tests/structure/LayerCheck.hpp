// The layer check: the allowed include arrows, read from the table in docs/architecture.md, held
// against every project include of the source tree.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Waystrike::Testing {

/// The table of allowed arrows of the architecture notes: each node and the nodes it may include.
/// A node is a folder ("engine/scene", "core") or a single header ("engine/io/Format.hpp").
struct LayerTable {
  std::map<std::string, std::vector<std::string>> mayInclude;
  /// Rows that could not be read, and nodes listed without a row of their own.
  std::vector<std::string> problems;
};

/// Reads the table headed "From | May include".
LayerTable ReadLayerTable(std::string_view markdown);

/// A cycle of allowed arrows, written "a → b → a"; empty when there is none.
std::string FindCycle(const LayerTable& table);

/// Allowed arrows that leave the engine for a game or app node.
std::vector<std::string> EngineArrowsOut(const LayerTable& table);

/// Every fault of the tree under `root`, one line each: an include the table does not allow
/// (file:line first), or a source file of no node.
std::vector<std::string> CheckLayers(const std::filesystem::path& root, const LayerTable& table);

}  // namespace Waystrike::Testing
