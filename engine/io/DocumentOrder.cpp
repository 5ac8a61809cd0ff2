// Errors in document order. The JSON pointers of one file's errors make a tree of steps; one
// walk of the document along that tree numbers its nodes in the order the document lists the
// values, visiting only the objects and arrays on the way to an error, so the work stays within
// the size of the document whatever the number of errors.
#include <algorithm>
#include <charconv>
#include <numeric>
#include <string_view>
#include <unordered_map>

#include "engine/files/JsonText.hpp"
#include "engine/io/JsonFile.hpp"

namespace Waystrike::Engine::LevelLoad {
namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

/// An array index as a pointer writes it ("0", "17": no sign, no leading zero), or kNone.
std::size_t IndexOf(std::string_view step) {
  if (step.size() > 1 && step[0] == '0') return kNone;
  std::size_t index = kNone;
  const auto [end, error] = std::from_chars(step.data(), step.data() + step.size(), index);
  return error == std::errc() && end == step.data() + step.size() ? index : kNone;
}

class PointerTree {
 public:
  /// The node of `pointer`, made with its steps when new.
  std::size_t Add(std::string_view pointer) {
    std::size_t node = 0;
    while (!pointer.empty()) {
      pointer.remove_prefix(1);  // the '/' before each step
      const std::size_t end = std::min(pointer.find('/'), pointer.size());
      std::string step = JsonPointerKeyOf(pointer.substr(0, end));
      pointer.remove_prefix(end);
      auto [found, made] = nodes_[node].steps.try_emplace(std::move(step), nodes_.size());
      if (made) nodes_.push_back({node, {}, kNone});
      node = found->second;
    }
    return node;
  }

  void Number(const Json& root) { Visit(0, root); }

  /// The place of `node` in the document; a step the document lacks takes its parent's.
  std::size_t Ordinal(std::size_t node) const {
    while (nodes_[node].ordinal == kNone) node = nodes_[node].parent;
    return nodes_[node].ordinal;
  }

 private:
  struct Node {
    std::size_t parent;
    std::unordered_map<std::string, std::size_t> steps;
    std::size_t ordinal;
  };

  void Visit(std::size_t node, const Json& value) {
    nodes_[node].ordinal = next_++;
    const auto& steps = nodes_[node].steps;
    if (steps.empty()) return;
    if (value.is_object()) {
      for (const auto& [key, child] : value.items()) {
        if (auto step = steps.find(key); step != steps.end()) Visit(step->second, child);
      }
    } else if (value.is_array()) {
      std::vector<std::pair<std::size_t, std::size_t>> indices;  // (index, node)
      for (const auto& [step, child] : steps) {
        const std::size_t index = IndexOf(step);
        if (index < value.size()) indices.emplace_back(index, child);
      }
      std::sort(indices.begin(), indices.end());
      for (const auto& [index, child] : indices) Visit(child, value[index]);
    }
  }

  std::vector<Node> nodes_{Node{kNone, {}, kNone}};
  std::size_t next_ = 0;
};

/// Puts the errors at `slots` in the order of their `keys` (the same order for equal keys),
/// each into one of those slots.
void Reorder(std::vector<LoadError>& errors, const std::vector<std::size_t>& slots,
             const std::vector<std::size_t>& keys) {
  std::vector<std::size_t> order(slots.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
  std::vector<LoadError> sorted;
  sorted.reserve(order.size());
  for (std::size_t k : order) sorted.push_back(std::move(errors[slots[k]]));
  for (std::size_t k = 0; k < slots.size(); ++k) errors[slots[k]] = std::move(sorted[k]);
}

}  // namespace

// The line that says more errors were dropped stays last: neither reorders it.

void Diagnostics::SortByDocument(std::size_t from, const std::string& file, const Json& root) {
  PointerTree tree;
  std::vector<std::size_t> slots;
  std::vector<std::size_t> nodes;
  for (std::size_t i = from; i < std::min(errors_.size(), kMaxErrors); ++i) {
    if (errors_[i].file != file) continue;
    slots.push_back(i);
    nodes.push_back(tree.Add(errors_[i].pointer));
  }
  if (slots.size() < 2) return;
  tree.Number(root);
  std::vector<std::size_t> places;
  for (std::size_t node : nodes) places.push_back(tree.Ordinal(node));
  Reorder(errors_, slots, places);
}

void Diagnostics::GroupByFile(const std::string& first) {
  std::vector<std::size_t> slots;
  std::vector<std::size_t> ranks;
  std::unordered_map<std::string_view, std::size_t> firstNamed{{first, 0}};
  for (std::size_t i = 0; i < std::min(errors_.size(), kMaxErrors); ++i) {
    slots.push_back(i);
    ranks.push_back(firstNamed.try_emplace(errors_[i].file, firstNamed.size()).first->second);
  }
  Reorder(errors_, slots, ranks);
}

}  // namespace Waystrike::Engine::LevelLoad
