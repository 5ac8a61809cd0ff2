// Loading a generated scene of 5,000 objects (colliders, bodies, nested groups): time and
// allocations per load and the process's peak memory, for reading and checking the file alone,
// for building it staged, for building and publishing it (colliders join physics then: what
// `run` and `play` do, meant to take at most 20 ms), for that and the first fixed step (so that
// work the physics puts off until then still counts) and for the whole of `waystrike check`
// (at most 30 ms).
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/CheckCommand.hpp"
#include "bench/support/AllocationCounter.hpp"
#include "engine/io/SceneFile.hpp"
#include "engine/physics/Physics.hpp"

namespace Waystrike::Bench {

using namespace Waystrike::Engine;

namespace {

constexpr int kGroups = 500;
constexpr int kPerGroup = 9;  // plus the group object: 5,000 objects

/// Writes Generated.scene.json into a fresh folder and returns the folder.
std::filesystem::path WriteScene() {
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / fmt::format("waystrike-load-bench-{}", ::getpid());
  std::filesystem::create_directories(folder);
  std::ofstream file(folder / "Generated.scene.json");
  file << "{ \"scene\": \"Generated\", \"objects\": [\n";
  for (int group = 0; group < kGroups; ++group) {
    file << fmt::format(
        "{{ \"id\": \"group{}\", \"position\": [{}, 0, {}], \"rotation\": [0, {}, 0], \"children\": [\n", group,
        group % 25 * 4, group / 25 * 4, group % 360);
    for (int i = 0; i < kPerGroup; ++i) {
      file << fmt::format(
          "  {{ \"id\": \"g{}o{}\", \"name\": \"Crate\", \"tag\": \"Box\", \"position\": [{}, {}, 0], \"scale\": [0.5, "
          "0.5, 0.5],"
          " \"components\": [ {{ \"type\": \"Collider\", \"shape\": \"box\", \"size\": [1, 1, 1], \"isTrigger\": {} "
          "}}{} ] }}{}\n",
          group, i, i, i * 0.5, i % 3 == 0 ? "true" : "false",
          i % 4 == 0 ? ", { \"type\": \"RigidBody\", \"mass\": 2, \"isKinematic\": true }" : "",
          i + 1 < kPerGroup ? "," : "");
    }
    file << (group + 1 < kGroups ? "] },\n" : "] }\n");
  }
  file << "] }\n";
  return folder;
}

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

enum class Stage { Check, Build, Publish, FirstStep, CheckCommand };

template <Stage stage>
void LoadGeneratedScene(benchmark::State& state) {
  std::filesystem::path folder = WriteScene();
  ContentFolder content(folder);
  double peakBefore = PeakMegabytes();
  long allocations = 0;
  long loads = 0;
  std::unique_ptr<World> world;
  for (auto _ : state) {
    state.PauseTiming();  // tearing the last world down is not part of loading
    world = std::make_unique<World>();
    state.ResumeTiming();
    long before = AllocationCount();
    if constexpr (stage == Stage::CheckCommand) {
      std::ostringstream report;
      if (App::CheckFiles({(folder / "Generated.scene.json").string()}, {}, report) != 0) {
        state.SkipWithError(report.str().c_str());
        break;
      }
      allocations += AllocationCount() - before;
      ++loads;
      continue;
    }
    SceneFile scene = SceneFile::LoadScene(content, "Generated");
    if (!scene.Ok()) {
      state.SkipWithError(scene.ErrorText().c_str());
      break;
    }
    if constexpr (stage != Stage::Check) {
      BuildResult built = scene.Build(*world, stage != Stage::Build);
      benchmark::DoNotOptimize(built.roots.data());
    }
    if constexpr (stage == Stage::FirstStep) world->Extension<Physics>().FixedStep(World::kFixedStep);
    allocations += AllocationCount() - before;
    ++loads;
  }
  world.reset();
  state.counters["objects"] = (kPerGroup + 1) * kGroups;
  state.counters["allocations_per_load"] = loads ? static_cast<double>(allocations) / static_cast<double>(loads) : 0;
  state.counters["file_kb"] = static_cast<double>(std::filesystem::file_size(folder / "Generated.scene.json")) / 1024.0;
  state.counters["peak_rss_mb"] = PeakMegabytes();
  state.counters["peak_rss_growth_mb"] = PeakMegabytes() - peakBefore;
  std::filesystem::remove_all(folder);
}
BENCHMARK_TEMPLATE(LoadGeneratedScene, Stage::Check)->Name("CheckGeneratedScene")->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(LoadGeneratedScene, Stage::Build)->Name("CheckAndBuildStaged")->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(LoadGeneratedScene, Stage::Publish)->Name("CheckBuildAndPublish")->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(LoadGeneratedScene, Stage::FirstStep)->Name("PublishAndFirstStep")->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(LoadGeneratedScene, Stage::CheckCommand)->Name("CheckCommand")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Waystrike::Bench

BENCHMARK_MAIN();
