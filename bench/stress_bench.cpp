// The stress work on the kit's own components, loaded from a generated level file, beside the
// same work on flat arrays (the floor), for 500, 2,000 and 5,000 attackers: time and heap
// allocations (malloc included) per steady frame, their ratio, and the time to load the level.
// Also: a route level whose attackers all wait switched off, attackers that only face the
// player, and one pellet's ray cast on the kit and on the floor.
//
// `--stress_frames=N` shortens the run (the test smoke uses it); the default is 1,200 frames.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <map>
#include <string>

#include "bench/support/AllocationCounter.hpp"
#include "bench/support/CountFlag.hpp"
#include "bench/support/StressFloor.hpp"
#include "engine/io/SceneFile.hpp"
#include "engine/physics/Physics.hpp"

namespace Waystrike::Bench {

using namespace Waystrike::Engine;
using Clock = std::chrono::steady_clock;

namespace {

// Total frames of a run, warm-up included; the flag in `main` may replace it before any benchmark
// reads it. `WarmFrames` takes at most half, so a run of 2 frames still leaves one steady frame to
// time.
int frames = 1200;

/// The first frames fill the air with projectiles, twice their life over; the steady frames
/// come after them.
int WarmFrames() { return std::min(static_cast<int>(StressWork::kProjectileLife * 60) * 2, frames / 2); }

// `loadMillis` stays 0 where no level file is loaded, as in `Floor`; `Report` then leaves out the
// load_ms counter.
struct Figures {
  double microsPerFrame = 0;
  double allocationsPerFrame = 0;
  double loadMillis = 0;
};
// Filled by `Report` and read by `PrintTable` once the runs are over. The keys are plain strings
// such as "kit/500", so those made in `Register` and those looked up in `PrintTable` must be
// changed together.
std::map<std::string, Figures> results;

double Seconds(Clock::duration duration) { return std::chrono::duration<double>(duration).count(); }

// Writes the level and returns its folder, which the caller has to remove. The name carries the
// process id, the attacker count and a letter for each switch: 2,000 waiting attackers with
// `attacks` on end in "-2000-aw", so different settings do not write over each other.
std::filesystem::path LevelFolder(const StressWork& work) {
  std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                 fmt::format("waystrike-stress-{}-{}-{}{}", ::getpid(), work.attackers,
                                             work.attacks ? "a" : "f", work.waiting ? "w" : "s");
  WriteStressLevel(work, folder);
  return folder;
}

// Null means that the level did not load and that `state` already carries the error; the caller
// just has to stop.
std::unique_ptr<World> LoadKit(const std::filesystem::path& folder, benchmark::State& state) {
  auto world = std::make_unique<World>();
  world->SetSceneSource(MakeSceneSource(ContentFolder(folder)));
  if (!world->LoadSceneNow("Stress")) {
    state.SkipWithError("the stress level did not load");
    return nullptr;
  }
  world->GetInput().PressButton("Fire1");
  return world;
}

/// Runs `frame` for the configured count; times and counts the steady frames.
template <class Frame>
Figures Steady(Frame&& frame) {
  Figures figures;
  const int warm = WarmFrames();
  for (int i = 0; i < warm; ++i) frame();
  // Both readings start after the warm frames, so neither the heap's early growth nor the filling
  // of the air counts. The results are averages: 600 steady frames in 0.3 s give 0.3 * 1e6 / 600 =
  // 500 us a frame.
  const long before = AllocationCount();
  const Clock::time_point start = Clock::now();
  for (int i = warm; i < frames; ++i) frame();
  const double seconds = Seconds(Clock::now() - start);
  const double steady = std::max(1, frames - warm);
  figures.microsPerFrame = seconds * 1e6 / steady;
  figures.allocationsPerFrame = static_cast<double>(AllocationCount() - before) / steady;
  return figures;
}

// Hands the library the time of one average frame as the iteration's time, though the iteration
// ran the whole count of frames. This only takes effect for benchmarks registered with
// `UseManualTime`.
void Report(benchmark::State& state, const std::string& key, const Figures& figures) {
  state.SetIterationTime(figures.microsPerFrame * 1e-6);
  state.counters["us_per_frame"] = figures.microsPerFrame;
  state.counters["allocations_per_frame"] = figures.allocationsPerFrame;
  if (figures.loadMillis > 0) state.counters["load_ms"] = figures.loadMillis;
  results[key] = figures;
}

void Kit(benchmark::State& state, StressWork work, std::string key) {
  const std::filesystem::path folder = LevelFolder(work);
  for (auto _ : state) {
    // The load time spans making the world, its scene source and the scene itself; writing the
    // level file came earlier and is not in it.
    const Clock::time_point start = Clock::now();
    std::unique_ptr<World> world = LoadKit(folder, state);
    if (!world) break;
    const double loadMillis = Seconds(Clock::now() - start) * 1e3;
    Figures figures = Steady([&] { world->Step(StressWork::kFrameTime); });
    // Set after `Steady`, which returns fresh figures with a load time of 0.
    figures.loadMillis = loadMillis;
    Report(state, key, figures);
  }
  std::filesystem::remove_all(folder);
}

void Floor(benchmark::State& state, StressWork work, std::string key) {
  for (auto _ : state) {
    // Built outside `Steady`, so the setting up of the arrays is not part of the frame time.
    StressFloor floor(work);
    Report(state, key, Steady([&] { floor.Frame(); }));
  }
}

/// One pellet's cast among the attackers' capsules, on the kit's physics and on the floor's Bullet.
void Pellet(benchmark::State& state, bool kit) {
  StressWork work;
  work.attacks = false;
  const std::filesystem::path folder = LevelFolder(work);
  std::unique_ptr<World> world = LoadKit(folder, state);
  if (!world) return;
  world->Step(StressWork::kFrameTime);
  Physics& physics = world->Extension<Physics>();
  StressFloor floor(work);
  // The fixed seed gives the kit and the floor the same sequence of directions. Drawing a
  // direction is inside the timed loop, a cost both sides share.
  std::mt19937 random(3);
  std::uniform_real_distribution<float> spread(-StressWork::kSpread, StressWork::kSpread);
  const Vector3 origin(0, StressWork::kHeadHeight, 0);
  long hits = 0;
  const long before = AllocationCount();
  for (auto _ : state) {
    // Rays start at head height and stay in the plane x = 0, spread up and down around +z.
    const Vector3 direction = glm::normalize(Vector3(0, spread(random), 1 + spread(random)));
    if (kit) {
      hits += physics.Raycast(origin, direction, StressWork::kHitRange).has_value();
    } else {
      // The floor answers with a number, negative for a miss; the comparison turns it into 0 or 1
      // to add up like the kit's `has_value`.
      hits += floor.CastPellet(origin, direction, StressWork::kHitRange) >= 0;
    }
  }
  state.counters["hit_fraction"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
  state.counters["allocations_per_cast"] =
      static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
  std::filesystem::remove_all(folder);
}

void Register() {
  for (int attackers : {500, 2000, 5000}) {
    StressWork work;
    work.attackers = attackers;
    const std::string n = std::to_string(attackers);
    // One iteration each, since every iteration loads a new world, runs all the frames and
    // replaces the figures under the same key.
    benchmark::RegisterBenchmark(("Stress/kit/" + n).c_str(), Kit, work, "kit/" + n)->UseManualTime()->Iterations(1);
    benchmark::RegisterBenchmark(("Stress/floor/" + n).c_str(), Floor, work, "floor/" + n)
        ->UseManualTime()
        ->Iterations(1);
  }
  // The level with 0 attackers is the baseline: what the 2,000 waiting ones add to a frame is the
  // difference between the two.
  for (int attackers : {0, 2000}) {
    StressWork waiting;
    waiting.attackers = attackers;
    waiting.waiting = true;
    const std::string n = std::to_string(attackers);
    benchmark::RegisterBenchmark(("Idle/waiting/" + n).c_str(), Kit, waiting, "waiting/" + n)
        ->UseManualTime()
        ->Iterations(1);
  }
  // The attacker count here and in `Pellet` is the default of `StressWork`; the 2000 in these
  // names is plain text and does not follow it.
  StressWork facing;
  facing.attacks = false;
  benchmark::RegisterBenchmark("Idle/facing/2000", Kit, facing, "facing/2000")->UseManualTime()->Iterations(1);
  benchmark::RegisterBenchmark("Pellet/kit/2000", Pellet, true);
  benchmark::RegisterBenchmark("Pellet/floor/2000", Pellet, false);
}

void PrintTable() {
  if (results.empty()) return;
  fmt::print("\nstress work, {} frames of 1/60 s ({} steady), allocations {}:\n", frames, frames - WarmFrames(),
             CountsMalloc() ? "including malloc" : "through operator new only");
  fmt::print("{:>6} | {:>14} | {:>16} | {:>6} | {:>16} | {:>18} | {:>8}\n", "N", "kit us/frame", "floor us/frame",
             "ratio", "kit allocs/frame", "floor allocs/frame", "load ms");
  // Goes by number, not through the map, whose string order would put "kit/2000" before "kit/500".
  // A size is printed only when both sides ran, as the ratio needs both; a filtered run can leave
  // rows out.
  for (int attackers : {500, 2000, 5000}) {
    const auto kit = results.find("kit/" + std::to_string(attackers));
    const auto floor = results.find("floor/" + std::to_string(attackers));
    if (kit == results.end() || floor == results.end()) continue;
    fmt::print("{:>6} | {:>14.1f} | {:>16.1f} | {:>6.2f} | {:>16.2f} | {:>18.2f} | {:>8.1f}\n", attackers,
               kit->second.microsPerFrame, floor->second.microsPerFrame,
               kit->second.microsPerFrame / floor->second.microsPerFrame, kit->second.allocationsPerFrame,
               floor->second.allocationsPerFrame, kit->second.loadMillis);
  }
  for (const char* key : {"waiting/0", "waiting/2000", "facing/2000"}) {
    if (auto found = results.find(key); found != results.end()) {
      fmt::print("{:>14}: {:.1f} us/frame, {:.2f} allocations/frame\n", key, found->second.microsPerFrame,
                 found->second.allocationsPerFrame);
    }
  }
}

}  // namespace
}  // namespace Waystrike::Bench

int main(int argc, char** argv) {
  // Comes before the library's check of the arguments, which ends the program with 1 on a flag it
  // does not know.
  Waystrike::Bench::TakeCountFlag(argc, argv, "--stress_frames=", 2, Waystrike::Bench::frames);
  Waystrike::Bench::Register();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Waystrike::Bench::PrintTable();
  return 0;
}
