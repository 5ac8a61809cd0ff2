/*
 * Draws floats and integers from one seeded engine, so equal seeds and calls repeat the sequence.
 */
#include "engine/scene/Random.hpp"

namespace Waystrike::Engine {

// Folds the high half in: 2^32 + 5 seeds with 4.
void Random::Seed(std::uint64_t seed) { engine_.seed(static_cast<std::mt19937::result_type>(seed ^ (seed >> 32))); }

float Random::Value() {
  return static_cast<float>(static_cast<double>(engine_()) / static_cast<double>(std::mt19937::max()));
}

float Random::Range(float a, float b) { return a + (b - a) * Value(); }

int Random::Range(int a, int b) {
  // An empty range returns `a` without a draw; otherwise `b` is excluded.
  if (b <= a) return a;
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
  // Rejection keeps every value equally likely.
  const std::uint64_t limit = (std::uint64_t{1} << 32) / span * span;
  // For span 6, draws from 4294967292 up are repeated.
  std::uint64_t draw = engine_();
  while (draw >= limit) draw = engine_();
  return static_cast<int>(a + static_cast<std::int64_t>(draw % span));
}

}  // namespace Waystrike::Engine
