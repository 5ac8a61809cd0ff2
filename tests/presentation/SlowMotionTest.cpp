// Slow motion: easing down at 60 frames per second, the hold in real time, the recovery that
// ends at exactly 1, what switching the object off does, and the cue shown meanwhile.
#include <gtest/gtest.h>

#include <cmath>

#include "presentation/WSKSlowMotion.hpp"
#include "tests/presentation/PresentationWorld.hpp"

namespace Waystrike::Testing {
namespace {

using namespace Engine;

class SlowMotionTest : public PresentationWorld {
 protected:
  struct Set {
    int frame;  // 0: set outside a frame, in the call that started the slow motion
    float scale;
  };

  void SetUp() override { Frames(1); }  // a real frame time to ease with

  /// Steps `count` frames, noting every time-scale change with the frame it came in.
  void Run(int count) {
    for (int i = 0; i < count; ++i) {
      ++frame_;
      Frames(1);
      Collect();
    }
  }
  void Collect() {
    const auto events = trace.Named("time scale set");
    for (std::size_t i = seen_; i < events.size(); ++i) {
      sets.push_back({frame_, static_cast<float>(std::get<double>(events[i].Field("scale")))});
    }
    seen_ = events.size();
  }
  WSKSlowMotion& Start(float targetSpeed = 0.5f, float change = 10) {
    Object& object = world.CreateStagedObject("SlowMotion");
    auto& slowMotion = object.AddComponent<WSKSlowMotion>();
    slowMotion.targetSpeed = targetSpeed;
    slowMotion.targetSpeedChange = change;
    world.Publish(object);  // switched on: starts
    Collect();
    return slowMotion;
  }

  std::vector<Set> sets;

 private:
  int frame_ = 0;
  std::size_t seen_ = 0;
};

TEST_F(SlowMotionTest, AtSixtyFramesASecondItEasesDownInThirteenStepsHoldsTwoSecondsAndEndsAtOne) {
  Start();
  Run(400);
  ASSERT_EQ(sets.size(), 28u) << "13 steps down, the snap, 13 steps up, the end";
  for (int i = 0; i < 13; ++i) {
    EXPECT_LT(sets[i].scale, i == 0 ? 1.0f : sets[i - 1].scale) << "step " << i + 1;
    EXPECT_EQ(std::abs(sets[i].scale - 0.5f) <= 0.05f, i == 12) << "step " << i + 1;
  }
  EXPECT_NEAR(sets[0].scale, 1 - 0.5f * 10 / 60, 1e-5f);
  EXPECT_EQ(sets[1].frame - sets[0].frame, 2) << "a lowered scale makes the wait span two frames";
  EXPECT_EQ(sets[13].scale, 0.5f) << "snapped to the target";
  EXPECT_EQ(sets[14].frame - sets[13].frame, 120) << "held two real seconds";
  for (int i = 14; i < 27; ++i) {
    EXPECT_GT(sets[i].scale, sets[i - 1].scale) << "step " << i - 13;
    EXPECT_EQ(sets[i].scale >= 0.95f, i == 26) << "step " << i - 13;
  }
  EXPECT_EQ(sets[27].scale, 1.0f) << "ends at exactly 1";
  EXPECT_EQ(world.GetTime().TimeScale(), 1.0f);
}

TEST_F(SlowMotionTest, SwitchingItOffDuringTheHoldSetsNormalSpeedAtOnce) {
  WSKSlowMotion& slowMotion = Start();
  Run(60);
  ASSERT_EQ(world.GetTime().TimeScale(), 0.5f) << "holding";
  slowMotion.GetObject().SetActive(false);
  EXPECT_EQ(world.GetTime().TimeScale(), 1.0f);
  Collect();
  const std::size_t before = sets.size();
  Run(200);
  EXPECT_EQ(sets.size(), before) << "the routine ended with the object";
}

TEST_F(SlowMotionTest, StartedCloseToTheTargetItHoldsAtOnce) {
  world.GetTime().SetTimeScale(0.53f);
  Collect();
  sets.clear();
  Start();
  ASSERT_FALSE(sets.empty());
  EXPECT_EQ(sets[0].frame, 0);
  EXPECT_EQ(sets[0].scale, 0.5f);
}

TEST_F(SlowMotionTest, AFreezeToZeroStillHoldsAndRecovers) {
  Start(0, 100);  // the first step reaches 0, where scaled time stands still
  Run(200);
  ASSERT_GE(sets.size(), 3u);
  EXPECT_EQ(sets[0].scale, 0.0f);
  EXPECT_EQ(sets.back().scale, 1.0f);
  EXPECT_EQ(world.GetTime().TimeScale(), 1.0f);
}

/// Pauses the game in a per-frame hook, as the controller does (a time scale of 0), before the
/// frame's routines run.
class Pauser : public Component {
  WAYSTRIKE_COMPONENT(Pauser, Component);

 public:
  int pauseInFrame = 0;  // counted from the first frame the hook runs
  void OnFrame() override {
    if (++frames_ == pauseInFrame) GetWorld().GetTime().SetTimeScale(0);
  }

 private:
  int frames_ = 0;
};
void Pauser::Describe(TypeBuilder<Pauser>&) {}
WAYSTRIKE_REGISTER(Pauser)

TEST_F(SlowMotionTest, APauseInAnyFrameOfTheEffectHoldsUntilTheGameResumes) {
  // Every frame of the ease-in (about 26), the two seconds' hold and the ease-out (about 26).
  Time& time = world.GetTime();
  for (const float targetSpeed : {0.5f, 0.0f}) {
    std::vector<int> lifted, endedOff;
    for (int frame = 1; frame <= 180; ++frame) {
      Object& pauser = Make("Pauser");
      pauser.AddComponent<Pauser>().pauseInFrame = frame;
      WSKSlowMotion& slowMotion = Start(targetSpeed);
      Frames(frame + 200);  // without noting every change: hundreds of games here
      if (time.TimeScale() != 0) lifted.push_back(frame);
      time.SetTimeScale(1);  // the game resumes
      Frames(300);
      if (time.TimeScale() != 1) endedOff.push_back(frame);
      world.Destroy(slowMotion.GetObject());
      world.Destroy(pauser);
      Frames(1);
    }
    EXPECT_EQ(lifted, std::vector<int>{}) << "target " << targetSpeed << ": frames whose pause was lifted";
    EXPECT_EQ(endedOff, std::vector<int>{}) << "target " << targetSpeed << ": frames after which it did not end at 1";
  }
}

TEST_F(SlowMotionTest, StartSlowMotionRunsAnotherOneAlongside) {
  WSKSlowMotion& slowMotion = Start();
  slowMotion.playOnEnabled = false;
  Run(20);
  slowMotion.StartSlowMotion();
  Run(400);
  EXPECT_EQ(world.GetTime().TimeScale(), 1.0f) << "both end at 1";
}

TEST_F(SlowMotionTest, ItsCueShowsFromTheSlowDownUntilTheLastOneHasEnded) {
  Object& cue = world.CreateObject("Vignette");
  cue.SetActive(false);
  Object& object = world.CreateStagedObject("SlowMotion");
  auto& slowMotion = object.AddComponent<WSKSlowMotion>();
  slowMotion.cue = &cue;
  world.Publish(object);
  EXPECT_TRUE(cue.ActiveSelf()) << "from the first step down";
  Run(20);
  slowMotion.StartSlowMotion();  // a second one alongside, ending later
  int shownUntil = 0;
  for (int frame = 1; frame <= 400; ++frame) {
    Run(1);
    if (cue.ActiveSelf()) shownUntil = frame;
    if (world.GetTime().TimeScale() < 1) {
      EXPECT_TRUE(cue.ActiveSelf()) << "frame " << frame;
    }
  }
  EXPECT_FALSE(cue.ActiveSelf()) << "gone once both have ended";
  EXPECT_GT(shownUntil, 100);

  slowMotion.StartSlowMotion();
  Run(30);
  object.SetActive(false);
  EXPECT_FALSE(cue.ActiveSelf()) << "switched off with the object";
}

}  // namespace
}  // namespace Waystrike::Testing
