// A whole-number option of a benchmark's own (`--name=N`), taken out of the arguments before
// Google Benchmark reads the rest, which it would refuse.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace Waystrike::Bench {

/// Sets `value` from `flag` (at least `minimum`) when it is given, and removes it from argv.
inline void TakeCountFlag(int& argc, char** argv, std::string_view flag, int minimum, int& value) {
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument.starts_with(flag)) {
      value = std::max(minimum, std::atoi(argv[i] + flag.size()));
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
}

}  // namespace Waystrike::Bench
