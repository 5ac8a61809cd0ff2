// Cover at a waypoint: the slides in and out, both input styles, the on-screen button, a cover
// that goes away, the slide's time limit and leaving the waypoint.
#include <gtest/gtest.h>

#include "engine/anim/ClipPlayer.hpp"
#include "engine/ui/Button.hpp"
#include "interface/Messages.hpp"
#include "targets/WSKDestroyable.hpp"
#include "tests/core/GameScene.hpp"
#include "tests/support/CaseName.hpp"
#include "tests/support/TraceRecorder.hpp"

namespace Waystrike::Testing {
namespace {

using namespace Waystrike::Engine;

/// More frames than a slide can take (0.5 s at 60 frames a second).
constexpr int kSlideFrames = 40;

class CoverTest : public ::testing::Test {
 protected:
  CoverTest() {
    GameScene::Link(post, {&exit});
    post.enemies = {{&enemy, 0}};
    post.hidingObject = &crate;
    // The view keeps the waypoint's rotation out of cover, so that each placement shows.
    post.lookAtEnemies = false;
    // The cover lies about 2.45 units from the waypoint and is turned 50 degrees from it, so that
    // PlacedAt can tell the two apart by position and by rotation.
    crate.GetObject().SetPosition({2, -1, 1});
    crate.GetObject().SetEulerAngles({0, 30, 0});
  }

  // The player's hidingObject is filled only when a slide in ends, so this is still false on the
  // way.
  bool Hiding() const { return player.hidingObject == &crate; }
  float DistanceTo(const Object& goal) const { return glm::distance(view.Position(), goal.Position()); }
  /// Exactly at the cover, or at the waypoint, with its rotation.
  bool PlacedAt(const Object& goal) const {
    // Tight bounds: a slide has to put the view on its goal, since stopping merely close to it
    // fails here.
    return DistanceTo(goal) < 1e-5f && Math::Angle(view.Rotation(), goal.Rotation()) < 1e-2f;
  }
  bool InCover() const { return Hiding() && PlacedAt(crate.GetObject()); }
  bool OutOfCover() const { return !Hiding() && PlacedAt(post.GetObject()); }
  // 1 while the button leads into cover, -1 (upside down) while it leads out.
  float ButtonY() const { return hideButton.LocalScale().y; }
  Button& HideClicks() const { return *hideButton.GetComponent<Button>(); }

  GameScene scene;
  WSKGameController& controller = scene.controller;
  WSKPlayer& player = scene.player;
  Object& view = player.GetObject();
  Input& input = scene.world.GetInput();
  WSKWaypoint& post = scene.AddWaypoint("wp0", {0, 0, 0}, {0, -20, 0});
  WSKWaypoint& exit = scene.AddWaypoint("wp1", {0, 0, 30});
  WSKEnemy& enemy = scene.AddEnemy("Enemy", {0, 0, 10});
  WSKDestroyable& crate = scene.Stage("Crate").AddComponent<WSKDestroyable>();
  Object& hideButton = *scene.AddInterface().FindChild("ButtonHide");
};

TEST_F(CoverTest, AutoHideArrivalSlidesIntoCoverAndShowsTheButtonUpsideDown) {
  player.autoHide = true;
  scene.Frames(1);
  EXPECT_TRUE(hideButton.ActiveSelf());
  EXPECT_FALSE(Hiding()) << "still sliding in";
  const float way = glm::distance(post.GetObject().Position(), crate.GetObject().Position());
  // One sixtieth of a second times 20 is a third: about 0.82 of the 2.45 units, gone in the same
  // frame that starts the level.
  EXPECT_NEAR(DistanceTo(post.GetObject()), way / 3, 1e-4) << "a step goes frame time × 20 of the way";
  ASSERT_GT(scene.FramesUntil([&] { return Hiding(); }, kSlideFrames), 0);
  EXPECT_TRUE(InCover());
  EXPECT_EQ(hideButton.LocalScale(), Vector3(1, -1, 1));
  EXPECT_EQ(HideClicks().RunTimeClickCount(), 1u) << "one action, to come out";
}

// The hide input reverses the state at arrival while it is held: with autoHide it brings the
// player out, without it into cover.
struct StyleCase {
  const char* name;
  bool autoHide;
  bool hidingAtArrival;  // and after the button is released again
};

class InputStyleTest : public CoverTest, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(InputStyleTest, HoldingTheHideInputSwapsCoverAndReleasingItSwapsBack) {
  const bool hidingAtArrival = GetParam().hidingAtArrival;
  player.autoHide = GetParam().autoHide;
  scene.Frames(kSlideFrames);
  EXPECT_EQ(Hiding(), hidingAtArrival);
  EXPECT_EQ(ButtonY(), hidingAtArrival ? -1 : 1);

  input.PressButton("Fire3");
  scene.Frames(kSlideFrames);
  EXPECT_TRUE(hidingAtArrival ? OutOfCover() : InCover()) << "while held";
  EXPECT_EQ(ButtonY(), hidingAtArrival ? 1 : -1);

  input.ReleaseButton("Fire3");
  scene.Frames(kSlideFrames);
  EXPECT_TRUE(hidingAtArrival ? InCover() : OutOfCover()) << "released";
  // Each swap must replace the button's action. If they added up, one click would run several
  // after two swaps.
  EXPECT_EQ(HideClicks().RunTimeClickCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Styles, InputStyleTest,
                         ::testing::Values(StyleCase{"AutoHide", true, true}, StyleCase{"HoldToHide", false, false}),
                         CaseName());

TEST_F(CoverTest, TheOnScreenButtonTogglesCoverOnEachPress) {
  scene.Frames(2);
  // Odd presses go in and even ones out; four presses make two rounds, so the action put back
  // after coming out is tried as well.
  for (int press = 1; press <= 4; ++press) {
    ASSERT_TRUE(HideClicks().Click()) << "press " << press;
    scene.Frames(kSlideFrames);
    const bool hiding = press % 2 == 1;
    EXPECT_TRUE(hiding ? InCover() : OutOfCover()) << "press " << press;
    EXPECT_EQ(ButtonY(), hiding ? -1 : 1) << "press " << press;
    EXPECT_EQ(HideClicks().RunTimeClickCount(), 1u) << "press " << press;
  }
}

TEST_F(CoverTest, ReleasingDuringTheSlideInTurnsBackAtOnce) {
  scene.Frames(2);
  input.PressButton("Fire3");
  scene.Frames(3);
  const float halfway = DistanceTo(post.GetObject());
  // Makes sure that the slide in is well under way, so that a shorter distance one frame after the
  // release means a turn back.
  ASSERT_GT(halfway, 0.5f);
  input.ReleaseButton("Fire3");
  scene.Frames(1);
  EXPECT_LT(DistanceTo(post.GetObject()), halfway) << "on its way back";
  scene.Frames(kSlideFrames);
  EXPECT_TRUE(OutOfCover());
  EXPECT_EQ(ButtonY(), 1);
}

struct CoverLossCase {
  const char* name;
  bool destroyed;  // else killed, which switches it off
};

class CoverLossTest : public CoverTest, public ::testing::WithParamInterface<CoverLossCase> {};

TEST_P(CoverLossTest, ACoverThatGoesAwaySendsThePlayerOutAndRemovesTheButton) {
  TraceRecorder trace;
  scene.world.SetTraceSink(&trace);
  post.endAnimation = MakeClip("StandUp", 2);
  view.AddComponent<ClipPlayer>().clips = {post.endAnimation};
  player.autoHide = true;
  scene.Frames(kSlideFrames);
  ASSERT_TRUE(InCover());

  if (GetParam().destroyed) {
    // The crate reference must not be used after this branch, so the checks below look only at the
    // player, the waypoint and the button.
    scene.world.Destroy(crate.GetObject());
  } else {
    crate.ChangeHealth(-100);
    ASSERT_FALSE(crate.GetObject().ActiveSelf()) << "dead and switched off";
  }
  scene.Frames(kSlideFrames);
  // Asks for no cover whatever; Hiding() compares with the crate, and would also be false for a
  // player hidden behind something else.
  EXPECT_FALSE(player.hidingObject);
  EXPECT_TRUE(PlacedAt(post.GetObject()));
  EXPECT_FALSE(hideButton.ActiveSelf());
  EXPECT_EQ(ButtonY(), 1);
  // The action goes together with the button: zero, where a waypoint with its cover in place has
  // one.
  EXPECT_EQ(HideClicks().RunTimeClickCount(), 0u);
  // Out of cover, StopHiding is started every frame and ends at once; the clip of the way out
  // plays only for the move that left the cover.
  int standUps = 0;
  for (const TraceRecorder::Event& event : trace.Named("clip played")) standUps += event.Text("clip") == "StandUp";
  EXPECT_EQ(standUps, 1);
  // 40 frames, about 0.67 seconds, after the loss the clip is still running, so the repeated
  // StopHiding does not cut it short.
  EXPECT_TRUE(view.GetComponent<ClipPlayer>()->IsPlaying("StandUp"));
  scene.world.SetTraceSink(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Losses, CoverLossTest,
                         ::testing::Values(CoverLossCase{"SwitchedOff", false}, CoverLossCase{"Destroyed", true}),
                         CaseName());

TEST_F(CoverTest, ASlideThatCannotCloseInEndsAfterHalfASecondAtTheCover) {
  scene.Frames(2);
  input.PressButton("Fire3");
  const double pressed = scene.world.GetTime().TimeSinceStart();
  Object& cover = crate.GetObject();
  // The cover runs off faster than a slide closes in.
  const int frames = scene.FramesUntil(
      [&] {
        // Checked before the cover is moved, so that it stays where it stood when the slide ended
        // and the placement can be compared exactly. Until then it runs 0.5 a frame, 30 units a
        // second.
        if (Hiding()) return true;
        cover.SetPosition(cover.Position() + Vector3(0.5f, 0, 0));
        return false;
      },
      kSlideFrames);
  ASSERT_GT(frames, 0);
  // The limit can take effect only on a frame, so one frame of 1/60 second is allowed past the
  // half second, about 0.517 in all; the last term is for rounding.
  EXPECT_LE(scene.world.GetTime().TimeSinceStart() - pressed, 0.5 + GameScene::kFrame + 1e-4);
  EXPECT_TRUE(PlacedAt(cover)) << "put at the cover where it stood";
}

TEST_F(CoverTest, ASlideStandsStillWhileThePauseLasts) {
  scene.Frames(2);
  input.PressButton("Fire3");
  scene.Frames(2);
  controller.Pause(false);
  const Vector3 stopped = view.Position();
  // 90 frames are 1.5 seconds, past the slide's limit of half a second: a limit that ran on during
  // the pause would have put the view at the cover.
  scene.Frames(90);
  EXPECT_EQ(view.Position(), stopped);
  EXPECT_FALSE(Hiding());
  controller.Unpause();
  EXPECT_GT(scene.FramesUntil([&] { return Hiding(); }, kSlideFrames), 0);
}

TEST_F(CoverTest, TheSlideTakesTheStraightLineWhereverTheLevelLies) {
  // Cover across the scene's origin from the waypoint: an arc about the origin would swing wide.
  post.GetObject().SetPosition({3, 0, 0});
  crate.GetObject().SetPosition({-3, 0, 0.5f});
  const Vector3 from(3, 0, 0);
  const Vector3 line = glm::normalize(Vector3(-3, 0, 0.5f) - from);
  scene.Frames(2);
  input.PressButton("Fire3");
  float widest = 0;
  ASSERT_GT(scene.FramesUntil(
                [&] {
                  const Vector3 offset = view.Position() - from;
                  // Takes away the part of the offset that lies along the line and measures what
                  // is left, the distance from the line. An arc of radius 3 about the origin would
                  // pass (0, 0, 3), about 2.74 off. Measured before Hiding() is asked, so the last
                  // step counts too.
                  widest = std::max(widest, glm::length(offset - glm::dot(offset, line) * line));
                  return Hiding();
                },
                kSlideFrames),
            0);
  EXPECT_LT(widest, 1e-4f);
}

TEST_F(CoverTest, LeavingTheWaypointBringsThePlayerOutWithTheInputStillHeld) {
  scene.Frames(2);
  input.PressButton("Fire3");
  scene.Frames(kSlideFrames);
  ASSERT_TRUE(InCover());
  // Killing the waypoint's only enemy sends the player on. The input is never released, so it is
  // the leaving that has to bring the player out.
  enemy.ChangeHealth(-100);
  ASSERT_GT(scene.FramesUntil([&] { return controller.playerMoving; }), 0);
  EXPECT_FALSE(hideButton.ActiveSelf());
  ASSERT_GT(scene.FramesUntil([&] { return controller.currentWaypoint == &exit; }), 0);
  EXPECT_FALSE(Hiding());
  EXPECT_LT(DistanceTo(exit.GetObject()), 0.5f);
}

}  // namespace
}  // namespace Waystrike::Testing
