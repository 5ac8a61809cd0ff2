// A trail leaves its puff behind every interval of game time, where the object was, none while
// time stands still and none before its start delay.
#include <gtest/gtest.h>

#include "presentation/WSKTrail.hpp"
#include "tests/presentation/PresentationWorld.hpp"

namespace Waystrike::Testing {
namespace {

using namespace Engine;

class TrailTest : public PresentationWorld {
 protected:
  std::vector<Vector3> Puffs() const {
    std::vector<Vector3> places;
    for (const Object* root : world.Roots()) {
      if (root->Name() == "Puff(Clone)") places.push_back(root->Position());
    }
    return places;
  }
};

TEST_F(TrailTest, PuffsStayWhereTheObjectWasAtEachIntervalOfGameTime) {
  Object& grenade = world.CreateObject("Grenade");
  auto& trail = grenade.AddComponent<WSKTrail>();
  trail.puff = &world.CreateTemplate("Puff");
  trail.interval = 0.1f;
  for (int frame = 1; frame <= 30; ++frame) {
    grenade.SetPosition({static_cast<float>(frame), 0, 0});
    Frames(1);
  }
  // Half a second at 60 frames a second: one puff every sixth frame, where the grenade was then.
  const std::vector<Vector3> puffs = Puffs();
  ASSERT_EQ(puffs.size(), 5u);
  EXPECT_EQ(puffs[0], Vector3(6, 0, 0));
  EXPECT_EQ(puffs[4], Vector3(30, 0, 0));

  world.GetTime().SetTimeScale(0);
  Frames(60);
  EXPECT_EQ(Puffs().size(), 5u) << "none while paused";
}

TEST_F(TrailTest, NoPuffBeforeTheStartDelay) {
  Object& grenade = world.CreateObject("Grenade");
  auto& trail = grenade.AddComponent<WSKTrail>();
  trail.puff = &world.CreateTemplate("Puff");
  trail.interval = 0.04f;
  trail.startDelay = 0.25f;
  Frames(14);
  EXPECT_TRUE(Puffs().empty()) << "still in the thrower's face";
  Frames(4);  // from the 15th frame on, three frames make an interval
  EXPECT_EQ(Puffs().size(), 1u);
}

}  // namespace
}  // namespace Waystrike::Testing
