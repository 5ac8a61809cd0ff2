// Input to presented frame in the window: a mouse click is pushed into SDL's queue from a thread
// of its own, at a random moment of the frame, and timed from that moment (the event's time) to
// the return of the swap that first shows the shot: the frame whose step counted it (player 1's
// `shotCount` grew), since each frame reads its events just before its step and draws what that
// step left. Without (argument 0) and with (1) vsync, on the demo level in a 1280×720 window.
// Needs a display (xvfb-run); under Xvfb "vsync" is the front end's own pacing, not a display's.
//
// `--latency_shots=N` sets the clicks a case times (default 60; the test smoke uses a few).
#include <benchmark/benchmark.h>
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <random>
#include <string_view>
#include <thread>
#include <vector>

#include "bench/support/CountFlag.hpp"
#include "engine/base/Log.hpp"
#include "engine/desktop/Desktop.hpp"
#include "engine/io/SceneFile.hpp"
#include "engine/scene/World.hpp"
#include "player/WSKPlayer.hpp"
#include "player/WSKWeapon.hpp"
#include "targets/WSKAttackType.hpp"

namespace Waystrike::Bench {

using namespace Waystrike::Engine;

namespace {

int shots = 60;
constexpr double kFirstShot = 1.5;     // seconds of the game: past the controller's start delay
constexpr double kBetweenShots = 0.3;  // longer than the pistol's fire rate
constexpr double kLostClick = 1.0;     // a click not seen by then is pushed again
constexpr int kWidth = 1280, kHeight = 720;

double Now() { return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency()); }

void PushClick(Uint32 type) {
  SDL_Event event{};
  event.type = type;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.button.clicks = 1;
  event.button.x = kWidth / 2;
  event.button.y = kHeight / 2;
  event.button.timestamp = SDL_GetTicks();
  SDL_PushEvent(&event);
}

/// What the clicking thread and the main loop share.
struct Clicks {
  std::atomic<bool> running{true};
  std::atomic<bool> ready{false};     // the game reads its input
  std::atomic<int> framesDone{0};     // frames presented so far
  std::atomic<double> pushedAt{0};    // the pending click's time, 0 when none waits
  std::atomic<int> pushedDuring{0};   // the frame under way when it was pushed (from 1)
};

/// Once the game reads its input, clicks about every `kBetweenShots` seconds, at a random moment
/// of the frame, until told to stop; each click waits until the loop has seen the last one (or
/// given it up as lost: a frame that stalls past the fire rate).
void ClickLoop(Clicks& clicks) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> jitter(0, 1.0 / 30);
  double next = 0;
  while (clicks.running) {
    std::this_thread::sleep_for(std::chrono::microseconds(500));
    if (const double pushed = clicks.pushedAt; pushed != 0 && Now() - pushed > kLostClick) clicks.pushedAt = 0;
    if (!clicks.ready || Now() < next || clicks.pushedAt != 0) continue;
    clicks.pushedDuring = clicks.framesDone + 1;
    clicks.pushedAt = Now();
    PushClick(SDL_MOUSEBUTTONDOWN);
    PushClick(SDL_MOUSEBUTTONUP);
    next = Now() + kBetweenShots + jitter(random);
  }
}

/// The demo level with enemies that do no harm.
bool LoadLevel(World& world) {
  world.SetSceneSource(MakeSceneSource(ContentFolder(WAYSTRIKE_BENCH_CONTENT)));
  world.SetScreenSize({kWidth, kHeight});
  if (!world.LoadSceneNow("Level1")) return false;
  for (WSKAttackType* attack : world.FindAll<WSKAttackType>()) attack->attackDamage = 0;
  return true;
}

double Quantile(std::vector<double> values, double q) {
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(q * static_cast<double>(values.size() - 1) + 0.5)];
}

}  // namespace

void InputToPresent(benchmark::State& state) {
  if (std::getenv("DISPLAY") == nullptr) {
    state.SkipWithError("no DISPLAY: run under xvfb-run");
    return;
  }
  Log::SetStandardErrorEnabled(false);
  for (auto _ : state) {
    World world;
    if (!LoadLevel(world)) {
      state.SkipWithError("the demo level does not load");
      break;
    }
    Clicks clicks;
    std::vector<double> latencies, framesLate, frameTimes;
    std::thread clicker;
    float shotsSeen = 0;
    DesktopOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.resizable = false;
    options.content = {WAYSTRIKE_BENCH_CONTENT};
    options.vsync = state.range(0) != 0;
    options.audioDevice = "no sound in benchmarks";
    options.showAdverts = false;
    options.onStarted = [&] { clicker = std::thread(ClickLoop, std::ref(clicks)); };
    options.onFrame = [&](const FrameReport& frame) {
      const double presented = Now();
      frameTimes.push_back(frame.frameSeconds);
      clicks.framesDone = frame.frame;
      clicks.ready = world.GetTime().TimeSinceStart() > kFirstShot;
      // The pistol never runs dry (a full load a frame; the bullet row is not redrawn for it).
      for (WSKWeapon* weapon : world.FindAll<WSKWeapon>()) weapon->ammoCount = weapon->ammo;
      const WSKPlayer* player = world.FindFirst<WSKPlayer>();
      if (player == nullptr || player->shotCount == shotsSeen) return;
      shotsSeen = player->shotCount;
      const int pushedDuring = clicks.pushedDuring;
      const double pushed = clicks.pushedAt.exchange(0);
      if (pushed == 0) return;
      latencies.push_back(presented - pushed);
      framesLate.push_back(frame.frame - pushedDuring);
    };
    options.done = [&] { return static_cast<int>(latencies.size()) >= shots || frameTimes.size() > 100'000; };
    const int code = RunDesktop(world, options);
    clicks.running = false;
    if (clicker.joinable()) clicker.join();
    if (code != 0 || latencies.empty()) {
      state.SkipWithError(code != 0 ? "no window" : "no shot was seen");
      break;
    }
    const double frame = Quantile(frameTimes, 0.5);
    state.SetIterationTime(Quantile(latencies, 0.5));
    state.counters["shots"] = static_cast<double>(latencies.size());
    state.counters["min_ms"] = Quantile(latencies, 0) * 1000;
    state.counters["median_ms"] = Quantile(latencies, 0.5) * 1000;
    state.counters["p90_ms"] = Quantile(latencies, 0.9) * 1000;
    state.counters["max_ms"] = Quantile(latencies, 1) * 1000;
    state.counters["frame_ms"] = frame * 1000;
    state.counters["median_frames"] = Quantile(latencies, 0.5) / frame;
    state.counters["max_frames"] = Quantile(latencies, 1) / frame;
    // 0: shown by the frame under way when the click came; 1: by the next one.
    state.counters["frames_late_max"] = Quantile(framesLate, 1);
  }
  Log::SetStandardErrorEnabled(true);
}

// One iteration is a window of `shots` timed clicks; the time shown is the median latency.
BENCHMARK(InputToPresent)->ArgName("vsync")->Arg(0)->Arg(1)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace Waystrike::Bench

int main(int argc, char** argv) {
  Waystrike::Bench::TakeCountFlag(argc, argv, "--latency_shots=", 1, Waystrike::Bench::shots);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
