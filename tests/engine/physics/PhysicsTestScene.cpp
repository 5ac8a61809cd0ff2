// The physics test scene and its trigger recorder.
#include "tests/engine/physics/PhysicsTestScene.hpp"

#include <fmt/format.h>

namespace Waystrike::Testing {

// Builds the small scenes that the physics tests share and writes down their trigger enters. The
// Make methods create an object, pose it, give it a collider and publish it last; bodies and
// recorders are then added to the live object. Recorders made through Record all write to one list
// in the fixture, so that list also shows the order of delivery across objects.
void TriggerRecorder::Describe(TypeBuilder<TriggerRecorder>&) {}
WAYSTRIKE_REGISTER(TriggerRecorder)

void TriggerRecorder::OnTriggerEnter(Collider& other) {
  if (journal != nullptr) journal->push_back(GetObject().Name() + "<-" + ColliderName(other));
}

// The index is found by comparing addresses, so two equal colliders still get different names: the
// first is "Visitor", the second "Visitor#1". The collider must be among those its own object
// lists, as nothing else ends the loop.
std::string ColliderName(const Collider& collider) {
  const auto colliders = collider.GetObject().GetComponents<Collider>();
  std::size_t index = 0;
  while (colliders[index] != &collider) ++index;
  return index == 0 ? collider.GetObject().Name() : fmt::format("{}#{}", collider.GetObject().Name(), index);
}

// Objects are staged and then published, as loaders do, so that their colliders enter the
// world with their fields already set.
Object& PhysicsWorld::MakeBox(std::string name, Vector3 position, Vector3 size, bool trigger) {
  Object& object = world.CreateStagedObject(std::move(name));
  object.SetPosition(position);
  AddBox(object, {0, 0, 0}, size, trigger);
  world.Publish(object);
  return object;
}

Object& PhysicsWorld::MakeSphere(std::string name, Vector3 position, float radius, bool trigger) {
  Object& object = world.CreateStagedObject(std::move(name));
  object.SetPosition(position);
  auto& collider = object.AddComponent<Collider>();
  collider.shape = ColliderShape::Sphere;
  collider.radius = radius;
  collider.isTrigger = trigger;
  world.Publish(object);
  return object;
}

Collider& PhysicsWorld::AddBox(Object& object, Vector3 center, Vector3 size, bool trigger) {
  auto& collider = object.AddComponent<Collider>();
  collider.center = center;
  collider.size = size;
  collider.isTrigger = trigger;
  return collider;
}

void PhysicsWorld::Record(Object& object) { object.AddComponent<TriggerRecorder>().journal = &enters; }

RigidBody& PhysicsWorld::AddFloatingBody(Object& object, float mass) {
  auto& body = object.AddComponent<RigidBody>();
  body.mass = mass;
  body.useGravity = false;
  return body;
}

}  // namespace Waystrike::Testing
