// Counts heap allocations in a benchmark binary: malloc and its relatives (so that libraries
// count too) and the replaced global operator new. Sanitizer builds count operator new only.
#pragma once

namespace Waystrike::Bench {

/// Allocations made since the program started.
long AllocationCount();
/// True when malloc itself is counted (not in sanitizer builds).
bool CountsMalloc();

}  // namespace Waystrike::Bench
