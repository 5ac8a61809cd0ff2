// Hurt feedback: the camera jolt, the splash at a random place and spin, and the hurt and hit
// sounds, with the exact draws of the game's random generator.
#include <gtest/gtest.h>

#include "engine/anim/ClipPlayer.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Rect.hpp"
#include "presentation/WSKCameraShake.hpp"
#include "tests/core/ShotScene.hpp"

namespace Waystrike::Testing {
namespace {

using namespace Waystrike::Engine;
using Played = std::vector<std::pair<std::string, float>>;

// Checks the controller's hurt and hit feedback against predicted random draws. The fixture adds a
// camera shake to the scene's head and a splash with a fade clip under the canvas. A test copies
// the world's generator, draws the expected jolt from the copy, triggers the feedback and compares
// the camera turn, splash and sounds. The prediction holds only while the copy is drawn from in
// the same order and ranges as the game: x, y, then the spin if there is one.
class HurtFeedbackTest : public ::testing::Test {
 protected:
  HurtFeedbackTest() {
    shake.turnSpeed = 0;  // the turn stays where feedback put it
    splash.AddComponent<Rect>();
    splash.AddComponent<Image>().blocksPointer = false;
    fade.clip = MakeClip("Fade", 0.5f);
    fade.playAutomatically = false;
    player.soundHurt = Engine::AudioClip::Tone("hurt", 300, 0.05f);
    player.soundHit = Engine::AudioClip::Tone("hit", 600, 0.05f);
  }
  /// The jolt the next feedback will draw, read from a copy of the generator.
  Vector2 NextJolt(Random& draws) const {
    // Here x has to come before y, as swapped draws would predict a different jolt from the same
    // generator state.
    const int x = draws.Range(-300, 300);
    const int y = draws.Range(-200, 200);
    return {static_cast<float>(x), static_cast<float>(y)};
  }

  // The scene comes first because the references below bind to objects it owns or creates.
  ShotScene scene;
  WSKPlayer& player = scene.player;
  WSKCameraShake& shake = scene.head.AddComponent<WSKCameraShake>();
  Object& splash = scene.Stage("HurtEffect", scene.controller.gameCanvas.Get());
  ClipPlayer& fade = splash.AddComponent<ClipPlayer>();
  AssetRef<Sprite> claw = MakeSprite("claw", 64, 64);
  AssetRef<Sprite> burn = MakeSprite("burn", 64, 64);
};

TEST_F(HurtFeedbackTest, AHurtTurnsTheCameraAndSpinsTheSplashByTheSameDraws) {
  scene.Start();
  ASSERT_FALSE(splash.ActiveSelf()) << "start-up hides it";
  scene.world.GetTime().SetTimeScale(0.5f);
  scene.ClearPlays();
  for (const AssetRef<Sprite>& picture : {claw, burn}) {
    // Copying leaves the world's generator where it was, so HurtEffect draws these same numbers.
    Random draws = scene.world.GetRandom();
    const Vector2 jolt = NextJolt(draws);
    const int spin = draws.Range(0, 360);
    scene.controller.HurtEffect(picture);

    // A jolt of (100, -50) gives a turn of (10, -5, 3). With turnSpeed at 0 the first pass's turn
    // is still there in the second, so adding to it would show.
    const Vector3 expected(0.1f * jolt.x, 0.1f * jolt.y, 0.03f * jolt.x);
    EXPECT_LT(glm::distance(shake.cameraTurn, expected), 1e-4) << "replaced, not added";
    EXPECT_TRUE(splash.ActiveSelf());
    EXPECT_NEAR(splash.EulerAngles().z, static_cast<float>(spin), 1e-3);
    EXPECT_EQ(splash.GetComponent<Rect>()->anchoredPosition, jolt);
    EXPECT_EQ(splash.GetComponent<Image>()->sprite, picture);
    EXPECT_TRUE(fade.IsPlaying("Fade"));
    EXPECT_FLOAT_EQ(fade.Time("Fade"), 0);
    // Ten frames are about 0.17 s, less than the 0.5 s fade, so the next pass hits a clip that is
    // still running and its time of 0 proves a restart.
    scene.Frames(10);
  }
  EXPECT_EQ(scene.Played(), (Played{{"hurt", 0.5f}, {"hurt", 0.5f}})) << "player 1's sound at the time scale";
}

TEST_F(HurtFeedbackTest, WithoutPlayerOneOnlyTheCameraJolts) {
  scene.Start();
  scene.controller.playerObject = nullptr;
  scene.ClearPlays();
  Random draws = scene.world.GetRandom();
  const Vector2 jolt = NextJolt(draws);
  scene.controller.HurtEffect(claw);
  EXPECT_LT(glm::distance(shake.cameraTurn, Vector3(0.1f * jolt.x, 0.1f * jolt.y, 0.03f * jolt.x)), 1e-4);
  EXPECT_FALSE(splash.ActiveSelf());
  EXPECT_TRUE(scene.Played().empty());
  // Both generators have made two draws by now, so their next numbers agree; a spin draw would
  // have put the world's one ahead.
  EXPECT_EQ(scene.world.GetRandom().Range(0, 1000), draws.Range(0, 1000)) << "no spin is drawn";
}

TEST_F(HurtFeedbackTest, AHitThatCostsNoHealthJoltsLessAndOnlySoundsTheHit) {
  scene.Start();
  scene.ClearPlays();
  Random draws = scene.world.GetRandom();
  const Vector2 jolt = NextJolt(draws);
  scene.controller.HitPlayer();
  // All three factors are 0.03 here, so a jolt of (100, -50) gives (3, -1.5, 3).
  EXPECT_LT(glm::distance(shake.cameraTurn, Vector3(0.03f * jolt.x, 0.03f * jolt.y, 0.03f * jolt.x)), 1e-4);
  EXPECT_FALSE(splash.ActiveSelf());
  EXPECT_EQ(scene.Played(), (Played{{"hit", 1}}));
}

TEST_F(HurtFeedbackTest, TheJoltStaysWithinItsRangesOverManyHits) {
  scene.Start();
  Vector3 lowest{0, 0, 0};
  Vector3 highest{0, 0, 0};
  for (int hit = 0; hit < 2000; ++hit) {
    scene.controller.HurtEffect(claw);
    lowest = glm::min(lowest, shake.cameraTurn);
    highest = glm::max(highest, shake.cameraTurn);
    // The roll takes 0.03 and the pitch 0.1 of the same draw, hence the ratio of 0.3.
    EXPECT_NEAR(shake.cameraTurn.z, 0.3f * shake.cameraTurn.x, 1e-4);
  }
  EXPECT_NEAR(lowest.x, -30, 0.5f);
  EXPECT_NEAR(highest.x, 29.9f, 0.5f);
  EXPECT_LE(highest.x, 29.9f + 1e-4f) << "x is drawn from −300 to 299";
  EXPECT_NEAR(lowest.y, -20, 0.5f);
  EXPECT_LE(highest.y, 19.9f + 1e-4f);
}

TEST_F(HurtFeedbackTest, WithoutAMainCameraOrASplashTheSoundsStillPlay) {
  // Both are changed before Start, so neither start-up nor a later lookup can find them by the
  // usual tag or name.
  shake.GetObject().SetTag("Untagged");
  splash.SetName("Splash");
  scene.Start();
  scene.ClearPlays();
  scene.controller.HurtEffect(claw);
  scene.controller.HitPlayer();
  EXPECT_EQ(shake.cameraTurn, Vector3(0, 0, 0));
  EXPECT_EQ(scene.Played(), (Played{{"hurt", 1}, {"hit", 1}}));
}

}  // namespace
}  // namespace Waystrike::Testing
