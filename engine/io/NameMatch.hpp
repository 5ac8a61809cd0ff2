// The closest known name to a misspelt one, for "did you mean" hints in error messages.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Waystrike::Engine {

/// The candidate nearest to `name` by edit distance (letter case counts half), or "" when
/// none is close enough to be a likely misspelling. The work is bounded whatever the input:
/// a name of more than 64 letters gets no match, and a look-up through very many candidates
/// stops after a fixed amount of comparing.
std::string ClosestName(std::string_view name, const std::vector<std::string_view>& candidates);

/// " (did you mean \"x\"?)", or "" when nothing is close.
std::string DidYouMean(std::string_view name, const std::vector<std::string_view>& candidates);

}  // namespace Waystrike::Engine
