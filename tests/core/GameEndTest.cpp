// Pause and resume, game over and victory with their screens, and the way out after the end:
// the level again or the main menu, each after an interstitial advert request.
#include <gtest/gtest.h>

#include "core/WSKGameController.hpp"
#include "core/WSKWaypoint.hpp"
#include "engine/services/AdvertService.hpp"
#include "engine/services/ManualAdvertBackend.hpp"
#include "engine/services/Platform.hpp"
#include "engine/ui/Canvas.hpp"
#include "player/WSKPlayer.hpp"
#include "services/GoogleAllAds.hpp"
#include "targets/WSKEnemy.hpp"
#include "tests/core/EndScreen.hpp"
#include "tests/services/ServiceWorld.hpp"
#include "tests/support/CaseName.hpp"

namespace Waystrike::Testing {
namespace {

using namespace Waystrike::Engine;

/// A level of one waypoint whose one enemy ends the route, with all four canvases.
void BuildArena(World& world) {
  // Makes live objects, not staged ones, as the scene is built while it loads. MakeEndScreen takes
  // the same function, and a null parent makes a root.
  auto make = [&world](const std::string& name, Object* parent) -> Object& { return world.CreateObject(name, parent); };
  auto& controller = make("Controller", nullptr).AddComponent<WSKGameController>();
  controller.startDelay = 0;
  controller.playerObject = &make("Player", nullptr).AddComponent<WSKPlayer>();
  auto& post = make("wp0", &make("Route", nullptr)).AddComponent<WSKWaypoint>();
  // Without a next waypoint the route ends here, so killing the one enemy leads to victory.
  post.nextWaypoint.clear();
  post.enemies = {{&make("Enemy", nullptr).AddComponent<WSKEnemy>(), 0}};
  post.messageScreen = &make("Message", nullptr);  // copied on arrival, and kept: it has no timer
  controller.currentWaypoint = &post;
  for (const char* name : {"GameCanvas", "PauseCanvas"}) make(name, nullptr).AddComponent<Canvas>();
  controller.gameCanvas = world.FindByPath("GameCanvas");
  controller.pauseCanvas = world.FindByPath("PauseCanvas");
  controller.gameOverCanvas = &MakeEndScreen(make, "GameOverCanvas");
  controller.victoryCanvas = &MakeEndScreen(make, "VictoryCanvas");
}

class GameEndTest : public ServiceWorld {
 protected:
  void SetUp() override {
    // The backend is in place before the advert component and the level exist, so their requests
    // go to the manual one.
    world.Extension<AdvertService>().SetBackend(std::make_unique<ManualAdvertBackend>());
    // The advert controller comes from the menu and outlives the level's loads.
    world.CreateObject("Adverts").AddComponent<GoogleAllAds>();
    world.RegisterScene("Arena", BuildArena);
    world.RegisterScene("StartMenu", [](World& menu) { menu.CreateObject("Menu"); });
    ASSERT_TRUE(world.LoadSceneNow("Arena"));
    // Gives the new level time to start and reach its waypoint before a test acts on it.
    Frames(2);
  }

  // Looked up on every call, because each scene load replaces the controller. It must not be
  // called after the StartMenu scene has loaded, which has no controller to dereference.
  WSKGameController& Controller() const { return *world.FindFirst<WSKGameController>(); }
  Object* Find(const char* path) const { return world.FindByPath(path); }
  double Now() const { return world.GetTime().TimeSinceStart(); }
  void Tap(std::string_view button) {
    world.GetInput().PressButton(button);
    Frames(1);
    world.GetInput().ReleaseButton(button);
    Frames(1);
  }
  /// Frames until `done` holds, at most `limit`; the number stepped, or -1.
  template <class F>
  int FramesUntil(F done, int limit = 600) {
    // Steps before it tests, so a condition that already holds still costs one frame and the
    // result is never 0. Callers compare with 0 to tell success from the -1 of a timeout.
    for (int frame = 1; frame <= limit; ++frame) {
      Frames(1);
      if (done()) return frame;
    }
    return -1;
  }
  /// Positions in the trace of the interstitial requests: each loads an advert, or shows the one
  /// loaded.
  std::vector<std::size_t> InterstitialCalls() const {
    // Returns indexes, not just a count, so that a test can compare an advert's place in the trace
    // with that of a scene load. Other advert kinds and other calls are left out.
    std::vector<std::size_t> calls;
    for (std::size_t i = 0; i < trace.events.size(); ++i) {
      const TraceRecorder::Event& event = trace.events[i];
      const std::string call = event.Text("call");
      if (event.name == "advert call" && event.Text("advert") == "interstitial" && (call == "LoadAd" || call == "Show")) {
        calls.push_back(i);
      }
    }
    return calls;
  }
  void KillPlayer1() { Controller().playerObject->ChangeHealth(-100); }
  // Needs an enemy in the current level, as the result of the search is dereferenced unchecked.
  void ClearTheRoute() { world.FindFirst<WSKEnemy>()->ChangeHealth(-100); }
};

TEST_F(GameEndTest, CancelTwicePausesThenResumesWithOneInterstitialRequest) {
  // Start-up may already have asked for adverts, so only the difference from this count is tested.
  const std::size_t before = InterstitialCalls().size();
  Tap("Cancel");
  EXPECT_TRUE(Controller().isPaused);
  EXPECT_EQ(world.GetTime().TimeScale(), 0);
  EXPECT_TRUE(Find("PauseCanvas")->ActiveSelf());
  EXPECT_EQ(InterstitialCalls().size(), before) << "pausing asks for no advert";

  // Frames go on stepping at time scale 0, and input must still be read then, or the pause could
  // not be left.
  Tap("Cancel");
  EXPECT_FALSE(Controller().isPaused);
  EXPECT_EQ(world.GetTime().TimeScale(), 1);
  EXPECT_FALSE(Find("PauseCanvas")->ActiveSelf());
  EXPECT_EQ(InterstitialCalls().size(), before + 1);
}

// A hidden page or a minimised window: back in view the game waits on its pause screen, also
// when it was already paused, and leaves the pause only by the player's own hand.
TEST_F(GameEndTest, ComingBackFromTheBackgroundShowsThePauseScreen) {
  Platform& platform = world.Extension<Platform>();
  // Going away and coming back both happen between two frames, so the next frame only sees that
  // the game has returned.
  platform.SetInBackground(true);
  platform.SetInBackground(false);
  Frames(1);
  EXPECT_TRUE(Controller().isPaused);
  EXPECT_EQ(world.GetTime().TimeScale(), 0);
  EXPECT_TRUE(Find("PauseCanvas")->ActiveSelf());
  EXPECT_FALSE(platform.BackFromBackground()) << "the word lasts one frame";
  Frames(3);
  EXPECT_TRUE(Controller().isPaused) << "no later frame resumes by itself";

  // The second return finds the game already paused. Handling it as a toggle would resume play
  // here.
  platform.SetInBackground(true);
  platform.SetInBackground(false);
  Frames(1);
  EXPECT_TRUE(Controller().isPaused) << "a paused game stays paused, not toggled";
  Tap("Cancel");
  EXPECT_FALSE(Controller().isPaused);
}

TEST_F(GameEndTest, Player1sDeathShowsTheGameOverScreenTwoSecondsLaterOverScreensSwitchedOff) {
  // No frame is stepped before the next check, so the end must begin within the ChangeHealth call
  // itself.
  KillPlayer1();
  EXPECT_TRUE(Controller().isGameOver) << "gameplay input stops at once";
  const double died = Now();
  // The screen is found while still inactive, and the reference is then watched until the screen
  // switches on.
  Object& screen = *Find("GameOverCanvas");
  ASSERT_GT(FramesUntil([&] { return screen.ActiveSelf(); }), 0);
  // The screen can only appear on a frame, so it may come up to one frame after the two seconds;
  // the small extra allows for rounding.
  EXPECT_NEAR(Now() - died, 2, kFrame + 1e-4);
  for (const char* canvas : {"GameCanvas", "PauseCanvas"}) {
    ASSERT_NE(Find(canvas), nullptr) << canvas;
    // After a game over the two canvases still exist but are switched off, whereas a victory
    // destroys them.
    EXPECT_FALSE(Find(canvas)->ActiveSelf()) << canvas;
  }
  EXPECT_EQ(LabelText(screen, "Base/Stats/TextHealth"), "Health 0%") << "the final score is on it";
  EXPECT_FALSE(Find("VictoryCanvas")->ActiveSelf());
}

// A waypoint's message still showing would overlap the end screen's title: it goes when the
// screen comes.
TEST_F(GameEndTest, AMessageStillShowingGoesWhenAnEndScreenComes) {
  for (const bool won : {false, true}) {
    SCOPED_TRACE(won ? "victory" : "game over");
    // Each round loads the level afresh, since the first one has already ended it and removed its
    // message.
    ASSERT_TRUE(world.LoadSceneNow("Arena"));
    Frames(2);
    ASSERT_NE(Find("Message(Clone)"), nullptr) << "the waypoint's message shows";
    if (won) Controller().Victory(0.5f);
    else Controller().GameOver(0.5f);
    // Two frames are well within the half-second delay, and the 40 that follow carry the level
    // past it.
    Frames(2);
    EXPECT_NE(Find("Message(Clone)"), nullptr) << "until the screen comes";
    Frames(40);
    EXPECT_EQ(Find("Message(Clone)"), nullptr);
  }
}

TEST_F(GameEndTest, ClearingTheLastWaypointShowsVictoryHalfASecondLaterAndDestroysTheScreens) {
  ClearTheRoute();
  // Unlike player 1's death, which ends the game within the call, the cleared route is checked
  // only after a frame has run.
  Frames(1);
  EXPECT_TRUE(Controller().isGameOver);
  const double cleared = Now();
  Object& screen = *Find("VictoryCanvas");
  ASSERT_GT(FramesUntil([&] { return screen.ActiveSelf(); }), 0);
  EXPECT_NEAR(Now() - cleared, 0.5, kFrame + 1e-4);
  // One more frame lets the destruction of the two canvases take effect before they are looked up.
  Frames(1);
  EXPECT_EQ(Find("GameCanvas"), nullptr);
  EXPECT_EQ(Find("PauseCanvas"), nullptr);
  EXPECT_EQ(LabelText(screen, "Base/Stats/TextCompletion"), "Completion 100%");
}

// One way out of an ended level: how it ended, when which button is pressed, and the scene that
// must follow. The name labels the case in the test's output.
struct ExitCase {
  const char* name;
  bool victory;
  bool withoutEndScreen;
  float pressAfter;  // seconds after the end began
  const char* button;
  const char* scene;  // loaded by the press
};

class AfterTheEndTest : public GameEndTest, public ::testing::WithParamInterface<ExitCase> {};

// Ends the level, waits, presses one button, then checks three things: the right scene is active,
// exactly one load and one interstitial request were added, and the request came first.
TEST_P(AfterTheEndTest, TheButtonLoadsItsSceneAfterAnInterstitialRequest) {
  const ExitCase& c = GetParam();
  // Must come before the end begins. It clears only the game over screen, so it has no bearing on
  // a victory case.
  if (c.withoutEndScreen) Controller().gameOverCanvas = {};
  if (c.victory) {
    ClearTheRoute();
  } else {
    KillPlayer1();
  }
  // The cast drops any fraction of a frame. The waits keep well away from the delays, which are 2
  // seconds for a game over and 0.5 for a victory, so a frame less does not matter.
  Frames(static_cast<int>(c.pressAfter / kFrame));
  ASSERT_TRUE(Controller().isGameOver);
  // A Ref turns false once its object is destroyed, which is how the test later sees that the old
  // level is gone.
  const Ref<WSKGameController> ended(&Controller());
  const std::size_t advertsBefore = InterstitialCalls().size();
  const std::size_t loadsBefore = trace.Named("scene loaded").size();

  Tap(c.button);
  EXPECT_EQ(world.ActiveSceneName(), c.scene);
  // Tap runs two frames, so this also shows that the frame with the button released starts no
  // second load.
  ASSERT_EQ(trace.Named("scene loaded").size(), loadsBefore + 1);
  const std::vector<std::size_t> adverts = InterstitialCalls();
  ASSERT_EQ(adverts.size(), advertsBefore + 1);
  // Searches backwards for the latest load, because SetUp has already recorded an earlier one. The
  // check above guarantees that there is one to find.
  const auto load = std::find_if(trace.events.rbegin(), trace.events.rend(),
                                 [](const TraceRecorder::Event& event) { return event.name == "scene loaded"; });
  // Turns the reverse iterator into a forward index. With five events and the load at index 3,
  // rend - load is 4, and taking 1 away gives 3.
  EXPECT_LT(adverts.back(), static_cast<std::size_t>(trace.events.rend() - load - 1))
      << "the advert is asked for before the load";
  EXPECT_FALSE(ended) << "the ended level is gone";
  // Only Arena has a controller to ask; after StartMenu the lookup would find none.
  if (std::string(c.scene) == "Arena") {
    EXPECT_FALSE(Controller().isGameOver) << "a fresh start";
  }
}

// Waits of 3 seconds and 1 second press the button after the end screen is due, while 0.5 seconds
// falls inside the game over delay. The last case has no screen to wait for and must still
// restart.
INSTANTIATE_TEST_SUITE_P(
    Exits, AfterTheEndTest,
    ::testing::Values(ExitCase{"GameOverSubmitRestarts", false, false, 3, "Submit", "Arena"},
                      ExitCase{"GameOverCancelGoesToTheMenu", false, false, 3, "Cancel", "StartMenu"},
                      ExitCase{"VictorySubmitRestarts", true, false, 1, "Submit", "Arena"},
                      ExitCase{"VictoryCancelGoesToTheMenu", true, false, 1, "Cancel", "StartMenu"},
                      ExitCase{"DuringTheDelayCancelGoesToTheMenu", false, false, 0.5f, "Cancel", "StartMenu"},
                      ExitCase{"WithoutAGameOverScreenSubmitRestarts", false, true, 3, "Submit", "Arena"}),
    CaseName());

}  // namespace
}  // namespace Waystrike::Testing
