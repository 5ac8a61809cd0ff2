// Light base colours where a level tints the model with "_Color", dark ones for the details.
#include "tools/models/DemoModels.hpp"

#include <cmath>

namespace Waystrike::Tools {
namespace {

/// Legs, torso and arms of an enemy 2 high around its origin, like its capsule collider; the
/// head, when the model has one, sits on top (up to 1 above the origin).
void AddBody(GltfBuilder& model, int armour) {
  model.AddBox("LegLeft", {0.17f, -0.6f, 0}, {0.25f, 0.8f, 0.3f}, armour);
  model.AddBox("LegRight", {-0.17f, -0.6f, 0}, {0.25f, 0.8f, 0.3f}, armour);
  model.AddBox("Torso", {0, 0.2f, 0}, {0.7f, 0.8f, 0.45f}, armour);
  model.AddBox("ArmLeft", {0.46f, 0.15f, 0}, {0.18f, 0.7f, 0.22f}, armour, {0, 0, -6});
  model.AddBox("ArmRight", {-0.46f, 0.15f, 0}, {0.18f, 0.7f, 0.22f}, armour, {0, 0, 6});
}

GltfBuilder Grunt() {
  GltfBuilder model;
  const int armour = model.AddMaterial("Armour", {0.92f, 0.92f, 0.92f, 1});
  const int visor = model.AddMaterial("Visor", {0.08f, 0.08f, 0.1f, 1});
  AddBody(model, armour);
  model.AddBox("Head", {0, 0.8f, 0}, {0.45f, 0.4f, 0.4f}, armour);
  model.AddBox("Visor", {0, 0.82f, 0.21f}, {0.36f, 0.1f, 0.04f}, visor);
  return model;
}

/// For an enemy whose head is an object of its own (a target with a bonus of its own).
GltfBuilder GruntBody() {
  GltfBuilder model;
  const int armour = model.AddMaterial("Armour", {0.92f, 0.92f, 0.92f, 1});
  const int strap = model.AddMaterial("Strap", {0.08f, 0.08f, 0.1f, 1});
  AddBody(model, armour);
  model.AddBox("Collar", {0, 0.66f, 0}, {0.4f, 0.12f, 0.36f}, strap);
  model.AddBox("Belt", {0, -0.17f, 0}, {0.72f, 0.1f, 0.47f}, strap);
  return model;
}

/// A four-rotor flier inside a sphere of radius 0.6, its eye toward +Z.
GltfBuilder Drone() {
  GltfBuilder model;
  const int shell = model.AddMaterial("Shell", {0.9f, 0.9f, 0.95f, 1});
  const int dark = model.AddMaterial("Rotor", {0.1f, 0.1f, 0.12f, 1});
  model.AddBox("Body", {0, 0, 0}, {0.45f, 0.22f, 0.45f}, shell);
  model.AddBox("Eye", {0, 0, 0.235f}, {0.16f, 0.1f, 0.02f}, dark);
  model.AddBox("ArmAcross", {0, 0.05f, 0}, {0.8f, 0.05f, 0.07f}, shell, {0, 45, 0});
  model.AddBox("ArmAlong", {0, 0.05f, 0}, {0.8f, 0.05f, 0.07f}, shell, {0, -45, 0});
  for (const Engine::Vector2 corner : {Engine::Vector2(1, 1), Engine::Vector2(1, -1), Engine::Vector2(-1, 1),
                                       Engine::Vector2(-1, -1)}) {
    model.AddBox("Rotor", {0.28f * corner.x, 0.1f, 0.28f * corner.y}, {0.26f, 0.02f, 0.26f}, dark);
  }
  return model;
}

/// About 30 cm long, the muzzle toward +Z: held in front of the camera.
GltfBuilder Pistol() {
  GltfBuilder model;
  const int metal = model.AddMaterial("Metal", {0.36f, 0.37f, 0.42f, 1});
  const int grip = model.AddMaterial("Grip", {0.22f, 0.16f, 0.1f, 1});
  model.AddBox("Grip", {0, -0.07f, -0.05f}, {0.05f, 0.14f, 0.06f}, grip, {-15, 0, 0});
  model.AddBox("Slide", {0, 0.02f, 0.03f}, {0.06f, 0.06f, 0.24f}, metal);
  model.AddBox("Barrel", {0, 0.02f, 0.17f}, {0.03f, 0.03f, 0.06f}, metal);
  model.AddBox("Sight", {0, 0.06f, 0.12f}, {0.01f, 0.02f, 0.02f}, metal);
  return model;
}

/// About 60 cm long, the muzzle toward +Z, grip and stock behind: held where the pistol is.
GltfBuilder Rifle() {
  GltfBuilder model;
  const int metal = model.AddMaterial("Metal", {0.3f, 0.32f, 0.3f, 1});
  const int wood = model.AddMaterial("Stock", {0.4f, 0.26f, 0.14f, 1});
  model.AddBox("Stock", {0, -0.02f, -0.2f}, {0.05f, 0.09f, 0.16f}, wood, {8, 0, 0});
  model.AddBox("Grip", {0, -0.08f, -0.06f}, {0.045f, 0.11f, 0.05f}, wood, {-15, 0, 0});
  model.AddBox("Body", {0, 0.01f, 0.02f}, {0.06f, 0.08f, 0.3f}, metal);
  model.AddBox("Magazine", {0, -0.08f, 0.06f}, {0.04f, 0.12f, 0.05f}, metal, {10, 0, 0});
  model.AddBox("Barrel", {0, 0.02f, 0.27f}, {0.025f, 0.025f, 0.22f}, metal);
  model.AddBox("Sight", {0, 0.065f, 0.1f}, {0.015f, 0.03f, 0.04f}, metal);
  return model;
}

/// A case with a cross on its lid, inside the 0.4 radius of a pickup's sphere collider.
GltfBuilder Medkit() {
  GltfBuilder model;
  const int shell = model.AddMaterial("Case", {0.95f, 0.95f, 0.95f, 1});
  const int cross = model.AddMaterial("Cross", {0.85f, 0.1f, 0.1f, 1});
  model.AddBox("Case", {0, 0, 0}, {0.6f, 0.36f, 0.44f}, shell);
  model.AddBox("CrossAcross", {0, 0.185f, 0}, {0.32f, 0.02f, 0.1f}, cross);
  model.AddBox("CrossAlong", {0, 0.185f, 0}, {0.1f, 0.02f, 0.32f}, cross);
  model.AddBox("Handle", {0, 0.22f, 0}, {0.22f, 0.05f, 0.05f}, shell);
  // A cross on the front and back too, so that the case reads as first aid from the route.
  for (const float side : {1.0f, -1.0f}) {
    model.AddBox("CrossUp", {0, 0, side * 0.225f}, {0.08f, 0.26f, 0.02f}, cross);
    model.AddBox("CrossAcross", {0, 0, side * 0.225f}, {0.26f, 0.08f, 0.02f}, cross);
  }
  return model;
}

/// A hand grenade inside a pickup's 0.5 radius: a ribbed olive body, the grey fuse with its
/// lever down one side and the pull ring on top.
GltfBuilder Grenade() {
  GltfBuilder model;
  const int body = model.AddMaterial("Body", {0.35f, 0.5f, 0.22f, 1});
  const int rib = model.AddMaterial("Rib", {0.2f, 0.3f, 0.12f, 1});
  const int metal = model.AddMaterial("Fuse", {0.7f, 0.7f, 0.72f, 1});
  model.AddBox("Body", {0, -0.05f, 0}, {0.42f, 0.5f, 0.42f}, body);
  model.AddBox("Waist", {0, -0.05f, 0}, {0.48f, 0.36f, 0.48f}, body, {0, 45, 0});
  for (const float y : {-0.2f, 0.0f, 0.1f}) model.AddBox("Rib", {0, y, 0}, {0.5f, 0.03f, 0.5f}, rib);
  model.AddBox("Fuse", {0, 0.26f, 0}, {0.16f, 0.12f, 0.16f}, metal);
  model.AddBox("Lever", {0.12f, 0.1f, 0}, {0.04f, 0.36f, 0.1f}, metal, {0, 0, -8});
  model.AddBox("Ring", {-0.1f, 0.36f, 0}, {0.14f, 0.02f, 0.14f}, metal);
  return model;
}

/// A five-pointed star facing +Z, 1 across: a bonus to shoot.
GltfBuilder Star() {
  GltfBuilder model;
  const int gold = model.AddMaterial("Gold", {1, 0.85f, 0.2f, 1});
  model.AddBox("Core", {0, 0, 0}, {0.36f, 0.36f, 0.16f}, gold, {0, 0, 45});
  for (int point = 0; point < 5; ++point) {
    const float angle = 72.0f * static_cast<float>(point);
    const float radians = glm::radians(angle);
    model.AddBox("Point", {-0.25f * std::sin(radians), 0.25f * std::cos(radians), 0}, {0.14f, 0.5f, 0.1f}, gold,
                 {0, 0, angle});
  }
  return model;
}

/// A helmeted head of diameter 1 (scaled with its head object), its visor and eyes toward +Z.
GltfBuilder GruntHead() {
  GltfBuilder model;
  const int helmet = model.AddMaterial("Helmet", {0.95f, 0.95f, 0.95f, 1});
  const int visor = model.AddMaterial("Visor", {0.06f, 0.06f, 0.08f, 1});
  const int eye = model.AddMaterial("Eye", {1, 0.95f, 0.3f, 1});
  model.AddBox("Helmet", {0, 0.05f, 0}, {0.9f, 0.85f, 0.9f}, helmet);
  model.AddBox("Brow", {0, 0.3f, 0.05f}, {0.96f, 0.14f, 0.9f}, helmet);
  model.AddBox("Visor", {0, 0.02f, 0.45f}, {0.74f, 0.26f, 0.06f}, visor);
  for (const float x : {-0.18f, 0.18f}) model.AddBox("Eye", {x, 0.02f, 0.48f}, {0.14f, 0.08f, 0.03f}, eye);
  model.AddBox("Jaw", {0, -0.32f, 0.08f}, {0.6f, 0.2f, 0.72f}, helmet);
  return model;
}

}  // namespace

std::vector<DemoModel> DemoModels() {
  return {{"grunt.gltf", Grunt()},
          {"grunt-body.gltf", GruntBody()},
          {"drone.gltf", Drone()},
          {"pistol.gltf", Pistol()},
          {"rifle.gltf", Rifle()},
          {"medkit.gltf", Medkit()},
          {"grenade.gltf", Grenade()},
          {"star.gltf", Star()},
          {"grunt-head.gltf", GruntHead()}};
}

}  // namespace Waystrike::Tools
