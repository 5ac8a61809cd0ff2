// A world for the game's scenario tests of menus and services: its trace is recorded, its log
// lines captured (and kept off standard error), and it steps at 60 frames per second.
#pragma once

#include <gtest/gtest.h>

#include "engine/base/Log.hpp"
#include "engine/scene/World.hpp"
#include "tests/support/Frames.hpp"
#include "tests/support/TraceRecorder.hpp"

namespace Waystrike::Testing {

class ServiceWorld : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  ServiceWorld() {
    Engine::Log::SetStandardErrorEnabled(false);
    world.SetTraceSink(&trace);
  }
  ~ServiceWorld() override {
    world.SetTraceSink(nullptr);
    Engine::Log::SetStandardErrorEnabled(true);
  }

  void Frames(int count) { StepFrames(world, count, kFrame); }

  Engine::World world;
  TraceRecorder trace;
  Engine::LogCapture log;
};

}  // namespace Waystrike::Testing
