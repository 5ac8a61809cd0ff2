// The demo's art as a player meets it: the Yard's pickups, each a model of what it gives
// (first-aid case, grenade, rifle) under the mark that says a shot takes it, on textured ground
// under a sky. The bot plays Level1 headless to the Yard; the window then shows it standing
// there. The screenshot is kept in build/default/demo-window/yard.png. Needs a display.
#ifdef WAYSTRIKE_HAS_DESKTOP

#include <gtest/gtest.h>

#include "core/WSKGameController.hpp"
#include "core/WSKWaypoint.hpp"
#include "engine/physics/Camera.hpp"
#include "items/WSKPickup.hpp"
#include "tests/demo/DemoPictures.hpp"

namespace Waystrike::Testing {
namespace {

using namespace Engine;

TEST(ArtWindowTest, TheYardsPickupsShowWhatTheyGiveUnderAShootMark) {
  WAYSTRIKE_NEEDS_DISPLAY();
  World world;
  ASSERT_TRUE(LoadDemo(world, "Level1"));
  App::Bot bot({1, 1.0});
  const WSKGameController* controller = world.FindFirst<WSKGameController>();
  ASSERT_TRUE(BotPlaysUntil(world, bot, [&] { return controller->currentWaypoint->GetObject().Name() == "Yard"; }));
  const auto path = DemoPictures() / "yard.png";
  ASSERT_EQ(RunDesktop(world, DemoShotOptions(path, 20)), 0);
  const Picture yard(path);
  ASSERT_TRUE(yard.Valid());
  const Camera& camera = *Camera::Main(world);
  const auto near = [&](const char* name, const std::function<bool(Pixel)>& wanted) {
    const Object* pickup = world.FindByPath(name);
    if (pickup == nullptr || !pickup->ActiveInHierarchy()) return -1;
    const Vector3 at = camera.WorldToScreenPoint(pickup->Position());
    return CountPixels(yard, static_cast<int>(at.x) - 50, kDemoHeight - static_cast<int>(at.y) - 70, 100, 120, wanted);
  };
  EXPECT_GT(near("medkit", [](Pixel p) { return p.r > 150 && p.g < 80 && p.b < 80; }), 30) << "the red cross";
  EXPECT_GT(near("medkit", [](Pixel p) { return p.r > 200 && p.g > 200 && p.b > 190; }), 100) << "the white case";
  EXPECT_GT(near("grenade", [](Pixel p) { return p.g > p.r + 10 && p.g > p.b + 30 && p.g < 170; }), 100) << "olive";
  EXPECT_GT(near("riflePickup", [](Pixel p) { return p.r < 90 && p.g < 90 && p.b < 100; }), 100) << "the dark rifle";
  for (const char* name : {"medkit", "grenade", "riflePickup"}) {
    EXPECT_GT(near(name, [](Pixel p) { return p.r > 220 && p.g > 200 && p.b < 170; }), 20) << name << "'s shoot mark";
  }
}

}  // namespace
}  // namespace Waystrike::Testing

#endif
