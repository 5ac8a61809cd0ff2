// The rigid bodies of the physics world: each is built of its object's colliders, prepared
// before a step (kinematic ones follow their transform, forces apply) and written back after.
#include <cmath>

#include "engine/base/Log.hpp"
#include "engine/physics/PhysicsScene.hpp"

namespace Waystrike::Engine {

// Carries rigid bodies between their objects and Bullet around each fixed step. Each component has
// a proxy, owned by bodies_ and found by object through bodyOf_. Rebuild takes a body out, checks
// it and, if it can be simulated, puts it back with a shape made of its object's solid colliders.
// Before the step Prepare hands over changed settings, poses, velocity and forces; after it
// WriteBack returns the results. The pose stamp tells a move by game code from WriteBack's own.
BodyProxy* PhysicsScene::BodyOf(const Object& object) const {
  auto found = bodyOf_.find(&object);
  return found == bodyOf_.end() ? nullptr : found->second;
}

void PhysicsScene::Add(RigidBody& body) {
  auto proxy = std::make_unique<BodyProxy>(body);
  proxy->index = bodies_.size();
  body.proxy_ = proxy.get();
  bodyOf_[&body.GetObject()] = proxy.get();
  bodies_.push_back(std::move(proxy));
  // Last, because the regrouping inside looks this body up in bodyOf_.
  Rebuild(*bodies_.back());
}

void PhysicsScene::Remove(RigidBody& body) {
  BodyProxy& proxy = *body.proxy_;
  TakeOut(proxy);
  body.proxy_ = nullptr;
  // A later body on the same object takes over the entry, which must then stay.
  if (auto found = bodyOf_.find(&body.GetObject()); found != bodyOf_.end() && found->second == &proxy) bodyOf_.erase(found);
  // Copied first, since the next line can destroy the proxy. The last body fills the gap: removing
  // 1 of 4 moves number 3 to place 1.
  const std::size_t index = proxy.index;
  bodies_[index] = std::move(bodies_.back());
  bodies_[index]->index = index;
  bodies_.pop_back();
  Regroup(body.GetObject());
}

// The compound only borrows the colliders' shapes, so it is emptied before any of them is replaced
// or freed. Calling this twice does no harm.
void PhysicsScene::TakeOut(BodyProxy& proxy) {
  if (proxy.placed) dynamics_.removeRigidBody(&proxy.rigid);
  proxy.placed = false;
  while (proxy.compound.getNumChildShapes() > 0) {
    proxy.compound.removeChildShapeByIndex(proxy.compound.getNumChildShapes() - 1);
  }
  proxy.rigid.setCollisionShape(&proxy.empty);
}

std::string PhysicsScene::Problem(const BodyProxy& proxy) const {
  const RigidBody& body = *proxy.body;
  // Written as a negation so that NaN fails too; a kinematic body's mass is not used.
  if (!body.isKinematic && !(body.mass > 0 && std::isfinite(body.mass))) {
    return fmt::format("mass {} must be positive and finite", body.mass);
  }
  const Object& object = body.GetObject();
  if (!Math::IsFinite(object.Position()) || !Math::IsFinite(object.Rotation())) {
    return "its object's position or rotation is not finite";
  }
  return {};
}

void PhysicsScene::Rebuild(BodyProxy& proxy) {
  TakeOut(proxy);
  RigidBody& body = *proxy.body;
  const Object& object = body.GetObject();
  // Recorded even when the body is then refused, so Prepare tries again only after a setting or
  // the pose changes.
  proxy.applied = {body.mass, body.isKinematic, body.useGravity};
  proxy.poseStamp = PoseStamp(object);
  std::string problem = Problem(proxy);
  if (!problem.empty() && problem != proxy.problem) {
    Log::Error("rigid body on \"{}\" is not simulated: {}", object.Path(), problem);
  }
  proxy.problem = std::move(problem);
  if (proxy.problem.empty()) {
    BuildShape(proxy);
    proxy.rigid.setWorldTransform(PoseOf(object));
    proxy.rigid.setInterpolationWorldTransform(proxy.rigid.getWorldTransform());
    proxy.rigid.setLinearVelocity(ToBullet(body.velocity_));
    const bool solid = proxy.compound.getNumChildShapes() > 0;
    // Without a solid shape the mask is 0 and the body pairs with nothing.
    dynamics_.addRigidBody(&proxy.rigid, kBodyGroup, solid ? kStaticGroup | kBodyGroup : 0);
    proxy.rigid.setGravity(body.useGravity ? dynamics_.getGravity() : btVector3(0, 0, 0));
    proxy.rigid.forceActivationState(DISABLE_DEACTIVATION);
    proxy.placed = true;
  }
  // Needed on refusal as well: solid colliders without a placed body go back to acting as static
  // ones.
  Regroup(object);
}

void PhysicsScene::BuildShape(BodyProxy& proxy) {
  const RigidBody& body = *proxy.body;
  // Children are stored relative to the object: unrotated, with the object at (5, 0, 0), a
  // collider at (5, 1, 0) becomes (0, 1, 0).
  const btTransform inverse = PoseOf(body.GetObject()).inverse();
  for (const ColliderProxy* collider : CollidersOf(body.GetObject())) {
    if (!collider->placed || collider->isTrigger) continue;
    proxy.compound.addChildShape(inverse * collider->object.getWorldTransform(), collider->shape.get());
  }
  const bool solid = proxy.compound.getNumChildShapes() > 0;
  proxy.rigid.setCollisionShape(solid ? static_cast<btCollisionShape*>(&proxy.compound) : &proxy.empty);
  const float mass = body.isKinematic ? 0 : body.mass;
  btVector3 inertia(mass, mass, mass);  // a body without a shape turns like a unit ball
  if (solid && mass > 0) proxy.compound.calculateLocalInertia(mass, inertia);
  proxy.rigid.setMassProps(mass, inertia);
  // After setMassProps, which marks a body of zero mass as static; a kinematic one must carry only
  // the kinematic flag.
  int flags = proxy.rigid.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
  if (body.isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  proxy.rigid.setCollisionFlags(flags);
  proxy.rigid.setFlags(body.useGravity ? 0 : BT_DISABLE_WORLD_GRAVITY);
  proxy.rigid.updateInertiaTensor();
}

void PhysicsScene::Prepare(BodyProxy& proxy) {
  RigidBody& body = *proxy.body;
  const ChangeVersion stamp = PoseStamp(body.GetObject());
  const BodyProxy::Settings wanted{body.mass, body.isKinematic, body.useGravity};
  if (!(wanted == proxy.applied) || (!proxy.placed && stamp != proxy.poseStamp)) Rebuild(proxy);
  if (!proxy.placed) return;
  if (stamp != proxy.poseStamp) {
    // Kinematic bodies follow their objects; a dynamic one moved by game code is teleported.
    proxy.poseStamp = stamp;
    if (!Math::IsFinite(body.GetObject().Position()) || !Math::IsFinite(body.GetObject().Rotation())) {
      Rebuild(proxy);
      return;
    }
    proxy.rigid.setWorldTransform(PoseOf(body.GetObject()));
    // A kinematic body keeps its old interpolation pose, from which Bullet derives its velocity:
    // 0.1 units in a step of 0.02 s is 5 units per second.
    if (!body.isKinematic) proxy.rigid.setInterpolationWorldTransform(proxy.rigid.getWorldTransform());
  }
  if (body.isKinematic) {
    // Dropped, or the forces would pile up and all strike at once when the body turns dynamic.
    body.force_ = Vector3(0);
    return;
  }
  if (body.velocitySet_) proxy.rigid.setLinearVelocity(ToBullet(body.velocity_));
  // Lasts for one step: a force of 10 on mass 2 over 0.02 s adds 0.1 to the velocity.
  proxy.rigid.applyCentralForce(ToBullet(body.force_));
  body.force_ = Vector3(0);
  body.velocitySet_ = false;
}

void PhysicsScene::WriteBack(BodyProxy& proxy) {
  if (!proxy.placed) return;
  RigidBody& body = *proxy.body;
  body.velocity_ = FromBullet(proxy.rigid.getLinearVelocity());
  if (body.isKinematic) return;
  const btTransform& pose = proxy.rigid.getWorldTransform();
  Object& object = body.GetObject();
  object.SetPosition(FromBullet(pose.getOrigin()));
  object.SetRotation(FromBullet(pose.getRotation()));
  // Taken after both writes, so that the next Prepare does not see them as a teleport.
  proxy.poseStamp = PoseStamp(object);
}

}  // namespace Waystrike::Engine
