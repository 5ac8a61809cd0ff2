// Work that hostile input could once make quadratic, now linear: a state dump of 100,000 objects,
// and a "did you mean" hint for a reference that misses a very long id or one of 100,000 ids.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/StateDump.hpp"
#include "engine/io/NameMatch.hpp"
#include "engine/scene/World.hpp"

namespace Waystrike::Bench {

using namespace Waystrike::Engine;

namespace {

void BM_DumpOfManyObjects(benchmark::State& state) {
  World world;
  for (int i = 0; i < state.range(0); ++i) world.CreateObject("Object" + std::to_string(i));
  for (auto _ : state) {
    benchmark::DoNotOptimize(App::DumpWorld(world, 1).dump());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DumpOfManyObjects)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_HintForAVeryLongName(benchmark::State& state) {
  const std::string id(static_cast<std::size_t>(state.range(0)), 'a');
  const std::string missed = id.substr(1) + "b";
  const std::vector<std::string_view> candidates = {id};
  for (auto _ : state) benchmark::DoNotOptimize(DidYouMean(missed, candidates));
}
BENCHMARK(BM_HintForAVeryLongName)->Arg(60000);

void BM_HintAmongManyIds(benchmark::State& state) {
  std::vector<std::string> ids;
  for (int i = 0; i < state.range(0); ++i) ids.push_back("objectNumber" + std::to_string(i));
  const std::vector<std::string_view> candidates(ids.begin(), ids.end());
  for (auto _ : state) benchmark::DoNotOptimize(DidYouMean("objectNumbr77777", candidates));
}
BENCHMARK(BM_HintAmongManyIds)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace Waystrike::Bench

BENCHMARK_MAIN();
