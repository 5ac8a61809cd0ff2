// The one seeded random generator of a world; the same seed gives the same game.
#pragma once

#include <cstdint>
#include <random>

namespace Waystrike::Engine {

class Random {
 public:
  explicit Random(std::uint64_t seed = 0) { Seed(seed); }
  void Seed(std::uint64_t seed);
  /// Uniform decimal between `a` and `b`, both ends included.
  float Range(float a, float b);
  /// Uniform whole number from `a` to `b` − 1; `a` when the range is empty.
  int Range(int a, int b);
  /// Uniform decimal in 0..1, both ends included.
  float Value();

 private:
  // mt19937's output sequence is fixed by the standard; the distributions are not, so the
  // mapping to ranges is our own.
  std::mt19937 engine_;
};

}  // namespace Waystrike::Engine
