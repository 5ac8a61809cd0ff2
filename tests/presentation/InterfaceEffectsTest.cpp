// Interface intros in real time, focus, facing the camera, timed removal and the camera turn.
#include <gtest/gtest.h>

#include "engine/anim/ClipPlayer.hpp"
#include "engine/physics/Camera.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/EventSystem.hpp"
#include "presentation/WSKAnimateUI.hpp"
#include "presentation/WSKCameraShake.hpp"
#include "presentation/WSKLookAt.hpp"
#include "presentation/WSKRemoveAfterTime.hpp"
#include "presentation/WSKSelectButton.hpp"
#include "tests/presentation/PresentationWorld.hpp"

namespace Waystrike::Testing {
namespace {

using namespace Engine;

// Steps a small test world frame by frame to check five presentation components: the intro player,
// the button selector, the camera-facing sign, the timed remover and the camera turn. Helpers
// build the objects, a test sets the component fields, and Frames then advances the world by a
// sixtieth of a second per frame. Setting the time scale to 0 separates effects that run in real
// time from those that run in game time. Where switching on triggers the effect, the object is
// staged first and published once its fields are set. CameraShakeTest extends the fixture with a
// camera that already carries the shake component.
class InterfaceEffectsTest : public PresentationWorld {
 protected:
  /// A one-second intro that slides its object from x 0 to x 100.
  static AssetRef<AnimationClip> Slide() {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "intro";
    clip->length = 1;
    ClipTrack track;
    track.property = TrackProperty::LocalPosition;
    // The two keys make x a direct measure of progress: 50 means half a second has played, and one
    // frame moves it by 100 / 60, about 1.67.
    track.keys = {{0, {0, 0, 0}}, {1, {100, 0, 0}}};
    clip->tracks = {track};
    return clip;
  }
  /// A panel with the intro, switched on (so the intro starts) once both are set up.
  WSKAnimateUI& MakeIntro(const AssetRef<AnimationClip>& clip) {
    // Staging holds back the switch-on until Publish, so the intro does not start before the
    // player and the intro both have the clip.
    Object& panel = world.CreateStagedObject("Panel");
    panel.AddComponent<ClipPlayer>().clip = clip;
    auto& intro = panel.AddComponent<WSKAnimateUI>();
    intro.introAnimation = clip;
    world.Publish(panel);
    return intro;
  }
  Object& MakeCamera(Vector3 position) {
    Object& camera = Make("Main Camera");
    camera.SetTag("MainCamera");
    camera.SetPosition(position);
    camera.AddComponent<Camera>();
    return camera;
  }
};

TEST_F(InterfaceEffectsTest, AnIntroPlaysThroughInRealTimeWhileTheGameIsPaused) {
  Frames(1);
  world.GetTime().SetTimeScale(0);
  WSKAnimateUI& intro = MakeIntro(Slide());
  Object& panel = intro.GetObject();
  EXPECT_TRUE(intro.isAnimating);
  // The tolerance of 2 used below is a little more than one frame of movement, so it does not
  // matter whether the first frame already advances the clip.
  Frames(31);
  EXPECT_NEAR(panel.LocalPosition().x, 50, 2) << "half way after half a real second";
  EXPECT_TRUE(intro.isAnimating);
  int frames = 31;
  // The limit of 120 frames keeps an intro that does not finish from hanging the test; the frame
  // count below then fails instead.
  while (intro.isAnimating && frames < 120) {
    Frames(1);
    ++frames;
  }
  EXPECT_NEAR(frames, 60, 1) << "one real second";
  EXPECT_FLOAT_EQ(panel.LocalPosition().x, 100) << "the last pose";
  EXPECT_EQ(world.GetTime().TimeSinceStart(), 1.0f / 60) << "game time stood still all along";
}

TEST_F(InterfaceEffectsTest, SwitchingTheElementOnAgainReplaysTheIntro) {
  WSKAnimateUI& intro = MakeIntro(Slide());
  Object& panel = intro.GetObject();
  // Seventy frames outlast the one-second clip, so the replay starts from a finished intro and not
  // from one still running.
  Frames(70);
  ASSERT_FALSE(intro.isAnimating);
  panel.SetActive(false);
  panel.SetActive(true);
  EXPECT_TRUE(intro.isAnimating);
  EXPECT_EQ(intro.animationTime, 0);
  Frames(1);
  EXPECT_NEAR(panel.LocalPosition().x, 0, 2) << "from its start";
}

TEST_F(InterfaceEffectsTest, AnIntroWithoutItsClipInThePlayerEndsWithOneError) {
  Object& panel = Make("Panel");
  panel.AddComponent<ClipPlayer>().playAutomatically = false;
  auto& intro = panel.AddComponent<WSKAnimateUI>();
  // The clip goes to the intro alone and not to the player, so the player has nothing to play
  // under that name.
  intro.introAnimation = Slide();
  intro.PlayAnimation();
  // Ten frames are about 0.17 s, far less than the clip's one second, so the intro must have ended
  // because of the failure and not because its time ran out.
  Frames(10);
  EXPECT_FALSE(intro.isAnimating);
  EXPECT_EQ(log.Count(LogLevel::Error), 2) << "the player's own: no default clip to play, no clip named \"intro\"";
}

TEST_F(InterfaceEffectsTest, SwitchingOnFocusesTheSelectedButtonThatSubmitThenPresses) {
  Make("EventSystem").AddComponent<EventSystem>();
  Object& play = Make("Play");
  int clicks = 0;
  play.AddComponent<Button>().AddRunTimeClick([&] { ++clicks; });
  Object& panel = world.CreateStagedObject("Panel");
  panel.AddComponent<WSKSelectButton>().selectedButton = &play;
  world.Publish(panel);
  EXPECT_EQ(EventSystem::Current(world)->Focused(), &play);
  world.GetInput().PressButton("Submit");
  Frames(1);
  EXPECT_EQ(clicks, 1);

  // Focus is cleared first, so finding the button focused again can only come from the second
  // switch-on.
  EventSystem::Current(world)->SetFocused(nullptr);
  panel.SetActive(false);
  panel.SetActive(true);
  EXPECT_EQ(EventSystem::Current(world)->Focused(), &play) << "again on each switch-on";
}

TEST_F(InterfaceEffectsTest, WithoutAnEventSystemOrAButtonNothingIsFocused) {
  Object& play = Make("Play");
  Object& panel = world.CreateStagedObject("Panel");
  auto& select = panel.AddComponent<WSKSelectButton>();
  select.selectedButton = &play;
  world.Publish(panel);
  // The event system arrives after the panel was switched on, which shows that a missed focus is
  // not made up for later. The second half of the test has an event system but no button.
  EventSystem& events = Make("EventSystem").AddComponent<EventSystem>();
  EXPECT_EQ(events.Focused(), nullptr);
  select.selectedButton = nullptr;
  panel.SetActive(false);
  panel.SetActive(true);
  EXPECT_EQ(events.Focused(), nullptr);
}

TEST_F(InterfaceEffectsTest, LookAtTurnsTowardTheCameraAndFollowsIt) {
  Object& camera = MakeCamera({0, 0, -10});
  Object& sign = Make("Sign");
  sign.AddComponent<WSKLookAt>();
  Frames(1);
  EXPECT_NEAR(glm::distance(sign.Forward(), Vector3(0, 0, -1)), 0, 1e-5f);
  // Moving the camera after the sign has already turned once shows that the direction is worked
  // out again and not just at the start.
  camera.SetPosition({10, 0, 0});
  Frames(1);
  EXPECT_NEAR(glm::distance(sign.Forward(), Vector3(1, 0, 0)), 0, 1e-5f);
  EXPECT_NEAR(glm::distance(sign.Up(), Vector3(0, 1, 0)), 0, 1e-5f) << "world up stays up";
}

// The cameras stand on opposite sides of the sign, at z -10 in A and z 10 in B. A sign in B that
// still faced the way A's camera stood would look along (0, 0, -1), a distance of 2 from the
// expected direction.
TEST_F(InterfaceEffectsTest, LookAtFindsTheNewCameraAfterTheOldOneIsGone) {
  world.RegisterScene("A", [this](World&) {
    MakeCamera({0, 0, -10});
    Make("Sign").AddComponent<WSKLookAt>();
  });
  world.RegisterScene("B", [this](World&) {
    MakeCamera({0, 0, 10});
    Make("Sign").AddComponent<WSKLookAt>();
  });
  ASSERT_TRUE(world.LoadSceneNow("A"));
  Frames(1);
  ASSERT_TRUE(world.LoadSceneNow("B"));
  Frames(1);
  EXPECT_NEAR(glm::distance(world.FindByPath("Sign")->Forward(), Vector3(0, 0, 1)), 0, 1e-5f);
}

TEST_F(InterfaceEffectsTest, TimedRemovalCountsGameTimeFromTheStart) {
  Object& spark = Make("Spark");
  spark.AddComponent<WSKRemoveAfterTime>();
  // The default delay of 0.1 s is six frames. It counts from the start within the first frame, so
  // the object outlives frame 6 and goes in frame 7.
  Frames(6);
  EXPECT_NE(world.FindByPath("Spark"), nullptr);
  Frames(1);
  EXPECT_EQ(world.FindByPath("Spark"), nullptr) << "0.1 s after its start in the first frame";
}

TEST_F(InterfaceEffectsTest, TimedRemovalWaitsWhileTheGameIsPaused) {
  Frames(1);
  world.GetTime().SetTimeScale(0);
  Make("Spark").AddComponent<WSKRemoveAfterTime>().removeAfterTime = 0.5f;
  // These 120 paused frames are two real seconds, four times the delay. The component also starts
  // during them, so the 30 frames after the pause count in full: 30 / 60 = 0.5 s.
  Frames(120);
  EXPECT_NE(world.FindByPath("Spark"), nullptr);
  world.GetTime().SetTimeScale(1);
  Frames(30);
  EXPECT_EQ(world.FindByPath("Spark"), nullptr);
}

class CameraShakeTest : public InterfaceEffectsTest {
 protected:
  void SetUp() override { shake = &camera.AddComponent<WSKCameraShake>(); }
  // The initializer may use the world because the base fixture is complete before members are
  // initialized. SetUp runs after that and finds the camera ready.
  Object& camera = MakeCamera({0, 0, 0});
  WSKCameraShake* shake = nullptr;
};

TEST_F(CameraShakeTest, ATurnEasesBackByTheFractionOfTheFrame) {
  Frames(1);
  shake->cameraTurn = {10, 5, 3};
  Frames(1);
  // One frame removes 10 times the frame time, 10 / 60 or one sixth, and leaves five sixths: (10,
  // 5, 3) becomes about (8.33, 4.17, 2.5). After 300 more such frames the rest is far below the
  // tolerance.
  const Vector3 expected = Vector3(10, 5, 3) * (1 - 10.0f / 60);
  EXPECT_NEAR(glm::distance(shake->cameraTurn, expected), 0, 1e-4f);
  EXPECT_NEAR(glm::distance(camera.LocalEulerAngles(), expected), 0, 1e-3f);
  Frames(300);
  EXPECT_NEAR(glm::length(camera.LocalEulerAngles()), 0, 1e-5f) << "back at rest";
}

TEST_F(CameraShakeTest, PausingFreezesTheTurn) {
  Frames(1);
  shake->cameraTurn = {10, 5, 3};
  world.GetTime().SetTimeScale(0);
  Frames(30);
  // A paused frame has no game time, so the fraction to remove is zero and the turn can be
  // compared exactly. The camera must still show the turn and not drop back to rest.
  EXPECT_EQ(shake->cameraTurn, Vector3(10, 5, 3));
  EXPECT_NEAR(glm::distance(camera.LocalEulerAngles(), Vector3(10, 5, 3)), 0, 1e-3f);
}

TEST_F(CameraShakeTest, AtRestNothingIsWrittenAndAStrayTurnIsReset) {
  Frames(1);
  // The version is compared and not the angles, because the angles would be zero whether or not
  // something wrote them.
  const std::uint64_t version = camera.TransformVersion();
  Frames(10);
  EXPECT_EQ(camera.TransformVersion(), version);
  // The shake's own turn is still zero here, so the component has to notice the camera's angles
  // themselves to put them back.
  camera.SetLocalEulerAngles({0, 20, 0});
  Frames(1);
  EXPECT_EQ(camera.LocalEulerAngles(), Vector3(0, 0, 0));
}

}  // namespace
}  // namespace Waystrike::Testing
