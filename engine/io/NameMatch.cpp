// Edit distance over short names with the plain two-row table. Level files are hostile input,
// so the work of one look-up is bounded: long names get no hint, candidates whose length alone
// rules them out are skipped, and the table cells filled per look-up are capped.
#include "engine/io/NameMatch.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

namespace Waystrike::Engine {

namespace {

constexpr std::size_t kMaxNameLength = 64;  // a longer name is no misspelling worth a hint
constexpr std::size_t kMaxCells = 1u << 18;  // table cells one look-up may fill

// Twice the edit distance, so that a change of letter case can cost 1 (half an edit).
int DoubledDistance(std::string_view a, std::string_view b) {
  std::vector<int> previous(b.size() + 1), current(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) previous[j] = static_cast<int>(2 * j);
  for (std::size_t i = 1; i <= a.size(); ++i) {
    current[0] = static_cast<int>(2 * i);
    for (std::size_t j = 1; j <= b.size(); ++j) {
      int substitute =
          a[i - 1] == b[j - 1] ? 0
          : std::tolower(static_cast<unsigned char>(a[i - 1])) == std::tolower(static_cast<unsigned char>(b[j - 1]))
              ? 1
              : 2;
      current[j] = std::min({previous[j] + 2, current[j - 1] + 2, previous[j - 1] + substitute});
    }
    std::swap(previous, current);
  }
  return previous[b.size()];
}

}  // namespace

std::string ClosestName(std::string_view name, const std::vector<std::string_view>& candidates) {
  if (name.size() > kMaxNameLength) return {};
  // A third of the letters may differ, at least two.
  int allowed = 2 * std::max<int>(2, static_cast<int>(name.size()) / 3);
  std::string_view best;
  int bestDistance = allowed + 1;
  std::size_t cells = 0;
  for (std::string_view candidate : candidates) {
    // Each letter of difference in length is an edit at least.
    std::size_t lengthDifference = std::max(name.size(), candidate.size()) - std::min(name.size(), candidate.size());
    if (2 * lengthDifference >= static_cast<std::size_t>(bestDistance)) continue;
    cells += (name.size() + 1) * (candidate.size() + 1);
    if (cells > kMaxCells) break;
    int distance = DoubledDistance(name, candidate);
    if (distance < bestDistance) bestDistance = distance, best = candidate;
  }
  return std::string(best);
}

std::string DidYouMean(std::string_view name, const std::vector<std::string_view>& candidates) {
  std::string closest = ClosestName(name, candidates);
  return closest.empty() ? std::string() : fmt::format(" (did you mean \"{}\"?)", closest);
}

}  // namespace Waystrike::Engine
