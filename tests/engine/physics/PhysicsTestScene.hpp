// A small scene for physics tests: objects with colliders and bodies made in one line each,
// and a component that writes down the trigger enters it gets.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Collider.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/RigidBody.hpp"
#include "engine/scene/World.hpp"

namespace Waystrike::Testing {

using namespace Waystrike::Engine;

/// Notes "receiver<-other" for each trigger enter, by object names.
class TriggerRecorder : public Component {
  WAYSTRIKE_COMPONENT(TriggerRecorder, Component);

 public:
  std::vector<std::string>* journal = nullptr;
  /// Collider names are their objects' names plus this index among the object's colliders.
  void OnTriggerEnter(Collider& other) override;
};

/// Names a collider "Object" or "Object#1" (the second collider of that object).
std::string ColliderName(const Collider& collider);

class PhysicsWorld : public ::testing::Test {
 protected:
  Physics& physics() { return world.Extension<Physics>(); }

  Object& MakeBox(std::string name, Vector3 position, Vector3 size = {1, 1, 1}, bool trigger = false);
  Object& MakeSphere(std::string name, Vector3 position, float radius, bool trigger = false);
  Collider& AddBox(Object& object, Vector3 center, Vector3 size, bool trigger = false);
  /// Records the trigger enters of the object into `enters`.
  void Record(Object& object);
  /// A dynamic body without gravity, so that only the forces under test act.
  RigidBody& AddFloatingBody(Object& object, float mass = 1);
  /// Runs one physics step exactly, as the frame does.
  void StepPhysics() { physics().FixedStep(World::kFixedStep); }

  World world;
  std::vector<std::string> enters;
};

}  // namespace Waystrike::Testing
