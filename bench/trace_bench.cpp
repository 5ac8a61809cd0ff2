// Trace paths of objects among many same-named siblings: with the keys kept per sibling list, a
// traced path costs its depth, so tracing every one of N copies stays linear in N.
#include <benchmark/benchmark.h>

#include "engine/scene/NameKeys.hpp"
#include "engine/scene/World.hpp"

namespace Waystrike::Bench {

using namespace Waystrike::Engine;

namespace {

void BM_PathOfEverySibling(benchmark::State& state) {
  World world;
  Object& grid = world.CreateObject("Grid");
  std::vector<Object*> icons;
  for (int i = 0; i < state.range(0); ++i) icons.push_back(&world.CreateObject("Health", &grid));
  for (auto _ : state) {
    // A rename starts the keys afresh, as a hierarchy change between traced frames does.
    grid.SetName("Grid");
    for (const Object* icon : icons) benchmark::DoNotOptimize(KeyedPath(*icon));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PathOfEverySibling)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
}  // namespace Waystrike::Bench

BENCHMARK_MAIN();
