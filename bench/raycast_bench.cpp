// Ray casts against a scene of 2,000 colliders (boxes, spheres and capsules): time and heap
// allocations per cast, with a still scene and with one object moved before every cast.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "bench/support/AllocationCounter.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/scene/World.hpp"

namespace Waystrike::Bench {

using namespace Waystrike::Engine;

namespace {

// Measures the time and allocations of ray casts against a random but repeatable set of colliders.
// Each benchmark builds its own Scene before the timed loop, casts all the rays once per iteration
// and passes its totals to Report, which divides them by iterations times kCasts. One leaves the
// colliders alone and the other shifts one before each cast, so the difference between them shows
// what keeping up with movement costs.
constexpr int kColliders = 2000;
constexpr int kCasts = 10000;

struct Scene {
  Scene() {
    // The fixed seed repeats the same scene on every run, so that timings can be compared. The
    // distributions may give other numbers with another standard library.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> place(-100, 100);
    std::uniform_real_distribution<float> extent(0.5f, 3);
    for (int i = 0; i < kColliders; ++i) {
      Object& object = world.CreateObject("Collider");
      // Height is scaled to -20 to 20 while x and z span -100 to 100, which makes a wide, flat
      // field.
      object.SetPosition({place(random), place(random) * 0.2f, place(random)});
      object.SetEulerAngles({0, place(random), 0});
      auto& collider = object.AddComponent<Collider>();
      // Cycles through the enum values 0, 1 and 2, giving 667, 667 and 666 colliders of each
      // shape.
      collider.shape = static_cast<ColliderShape>(i % 3);
      // Size, radius and height are all drawn whatever the shape, so each collider uses up the
      // same count of random numbers.
      collider.size = {extent(random), extent(random), extent(random)};
      collider.radius = extent(random) * 0.5f;
      collider.height = extent(random) * 2;
      objects.push_back(&object);
    }
    for (int i = 0; i < kCasts; ++i) {
      const Vector3 origin(place(random), place(random) * 0.2f, place(random));
      const Vector3 target(place(random), place(random) * 0.2f, place(random));
      rays.push_back({origin, glm::normalize(target - origin)});
    }
    // One step before any timing lets the physics do the work it puts off until then, which would
    // otherwise land in the first casts.
    physics.FixedStep(World::kFixedStep);
  }

  World world;
  // Initialised from `world`, so it must stay declared after it.
  Physics& physics = world.Extension<Physics>();
  std::vector<Object*> objects;
  std::vector<Ray> rays;
};

void Report(benchmark::State& state, long allocations, long hits) {
  const auto casts = static_cast<double>(state.iterations()) * kCasts;
  // An inverted rate is elapsed time divided by casts, so this reads as seconds per cast, not
  // casts per second.
  state.counters["time_per_cast"] = benchmark::Counter(casts, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocations_per_cast"] = benchmark::Counter(static_cast<double>(allocations) / casts);
  state.counters["hit_ratio"] = benchmark::Counter(static_cast<double>(hits) / casts);
}

void StillScene(benchmark::State& state) {
  Scene scene;
  long hits = 0;
  const long before = AllocationCount();
  for (auto _ : state) {
    // The field's diagonal is about 286 (200 by 40 by 200), so a length of 300 lets a ray cross
    // all of it from any origin.
    for (const Ray& ray : scene.rays) hits += scene.physics.Raycast(ray, 300).has_value();
  }
  Report(state, AllocationCount() - before, hits);
}
BENCHMARK(StillScene)->Unit(benchmark::kMillisecond);

void OneObjectMovedBeforeEachCast(benchmark::State& state) {
  Scene scene;
  long hits = 0;
  const long before = AllocationCount();
  for (auto _ : state) {
    for (std::size_t i = 0; i < scene.rays.size(); ++i) {
      // With 10,000 rays and 2,000 objects, each object is moved five times per iteration.
      Object& moved = *scene.objects[i % scene.objects.size()];
      // The shifts add up and are not undone: 0.05 along x per object and iteration, so the scene
      // drifts slowly during a long run.
      moved.SetPosition(moved.Position() + Vector3(0.01f, 0, 0));
      hits += scene.physics.Raycast(scene.rays[i], 300).has_value();
    }
  }
  Report(state, AllocationCount() - before, hits);
}
BENCHMARK(OneObjectMovedBeforeEachCast)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace Waystrike::Bench

BENCHMARK_MAIN();
