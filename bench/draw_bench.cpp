// The stress scene (N attackers, each a body and a head box, and their projectiles, small
// boxes) drawn in a 1280×720 window by the kit's scene pass, beside the same boxes drawn by
// the drawing floor (bench/support/DrawFloor.*) in the same run, for N = 50, 200, 1,000 and
// 2,000: ms a frame, drawing and waiting for the GL to finish, their ratio, and draw calls a
// frame. Needs a display (Mesa's software renderer under xvfb-run).
//
// `--draw_frames=N` shortens the run (the test smoke uses it); the default is 120 timed frames
// after the projectiles have filled the air.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <map>

#include "bench/support/CountFlag.hpp"
#include "bench/support/DrawFloor.hpp"
#include "bench/support/StressWork.hpp"
#include "engine/base/Log.hpp"
#include "engine/desktop/Desktop.hpp"
#include "engine/desktop/SceneRenderer.hpp"
#include "engine/desktop/Window.hpp"
#include "engine/io/SceneFile.hpp"
#include "engine/physics/Camera.hpp"
#include "engine/scene/Renderer.hpp"
#include "engine/scene/World.hpp"

namespace Waystrike::Bench {

using namespace Waystrike::Engine;
using Clock = std::chrono::steady_clock;

namespace {

int frames = 120;
constexpr std::array kSizes{50, 200, 1000, 2000};

struct Figures {
  double kitMillis = 0, floorMillis = 0;
  double kitDraws = 0, floorDraws = 0, renderers = 0;
};
std::map<int, Figures> results;

/// Milliseconds of `draw`, up to the GL having finished it.
template <class Draw>
double Timed(Draw&& draw) {
  const Clock::time_point start = Clock::now();
  draw();
  glFinish();
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

/// The world's renderers as the floor's flat arrays, by shape.
void Gather(World& world, DrawFloor& floor) {
  for (auto& list : floor.things) list.clear();
  for (const Renderer* renderer : world.FindAll<Renderer>()) {
    const Object& object = renderer->GetObject();
    floor.things[static_cast<std::size_t>(renderer->shape)].push_back(
        {object.Position(), object.Rotation(), object.LossyScale(), renderer->GetColor("_Color")});
  }
}

void Draw(benchmark::State& state, int attackers) {
  if (std::getenv("DISPLAY") == nullptr) {
    state.SkipWithError("no DISPLAY: run under xvfb-run");
    return;
  }
  StressWork work;
  work.attackers = attackers;
  work.drawn = true;
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / fmt::format("waystrike-draw-{}-{}", ::getpid(), attackers);
  WriteStressLevel(work, folder);
  Log::SetStandardErrorEnabled(false);
  for (auto _ : state) {
    World world;
    world.SetSceneSource(MakeSceneSource(ContentFolder(folder)));
    world.SetScreenSize({1280, 720});
    if (!world.LoadSceneNow("Stress")) {
      state.SkipWithError("the stress level did not load");
      break;
    }
    world.GetInput().PressButton("Fire1");
    DesktopOptions options;
    options.resizable = false;
    options.vsync = false;
    const std::unique_ptr<Window> window = Window::Open(options);
    if (window == nullptr) {
      state.SkipWithError("no window");
      break;
    }
    const Vector2 pixels = window->PixelSize();
    SceneRenderer kit(window->ShaderHeader(), ContentFolder(folder));
    DrawFloor floor(window->ShaderHeader());
    // The projectiles fill the air over twice their life before the timed frames.
    const int warm = frames < 20 ? 2 : static_cast<int>(StressWork::kProjectileLife * 60) * 2;
    for (int i = 0; i < warm; ++i) world.Step(StressWork::kFrameTime);
    Figures figures;
    for (int i = 0; i < frames; ++i) {
      world.Step(StressWork::kFrameTime);
      Gather(world, floor);
      const Camera& camera = *Camera::Main(world);
      // Turn about which goes first, so that neither always finds the other's caches.
      const auto drawKit = [&] { figures.kitMillis += Timed([&] { kit.Draw(world, pixels); }); };
      const auto drawFloor = [&] { figures.floorMillis += Timed([&] { floor.Draw(camera, pixels); }); };
      if (i % 2 == 0) {
        drawKit();
        drawFloor();
      } else {
        drawFloor();
        drawKit();
      }
      window->Present();
      figures.kitDraws += kit.DrawCalls();
      figures.floorDraws += floor.DrawCalls();
      for (const auto& list : floor.things) figures.renderers += static_cast<double>(list.size());
    }
    for (double* figure : {&figures.kitMillis, &figures.floorMillis, &figures.kitDraws, &figures.floorDraws,
                           &figures.renderers}) {
      *figure /= frames;
    }
    state.SetIterationTime(figures.kitMillis / 1e3);
    state.counters["kit_ms"] = figures.kitMillis;
    state.counters["floor_ms"] = figures.floorMillis;
    state.counters["ratio"] = figures.kitMillis / figures.floorMillis;
    state.counters["kit_draws"] = figures.kitDraws;
    state.counters["floor_draws"] = figures.floorDraws;
    state.counters["renderers"] = figures.renderers;
    results[attackers] = figures;
  }
  Log::SetStandardErrorEnabled(true);
  std::filesystem::remove_all(folder);
}

void PrintTable() {
  if (results.empty()) return;
  fmt::print("\nthe stress scene drawn at 1280x720, {} frames:\n", frames);
  fmt::print("{:>6} | {:>9} | {:>13} | {:>15} | {:>6} | {:>9} | {:>11}\n", "N", "renderers", "kit ms/frame",
             "floor ms/frame", "ratio", "kit draws", "floor draws");
  for (const auto& [attackers, figures] : results) {
    fmt::print("{:>6} | {:>9.0f} | {:>13.2f} | {:>15.2f} | {:>6.2f} | {:>9.0f} | {:>11.0f}\n", attackers,
               figures.renderers, figures.kitMillis, figures.floorMillis, figures.kitMillis / figures.floorMillis,
               figures.kitDraws, figures.floorDraws);
  }
}

}  // namespace
}  // namespace Waystrike::Bench

int main(int argc, char** argv) {
  Waystrike::Bench::TakeCountFlag(argc, argv, "--draw_frames=", 1, Waystrike::Bench::frames);
  for (int attackers : Waystrike::Bench::kSizes) {
    benchmark::RegisterBenchmark(("Draw/" + std::to_string(attackers)).c_str(), Waystrike::Bench::Draw, attackers)
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Waystrike::Bench::PrintTable();
  return 0;
}
