// Builds the small code-made levels of the game's scenario tests.
#include "tests/core/GameScene.hpp"

#include "engine/anim/ClipPlayer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/GridLayout.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "tests/support/Frames.hpp"

namespace Waystrike::Testing {

using namespace Engine;

// Only the name and length are filled in, so playing the clip takes time without animating
// anything.
AssetRef<AnimationClip> MakeClip(const std::string& name, float length) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = name;
  clip->length = length;
  return clip;
}

AssetRef<Sprite> MakeSprite(const std::string& name, int width, int height) {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = name;
  sprite->width = width;
  sprite->height = height;
  return sprite;
}

// Stages the controller, player 1 and the route in that order, which is also the order Begin
// publishes them in. AddWeapon then adds the Pistol as a further root.
GameScene::GameScene()
    : controller(Stage("Controller").AddComponent<WSKGameController>()),
      player(Stage("Player").AddComponent<WSKPlayer>()),
      route(Stage("Route")),
      healthGain(MakeClip("HealthGain")),
      healthLose(MakeClip("HealthLose")),
      ammoReload(MakeClip("AmmoReload")) {
  controller.playerObject = &player;
  player.weapons = {&AddWeapon("Pistol", 10)};
  // Tests read input from the first frame on unless they ask for the delay.
  controller.startDelay = 0;
}

Object& GameScene::Stage(const std::string& name, Object* parent) {
  Object& object = world.CreateStagedObject(name, parent);
  // Only roots are noted, as children are published along with their parent. A root staged after
  // Begin has run is noted too, but nothing publishes it.
  if (parent == nullptr) roots_.push_back(&object);
  return object;
}

WSKWaypoint& GameScene::AddWaypoint(const std::string& name, Vector3 position, Vector3 euler) {
  Object& object = Stage(name, &route);
  object.SetPosition(position);
  object.SetEulerAngles(euler);
  auto& waypoint = object.AddComponent<WSKWaypoint>();
  // The first waypoint added becomes the start of the route; later ones leave it alone. Tests must
  // therefore add the starting waypoint first or set it themselves.
  if (!controller.currentWaypoint) controller.currentWaypoint = &waypoint;
  return waypoint;
}

// The enemy is a root of its own and belongs to no waypoint until a test lists it in that
// waypoint's enemies.
WSKEnemy& GameScene::AddEnemy(const std::string& name, Vector3 position) {
  Object& object = Stage(name);
  object.SetPosition(position);
  return object.AddComponent<WSKEnemy>();
}

WSKPickup& GameScene::AddPickup(const std::string& name, Vector3 position) {
  Object& object = Stage(name);
  object.SetPosition(position);
  return object.AddComponent<WSKPickup>();
}

WSKWeapon& GameScene::AddWeapon(const std::string& name, int ammo) {
  auto& weapon = Stage(name).AddComponent<WSKWeapon>();
  weapon.ammo = ammo;
  return weapon;
}

// Gives player 2 a weapon of 10 rounds, like player 1's, so that tests can compare the two
// directly.
WSKPlayer& GameScene::AddPlayer2() {
  auto& player2 = Stage("Player2").AddComponent<WSKPlayer>();
  controller.player2Object = &player2;
  player2.weapons = {&AddWeapon("Pistol2", 10)};
  Object* canvas = controller.gameCanvas.Get();
  // Without an earlier AddInterface there is no canvas, and player 2 is left without an interface.
  if (canvas != nullptr) player2.playerInterface = &AddPlayerInterface("Player2Interface", *canvas);
  return player2;
}

Object& GameScene::AddInterface() {
  Object& canvas = Stage("GameCanvas");
  canvas.AddComponent<Canvas>();
  controller.gameCanvas = &canvas;
  // The returned root is not assigned to player 1 here, whereas AddPlayer2 does assign its own.
  AddPlayerInterface("PlayerInterface", canvas);
  Stage("ButtonHide", &canvas).AddComponent<Button>();
  Stage("TextScore", &canvas).AddComponent<Text>();
  return canvas;
}

Object& GameScene::AddPlayerInterface(const std::string& name, Object& parent) {
  Object& root = Stage(name, &parent);
  // The crosshair follows the pointer. If it blocked the pointer, the pointer would seem to be
  // over the interface all the time.
  Stage("Crosshair", &root).AddComponent<Image>().blocksPointer = false;
  // The inner call runs first and makes the grid, which then becomes the parent of Health.
  Object& health = Stage("Health", &Stage("HealthGrid", &root));
  auto& healthClips = Stage("HealthIcon", &health).AddComponent<ClipPlayer>();
  healthClips.clips = {healthGain, healthLose};
  // Neither clip starts by itself, so one that plays was started by the game's code.
  healthClips.playAutomatically = false;
  Object& ammoGrid = Stage("AmmoGrid", &root);
  ammoGrid.AddComponent<GridLayout>();
  Object& ammoIcon = Stage("AmmoIcon", &Stage("Ammo", &ammoGrid));
  ammoIcon.AddComponent<Image>();
  auto& ammoClips = ammoIcon.AddComponent<ClipPlayer>();
  ammoClips.clips = {ammoReload};
  ammoClips.playAutomatically = false;
  Stage("ButtonReload", &root).AddComponent<Button>();
  return root;
}

void GameScene::Link(WSKWaypoint& from, std::vector<WSKWaypoint*> next) {
  // Replaces earlier links instead of adding to them. An empty list leaves the waypoint without a
  // successor, which ends the route.
  from.nextWaypoint.clear();
  for (WSKWaypoint* waypoint : next) from.nextWaypoint.emplace_back(waypoint);
}

Action GameScene::Call(Object& target, const std::string& call, int argument) {
  Action action;
  // The action points at the target, and the name of the call is stored as text without being
  // checked here.
  action.target = &target;
  action.call = call;
  action.argument.kind = ArgumentKind::Int;
  action.argument.intValue = argument;
  return action;
}

void GameScene::Begin() {
  // Frames and FramesUntil both call this each time, so the flag keeps the roots from being
  // published twice.
  if (begun_) return;
  begun_ = true;
  for (Object* root : roots_) world.Publish(*root);
}

void GameScene::Frames(int count) {
  Begin();
  // Uses the scene's frameTime, not kFrame, so a test can change the step; FramesUntil follows the
  // same value.
  StepFrames(world, count, frameTime);
}

}  // namespace Waystrike::Testing
