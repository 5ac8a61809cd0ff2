// Counts heap allocations in a benchmark binary (global operator new is replaced there).
#pragma once

namespace Waystrike::Bench {

/// Allocations made through operator new since the program started.
long AllocationCount();

}  // namespace Waystrike::Bench
