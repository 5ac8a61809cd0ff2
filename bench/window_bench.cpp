// The demo level in a 1280×720 window, without (argument 0) and with (1) the debug overlay
// shown, under whatever OpenGL the display has (Mesa's software renderer under xvfb-run): real
// time per frame, split into logic, physics and drawing. Needs a display; vsync is off so that
// frames are timed, not waited for.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/desktop/Desktop.hpp"
#include "engine/io/SceneFile.hpp"
#include "engine/base/Log.hpp"

namespace Waystrike::Bench {

using namespace Waystrike::Engine;

constexpr int kWarmUpFrames = 30;  // models load and caches fill in the first frames
constexpr int kTimedFrames = 240;

void DemoFrame(benchmark::State& state) {
  if (std::getenv("DISPLAY") == nullptr) {
    state.SkipWithError("no DISPLAY: run under xvfb-run");
    return;
  }
  Log::SetStandardErrorEnabled(false);
  for (auto _ : state) {
    World world;
    const ContentFolderList content{WAYSTRIKE_BENCH_CONTENT, WAYSTRIKE_BENCH_GENERATED_CONTENT};
    world.SetSceneSource(MakeSceneSource(ContentFolder::Of(content)));
    world.SetScreenSize({1280, 720});
    if (!world.LoadSceneNow("Level1")) {
      state.SkipWithError("the demo level does not load");
      break;
    }
    DesktopOptions options;
    options.content = content;
    options.overlay = state.range(0) != 0;
    options.vsync = false;
    options.audioDevice = "no sound in benchmarks";
    options.maxFrames = kWarmUpFrames + kTimedFrames;
    FrameReport total;
    options.onFrame = [&total](const FrameReport& frame) {
      if (frame.frame <= kWarmUpFrames) return;
      total.frameSeconds += frame.frameSeconds;
      total.logicSeconds += frame.logicSeconds;
      total.physicsSeconds += frame.physicsSeconds;
      total.drawSeconds += frame.drawSeconds;
    };
    if (RunDesktop(world, options) != 0) {
      state.SkipWithError("no window");
      break;
    }
    state.SetIterationTime(total.frameSeconds / kTimedFrames);
    state.counters["logic_ms"] = total.logicSeconds * 1000 / kTimedFrames;
    state.counters["physics_ms"] = total.physicsSeconds * 1000 / kTimedFrames;
    state.counters["draw_ms"] = total.drawSeconds * 1000 / kTimedFrames;
  }
  Log::SetStandardErrorEnabled(true);
}

// One iteration is a window of 240 timed frames; the time shown is the mean frame time.
BENCHMARK(DemoFrame)->ArgName("overlay")->Arg(0)->Arg(1)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace Waystrike::Bench

BENCHMARK_MAIN();
