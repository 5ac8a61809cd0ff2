// The live reload's look for changes, as the window makes it every frame, in a content folder
// of 0, 50,000 and 200,000 other files: the level's own files are watched, so the folder's size
// should cost nothing.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/desktop/SceneWatcher.hpp"

namespace Waystrike::Bench {

namespace fs = std::filesystem;

/// A content folder of the level's ten files and `others` more, made once for each size.
fs::path ContentOf(std::int64_t others) {
  const fs::path folder = fs::temp_directory_path() / ("waystrike-watch-bench-" + std::to_string(::getpid())) /
                          std::to_string(others);
  if (fs::exists(folder)) return folder;
  for (std::int64_t i = 0; i < others; ++i) {
    const fs::path file = folder / "other" / std::to_string(i % 100) / (std::to_string(i) + ".json");
    if (i < 100) fs::create_directories(file.parent_path());
    std::ofstream(file) << "{}";
  }
  for (int i = 0; i < 10; ++i) {
    fs::create_directories(folder / "level");
    std::ofstream(folder / "level" / (std::to_string(i) + ".json")) << "{}";
  }
  return folder;
}

void WatchedLevelLook(benchmark::State& state) {
  const fs::path folder = ContentOf(state.range(0));
  Engine::SceneWatcher watcher;
  for (int i = 0; i < 10; ++i) watcher.Watch(folder / "level" / (std::to_string(i) + ".json"));
  for (auto _ : state) benchmark::DoNotOptimize(watcher.Changed());
  state.SetLabel(std::to_string(state.range(0)) + " other files");
}
BENCHMARK(WatchedLevelLook)->Arg(0)->Arg(50000)->Arg(200000)->Unit(benchmark::kMicrosecond);

}  // namespace Waystrike::Bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  std::error_code ignored;
  std::filesystem::remove_all(std::filesystem::temp_directory_path() / ("waystrike-watch-bench-" + std::to_string(::getpid())), ignored);
  return 0;
}
