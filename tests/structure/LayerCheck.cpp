/*
 * Checks the quoted includes of the source folders against a Markdown table of which node may
 * include which. ReadLayerTable turns the table into a map and collects faulty rows in its
 * `problems` instead of stopping. FindCycle and EngineArrowsOut judge that map alone, while
 * CheckLayers reads the files, resolves each include to a path under the root and asks Layers for
 * the node on both sides. Arrows are followed through, so rows a to b and b to c also let a
 * include c. CheckLayers does not look at the table's own `problems`, so a caller has to check
 * those separately.
 */
#include "tests/structure/LayerCheck.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <set>

namespace Waystrike::Testing {
namespace {

namespace fs = std::filesystem;

// Top-level folders that hold no shipped code (examples/ holds games on the kit); every other one
// is checked.
const std::set<std::string, std::less<>> kOutsideTheLayers = {"bench", "content", "docs", "examples", "scripts", "tests"};

// The result is a view into the caller's text and must not outlive it. Dropping the carriage
// return lets files with Windows line ends read the same.
std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

/// "| a | b |" as {"a", "b"}.
std::vector<std::string_view> Cells(std::string_view line) {
  line = Trim(line);
  // Needs a line that starts with a bar, which the callers have checked; removing a prefix from an
  // empty view is undefined.
  line.remove_prefix(1);
  if (!line.empty() && line.back() == '|') line.remove_suffix(1);
  std::vector<std::string_view> cells;
  for (std::size_t start = 0;;) {
    const std::size_t end = line.find('|', start);
    // For the last cell `end` is npos, and substr cuts the oversized length down to what is left.
    cells.push_back(Trim(line.substr(start, end - start)));
    if (end == std::string_view::npos) return cells;
    start = end + 1;
  }
}

/// The names in backticks of a cell.
std::vector<std::string> Quoted(std::string_view cell) {
  std::vector<std::string> names;
  for (std::size_t open = cell.find('`'); open != std::string_view::npos; open = cell.find('`', open)) {
    const std::size_t close = cell.find('`', open + 1);
    // A backtick without a partner ends the search, and the names found so far are kept.
    if (close == std::string_view::npos) break;
    names.emplace_back(cell.substr(open + 1, close - open - 1));
    open = close + 1;
  }
  return names;
}

// True for a line such as "|---|:---:|", which Markdown puts between a table's header and its
// rows.
bool IsSeparator(std::string_view line) {
  line = Trim(line);
  return line.starts_with('|') && line.find_first_not_of("|-: ") == std::string_view::npos;
}

bool IsLayerHeader(std::string_view header) {
  const std::vector<std::string_view> cells = Cells(header);
  return cells.size() == 2 && cells[0] == "From" && cells[1] == "May include";
}

// `number` counts from 1, as an editor does. A faulty row is reported and skipped, so that one run
// can name several.
void ReadRow(std::string_view line, std::size_t number, LayerTable& table) {
  const std::vector<std::string_view> cells = Cells(line);
  const std::vector<std::string> from = cells.empty() ? std::vector<std::string>() : Quoted(cells[0]);
  if (cells.size() != 2 || from.size() != 1) {
    table.problems.push_back(
        fmt::format("line {}: a layer row is one node in backticks, then the nodes it may include", number));
    return;
  }
  // emplace leaves an existing entry alone: the first row counts, and the targets of the second
  // are dropped.
  if (!table.mayInclude.emplace(from[0], Quoted(cells[1])).second) {
    table.problems.push_back(fmt::format("line {}: `{}` has a second row", number, from[0]));
  }
}

// Has to run after the last row is read, because a row may name a node whose own row comes further
// down. An empty map is reported too, so a renamed heading cannot pass for a table without faults.
void CheckNodesHaveRows(LayerTable& table) {
  if (table.mayInclude.empty()) table.problems.push_back("no table headed \"From | May include\"");
  for (const auto& [from, targets] : table.mayInclude) {
    for (const std::string& target : targets) {
      if (!table.mayInclude.contains(target)) {
        table.problems.push_back(fmt::format("`{}` (in the row of `{}`) has no row of its own", target, from));
      }
    }
  }
}

/// The target of an `#include "…"` line, or empty.
std::string_view IncludedName(std::string_view line) {
  line = Trim(line);
  if (!line.starts_with('#')) return {};
  // The preprocessor allows blanks between the hash and the word, as in "#  include".
  line = Trim(line.substr(1));
  if (!line.starts_with("include")) return {};
  line = Trim(line.substr(7));
  // Includes in angle brackets end here and are not checked.
  if (!line.starts_with('"')) return {};
  const std::size_t close = line.find('"', 1);
  return close == std::string_view::npos ? std::string_view() : line.substr(1, close - 1);
}

/// The included file as a path from the root: looked up from the root, then beside the including
/// file; empty for headers that are not ours.
std::string ResolveInclude(const fs::path& root, const std::string& file, std::string_view name) {
  // Normalising removes the dots, so "../scene/World.hpp" included from engine/ui/Text.hpp becomes
  // engine/scene/World.hpp and can be matched with the table's names.
  for (const fs::path& candidate : {fs::path(name), fs::path(file).parent_path() / name}) {
    if (fs::is_regular_file(root / candidate)) return candidate.lexically_normal().generic_string();
  }
  return {};
}

std::vector<std::string> SourceFiles(const fs::path& root) {
  std::vector<std::string> files;
  for (const fs::directory_entry& top : fs::directory_iterator(root)) {
    const std::string name = top.path().filename().string();
    // The prefix test also skips folders such as build-debug. Files lying directly in the root are
    // not collected either.
    if (!top.is_directory() || name.starts_with('.') || name.starts_with("build") || kOutsideTheLayers.contains(name)) {
      continue;
    }
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(top.path())) {
      const fs::path& path = entry.path();
      if (entry.is_regular_file() && (path.extension() == ".hpp" || path.extension() == ".cpp")) {
        files.push_back(path.lexically_relative(root).generic_string());
      }
    }
  }
  // Directory iteration has no fixed order; sorting keeps the list of problems the same from run
  // to run.
  std::sort(files.begin(), files.end());
  return files;
}

/// The table's arrows, followed through: which node may include which.
class Layers {
 public:
  // Works out every node's reach once, so that Allows is a plain lookup. The table is kept by
  // reference and has to outlive this object unchanged.
  explicit Layers(const LayerTable& table) : table_(table) {
    for (const auto& [node, targets] : table.mayInclude) Follow(node, reach_[node]);
  }

  /// The most specific node holding `file`: the file itself, the source of a single-header
  /// node, or a folder above it. Empty when none does.
  std::string NodeOf(std::string_view file) const {
    std::string best;
    for (const auto& [node, targets] : table_.mayInclude) {
      // The slash test keeps engine/uikit/A.hpp out of a node engine/ui. Equality is tested first,
      // so the index stays within the file name.
      const bool holds = file == node || (file.starts_with(node) && file[node.size()] == '/') ||
                         (node.ends_with(".hpp") && file == node.substr(0, node.size() - 4) + ".cpp");
      // The longest name wins: engine/ui/Text.cpp goes to a node engine/ui/Text.hpp rather than to
      // engine/ui.
      if (holds && node.size() > best.size()) best = node;
    }
    return best;
  }

  // `from` must be a node with a row, or at() throws; CheckLayers passes only names that NodeOf
  // found.
  bool Allows(const std::string& from, const std::string& to) const { return reach_.at(from).contains(to); }

 private:
  void Follow(const std::string& node, std::set<std::string>& reached) const {
    // Inserting before following the arrows ends the recursion on a cycle. It also puts a node in
    // its own reach, so files of one node may include each other.
    if (!reached.insert(node).second) return;
    auto row = table_.mayInclude.find(node);
    if (row == table_.mayInclude.end()) return;
    for (const std::string& target : row->second) Follow(target, reached);
  }

  const LayerTable& table_;
  std::map<std::string, std::set<std::string>> reach_;
};

}  // namespace

LayerTable ReadLayerTable(std::string_view markdown) {
  LayerTable table;
  std::vector<std::string_view> lines;
  // With the last line `end` is the text's size, so `start` moves one past it and the loop stops.
  // A text ending in a line break gives one more, empty line.
  for (std::size_t start = 0; start <= markdown.size();) {
    const std::size_t end = std::min(markdown.find('\n', start), markdown.size());
    lines.push_back(markdown.substr(start, end - start));
    start = end + 1;
  }
  bool inTable = false;
  bool layerTable = false;
  // A table begins at a bar line followed by a separator and ends at the first line without a bar.
  // Rows of other tables are passed over because `layerTable` stays false for them.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!Trim(lines[i]).starts_with('|')) {
      inTable = false;
    } else if (!inTable && i + 1 < lines.size() && IsSeparator(lines[i + 1])) {
      inTable = true;
      layerTable = IsLayerHeader(lines[i]);
      // Steps over the separator, which would otherwise be read as a faulty row.
      ++i;
    } else if (inTable && layerTable) {
      ReadRow(lines[i], i + 1, table);
    }
  }
  CheckNodesHaveRows(table);
  return table;
}

std::string FindCycle(const LayerTable& table) {
  // A node not in the map has not been visited. One marked true is finished and led to no cycle,
  // so meeting it again by another route is no fault.
  std::map<std::string, bool> done;  // false: on the path being walked
  std::vector<std::string> path;
  std::function<std::string(const std::string&)> walk = [&](const std::string& node) -> std::string {
    done[node] = false;
    path.push_back(node);
    auto row = table.mayInclude.find(node);
    for (const std::string& next : row == table.mayInclude.end() ? std::vector<std::string>() : row->second) {
      auto seen = done.find(next);
      if (seen != done.end() && !seen->second) {
        std::string cycle;
        // Starts at the repeated node and leaves out the way to it: with the path a, b, c and an
        // arrow from c to b, the result is "b → c → b".
        for (auto it = std::find(path.begin(), path.end(), next); it != path.end(); ++it) cycle += *it + " → ";
        return cycle + next;
      }
      if (seen == done.end()) {
        if (std::string cycle = walk(next); !cycle.empty()) return cycle;
      }
    }
    path.pop_back();
    done[node] = true;
    return {};
  };
  for (const auto& [node, targets] : table.mayInclude) {
    if (done.contains(node)) continue;
    if (std::string cycle = walk(node); !cycle.empty()) return cycle;
  }
  return {};
}

// Looking at single arrows is enough: a longer way out of the engine has to cross its border in
// one of them.
std::vector<std::string> EngineArrowsOut(const LayerTable& table) {
  std::vector<std::string> arrows;
  for (const auto& [from, targets] : table.mayInclude) {
    for (const std::string& target : targets) {
      if (from.starts_with("engine/") && !target.starts_with("engine/")) arrows.push_back(from + " → " + target);
    }
  }
  return arrows;
}

std::vector<std::string> CheckLayers(const fs::path& root, const LayerTable& table) {
  const Layers layers(table);
  std::vector<std::string> problems;
  for (const std::string& file : SourceFiles(root)) {
    const std::string from = layers.NodeOf(file);
    if (from.empty()) {
      // Reported once for the file, whose includes are then skipped, since there is no row to
      // judge them by.
      problems.push_back(fmt::format("{}: belongs to no node of the layer table; give its folder a row", file));
      continue;
    }
    std::ifstream in(root / file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      const std::string_view name = IncludedName(line);
      const std::string target = name.empty() ? std::string() : ResolveInclude(root, file, name);
      // Passes over lines without a quoted include and names that match no file under the root,
      // such as a library's header.
      if (target.empty()) continue;
      const std::string to = layers.NodeOf(target);
      if (to.empty()) {
        problems.push_back(
            fmt::format("{}:{}: includes \"{}\", which belongs to no node of the layer table", file, number, name));
      } else if (!layers.Allows(from, to)) {
        problems.push_back(fmt::format("{}:{}: includes \"{}\": {} may not include {}", file, number, name, from, to));
      }
    }
  }
  return problems;
}

}  // namespace Waystrike::Testing
