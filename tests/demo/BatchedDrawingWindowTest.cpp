// The demo's frames drawn batched and culled are the frames drawn one renderer a call with
// nothing left out: at Level1's start, in the Yard (models, textures, fog and sky) and at the
// Depot's start. The pictures are kept in build/default/demo-window/. Needs a display.
#ifdef WAYSTRIKE_HAS_DESKTOP

#include <gtest/gtest.h>

#include "core/WSKGameController.hpp"
#include "core/WSKWaypoint.hpp"
#include "tests/demo/DemoPictures.hpp"
#include "tests/engine/desktop/BatchingPictures.hpp"

namespace Waystrike::Testing {
namespace {

using namespace Engine;

void ExpectSamePicture(World& world, const std::string& name) {
  Log::SetStandardErrorEnabled(false);
  const BatchingPictures drawn =
      DrawBothWays(world, DemoContentFolder(), DemoPictures(), name, kDemoWidth, kDemoHeight);
  Log::SetStandardErrorEnabled(true);
  ASSERT_TRUE(drawn.batched.Valid() && drawn.unbatched.Valid());
  EXPECT_EQ(drawn.batched.DifferingPixels(drawn.unbatched, 0), 0) << name;
  EXPECT_LT(drawn.batchedDraws, drawn.unbatchedDraws) << name << ": batched " << drawn.batchedDraws
                                                          << " draws, one a renderer " << drawn.unbatchedDraws;
}

TEST(BatchedDrawingWindowTest, TheDemosFramesAreTheSameBatchedAndOneRendererACall) {
  WAYSTRIKE_NEEDS_DISPLAY();
  {
    World world;
    ASSERT_TRUE(LoadDemo(world, "Level1"));
    world.Step(kDemoFrameTime);
    ExpectSamePicture(world, "level1-start");
    App::Bot bot({1, 1.0});
    const WSKGameController* controller = world.FindFirst<WSKGameController>();
    ASSERT_TRUE(BotPlaysUntil(world, bot, [&] { return controller->currentWaypoint->GetObject().Name() == "Yard"; }));
    ExpectSamePicture(world, "level1-yard");
  }
  World depot;
  ASSERT_TRUE(LoadDemo(depot, "Depot"));
  depot.Step(kDemoFrameTime);
  ExpectSamePicture(depot, "depot-start");
}

}  // namespace
}  // namespace Waystrike::Testing

#endif
