// A steady frame: 10,000 components with per-frame hooks, 1,000 running routines and 10,000
// messages; reports time and heap allocations per frame.
#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.hpp"
#include "engine/scene/Message.hpp"
#include "engine/scene/World.hpp"

namespace Waystrike::Bench {

using namespace Waystrike::Engine;

/// Does a little work each frame and answers a message, like a typical game component.
class Spinner : public Component {
  WAYSTRIKE_COMPONENT(Spinner, Component);

 public:
  float angle = 0;
  int hits = 0;
  void OnFrame() override { angle += GetWorld().GetTime().DeltaTime(); }
  void Hit(int amount) { hits += amount; }
  // Never returns, so a started routine stays in the scheduler. At a time scale of 1, the wait of
  // 0.05 s spans three steps of 1/60 s, so a routine resumes only every few frames.
  Routine Pulse() {
    while (true) {
      co_await Wait::ScaledSeconds(0.05);
      ++hits;
    }
  }
};

void Spinner::Describe(TypeBuilder<Spinner>& type) {
  // The benchmark sends its message by the name "Hit", so the operation's name and that string
  // must change together.
  type.WAYSTRIKE_FIELD(angle).WAYSTRIKE_OPERATION(Hit);
}
WAYSTRIKE_REGISTER(Spinner)

void SteadyFrame(benchmark::State& state) {
  World world;
  std::vector<Object*> objects;
  for (int i = 0; i < 10000; ++i) {
    Object& object = world.CreateObject("Spinner");
    Spinner& spinner = object.AddComponent<Spinner>();
    // Picks 0, 10, 20 up to 9990, which makes 1,000 routines for 10,000 objects.
    if (i % 10 == 0) spinner.StartRoutine(spinner.Pulse(), RoutineName("Pulse"));
    objects.push_back(&object);
  }
  // The id and the argument are made once, so that the frames measure sending alone.
  const MessageId hit("Hit");
  const Argument one = Argument::Int(1);
  auto frame = [&] {
    for (Object* object : objects) SendMessage(*object, hit, one);
    world.Step(1.0f / 60.0f);
  };
  // Ten frames cover about 0.17 s, enough for the routines to wait and resume several times, so
  // first-use allocations fall before the count below is taken.
  for (int warm = 0; warm < 10; ++warm) frame();
  const long before = AllocationCount();
  long frames = 0;
  for (auto _ : state) {
    frame();
    ++frames;
  }
  state.counters["allocations_per_frame"] =
      benchmark::Counter(static_cast<double>(AllocationCount() - before) / static_cast<double>(frames));
  // Pulse loops forever, so a figure under 1,000 means that routines were stopped.
  state.counters["routines"] = static_cast<double>(world.GetScheduler().RunningCount());
}
BENCHMARK(SteadyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace Waystrike::Bench

BENCHMARK_MAIN();
