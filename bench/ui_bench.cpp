// A steady interface frame: 50 grids of 12 icons laid out each frame, 200 clip players and 200
// looping animators with events; reports time and heap allocations per frame.
#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/ClipPlayer.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/GridLayout.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Rect.hpp"
#include "engine/ui/Ui.hpp"

namespace Waystrike::Bench {

using namespace Waystrike::Engine;

// Receives the animators' events, so that a frame includes the call from an animation into a
// component.
class Stepper : public Component {
  WAYSTRIKE_COMPONENT(Stepper, Component);

 public:
  int steps = 0;
  void Step() { ++steps; }
};

// Describes `Step` to the type system; the event in the "Walk" state below refers to it by that
// name.
void Stepper::Describe(TypeBuilder<Stepper>& type) { type.WAYSTRIKE_OPERATION(Step); }
WAYSTRIKE_REGISTER(Stepper)

void InterfaceFrame(benchmark::State& state) {
  World world;
  Object& canvas = world.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  // One clip is shared by all the players; each holds a pointer to it, not a clip of its own.
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "Pulse";
  clip->length = 1;
  clip->wrapMode = WrapMode::Loop;
  clip->tracks.push_back({"", TrackProperty::LocalScale, {{0, {1, 1, 1}}, {1, {2, 2, 2}}}});
  clip->tracks.push_back({"", TrackProperty::Alpha, {{0, {1}}, {1, {0}}}});
  for (int g = 0; g < 50; ++g) {
    Object& grid = world.CreateObject("Grid", &canvas);
    grid.AddComponent<Rect>().size = {400, 200};
    grid.AddComponent<GridLayout>();
    for (int i = 0; i < 12; ++i) {
      Object& icon = world.CreateObject("Icon", &grid);
      icon.AddComponent<Rect>();
      icon.AddComponent<Image>();
      // 4 of the 12 icons in each of 50 grids makes the 200 clip players; the other 400 icons are
      // only laid out.
      if (i < 4) {
        ClipPlayer& player = icon.AddComponent<ClipPlayer>();
        player.clip = clip;
        player.Play();
      }
    }
  }
  for (int a = 0; a < 200; ++a) {
    Object& enemy = world.CreateObject("Enemy");
    enemy.AddComponent<Stepper>();
    Animator& animator = enemy.AddComponent<Animator>();
    // A looping half-second state with its event at 0.25 s: each animator calls `Step` about once
    // in 30 frames. All start together, so the calls fall in the same frames.
    animator.states = {{"Walk", 0.5f, true, {{0.25f, "Step", ""}}}};
    animator.Play("Walk");
  }
  world.GetInput().SetPointer({640, 360});
  for (int i = 0; i < 10; ++i) world.Step(1.0f / 60);  // warm up: pools and vectors reach their size

  // Read after building and warming up, so only the measured frames count.
  long allocations = AllocationCount();
  long frames = 0;
  bool over = false;
  for (auto _ : state) {
    world.Step(1.0f / 60);
    // Folding each answer into `over`, which is handed to `DoNotOptimize` after the loop, keeps
    // the pointer test from being optimised away.
    over ^= Ui::PointerOverInterface(world);
    ++frames;
  }
  benchmark::DoNotOptimize(over);
  // Already a mean per frame, so the counter needs no rate or averaging flag.
  state.counters["allocations/frame"] =
      benchmark::Counter(static_cast<double>(AllocationCount() - allocations) / static_cast<double>(frames));
}
BENCHMARK(InterfaceFrame)->Unit(benchmark::kMicrosecond);

}  // namespace Waystrike::Bench

BENCHMARK_MAIN();
