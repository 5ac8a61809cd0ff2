// Menu buttons that leave the screen: the time scale, the advert request, the sound and the
// delayed load, restart, address or quit.
#include <gtest/gtest.h>

#include "engine/services/AdvertService.hpp"
#include "engine/services/ManualAdvertBackend.hpp"
#include "engine/services/Platform.hpp"
#include "presentation/WSKLoadLevel.hpp"
#include "services/GoogleAllAds.hpp"
#include "tests/presentation/PresentationWorld.hpp"
#include "tests/support/CaseName.hpp"
#include "tests/support/RuleProblems.hpp"

namespace Waystrike::Testing {
namespace {

using namespace Engine;

// Presses the loader's actions in a small Menu scene and checks what happens at once and what
// happens after the delay. SetUp installs a hand-driven advert backend, registers the Menu and
// Level scenes, loads Menu and runs one frame. A table then covers the four actions side by side,
// and the single tests cover pausing, repeated presses, restarts, the choice of sound source,
// missing helpers and bad names. Immediate effects are read right after the call; delayed ones
// show up as "scene loaded" events or a changed active scene once enough frames have run. Event
// and advert counts keep growing through a test, so most checks compare before and after.
constexpr const char* kAddress = "https://example.com/waystrike";

class LoadLevelTest : public PresentationWorld {
 protected:
  void SetUp() override {
    auto backend = std::make_unique<ManualAdvertBackend>();
    // The plain pointer is taken before ownership moves to the advert service. The backend must be
    // in place before Menu loads, because the advert component is created there.
    adverts = backend.get();
    world.Extension<AdvertService>().SetBackend(std::move(backend));
    world.Extension<Platform>().SetUrlHandler("");
    world.RegisterScene("Menu", [this](World&) {
      MakeSoundSource();
      Make("Adverts").AddComponent<GoogleAllAds>();
      auto& loader = Make("Loader").AddComponent<WSKLoadLevel>();
      loader.levelName = "Level";
      loader.urlName = kAddress;
      loader.soundLoad = click;
    });
    world.RegisterScene("Level", [this](World&) { Make("Ground"); });
    ASSERT_TRUE(world.LoadSceneNow("Menu"));
    Frames(1);
  }
  // Looks the loader up afresh on every call, since a scene load replaces the object. The Level
  // scene has no Loader, so call this while Menu is active or after keeping the loader across
  // loads; the result is not checked for null.
  WSKLoadLevel& Loader() { return *world.FindByPath("Loader")->GetComponent<WSKLoadLevel>(); }
  int InterstitialLoads() const {
    return static_cast<int>(std::count_if(adverts->Loads().begin(), adverts->Loads().end(),
                                          [](const AdvertTicket& load) { return load.kind == AdvertKind::Interstitial; }));
  }
  /// Frames until the active scene is `scene`, at most `limit`; the number stepped, or -1.
  int FramesUntilScene(const std::string& scene, int limit = 200) {
    // The frame is stepped before the check, so the result includes the frame in which the scene
    // changed, and a scene that is already active gives 1 and not 0.
    for (int frame = 1; frame <= limit; ++frame) {
      Frames(1);
      if (world.ActiveSceneName() == scene) return frame;
    }
    return -1;
  }

  ManualAdvertBackend* adverts = nullptr;
};

struct ActionCase {
  const char* name;
  void (WSKLoadLevel::*action)();
  int adverts;        // interstitial requests made by the press
  float timeScale;    // right after the press, from 0.25
  bool sound;
  int sceneLoads;     // "scene loaded" events within two seconds after the press
  const char* scene;  // the active scene then
  int addresses;      // web addresses opened
  bool quit;
};

class ActionTest : public LoadLevelTest, public ::testing::WithParamInterface<ActionCase> {};

TEST_P(ActionTest, EachActionRestoresTimeAsksForAnAdvertPlaysAndActsAsItsRowSays) {
  const ActionCase& c = GetParam();
  // A starting scale of 0.25 differs from both 0 and 1, so a row can tell a scale set back to 1
  // from one left alone, as Quit leaves it.
  world.GetTime().SetTimeScale(0.25f);
  const int advertsBefore = InterstitialLoads();
  const int loadsBefore = Count("scene loaded");
  (Loader().*c.action)();
  EXPECT_EQ(InterstitialLoads() - advertsBefore, c.adverts);
  EXPECT_FLOAT_EQ(world.GetTime().TimeScale(), c.timeScale);
  EXPECT_EQ(Plays().size(), c.sound ? 1u : 0u);
  EXPECT_EQ(world.QuitRequested(), c.quit) << "quitting does not wait";
  // Two seconds are twice the one-second delay, which leaves room for an unwanted second load to
  // show up.
  Frames(120);
  EXPECT_EQ(Count("scene loaded") - loadsBefore, c.sceneLoads);
  EXPECT_EQ(world.ActiveSceneName(), c.scene);
  // This has to stop the test on a mismatch, because the next lines index the first recorded
  // event.
  ASSERT_EQ(Count("web address opened"), c.addresses);
  if (c.addresses > 0) {
    EXPECT_EQ(trace.Named("web address opened")[0].Text("url"), kAddress);
  }
}

// The RestartLevel row ends in Menu, where it began, so its scene name alone proves nothing; the
// load count of 1 is what shows the reload.
INSTANTIATE_TEST_SUITE_P(
    Actions, ActionTest,
    ::testing::Values(ActionCase{"LoadURL", &WSKLoadLevel::LoadURL, 0, 1, true, 0, "Menu", 1, false},
                      ActionCase{"LoadLevel", &WSKLoadLevel::LoadLevel, 1, 1, true, 1, "Level", 0, false},
                      ActionCase{"RestartLevel", &WSKLoadLevel::RestartLevel, 1, 1, true, 1, "Menu", 0, false},
                      ActionCase{"Quit", &WSKLoadLevel::Quit, 1, 0.25f, false, 0, "Menu", 0, true}),
    CaseName());

TEST_F(LoadLevelTest, ALoadPressedWhilePausedSoundsAtOnceAndLoadsOneSecondLater) {
  // LoadLevel sets the scale back to 1, as the table above shows, so the frames after the press
  // run at normal speed.
  world.GetTime().SetTimeScale(0);
  Loader().LoadLevel();
  ASSERT_EQ(Plays().size(), 1u);
  EXPECT_EQ(Plays()[0].clip, "click");
  EXPECT_EQ(Plays()[0].source, "Sound");
  EXPECT_EQ(FramesUntilScene("Level"), 60) << "one second at 60 frames per second";
}

TEST_F(LoadLevelTest, TwoPressesWithinTheDelayLoadOnce) {
  Loader().LoadLevel();
  Frames(30);
  Loader().LoadLevel();
  const int loadsBefore = Count("scene loaded");
  // The first press loads at frame 60 and the second, made at frame 30, would load at frame 90.
  // Running on to frame 180 shows that it does not.
  Frames(150);
  EXPECT_EQ(Count("scene loaded") - loadsBefore, 1) << "the second call went with the replaced scene";
  EXPECT_EQ(world.ActiveSceneName(), "Level");
}

TEST_F(LoadLevelTest, RestartReloadsTheSceneActiveWhenTheDelayEnds) {
  // Keeping the loader lets its pending restart outlive the direct load of Level. A restart that
  // had remembered the scene at the press would load Menu again.
  world.KeepAcrossLoads(*world.FindByPath("Loader"));
  Loader().RestartLevel();
  ASSERT_TRUE(world.LoadSceneNow("Level"));
  // The count is taken after the direct load, so the one further load can only be the restart.
  const int loadsBefore = Count("scene loaded");
  Frames(90);
  EXPECT_EQ(Count("scene loaded") - loadsBefore, 1);
  EXPECT_EQ(trace.Named("scene loaded").back().Text("scene"), "Level");
}

TEST_F(LoadLevelTest, AnAssignedSoundSourceIsUsedInsteadOfTheTaggedOne) {
  Object& speaker = Make("Speaker");
  speaker.AddComponent<AudioSource>();
  auto& loader = Make("Other").AddComponent<WSKLoadLevel>();
  // Menu's tagged source is still in the world, so hearing the sound from Speaker shows that the
  // assigned object takes precedence.
  loader.soundSource = &speaker;
  loader.soundLoad = click;
  Frames(1);
  loader.LoadURL();
  ASSERT_EQ(Plays().size(), 1u);
  EXPECT_EQ(Plays()[0].source, "Speaker");
}

TEST_F(LoadLevelTest, WithoutAdvertsOrSoundTheLoadStillHappens) {
  world.FindByPath("Adverts")->SetActive(false);
  // The instance pointer is shared by the whole class, so it is cleared by hand to make sure the
  // loader finds no adverts.
  GoogleAllAds::Instance = nullptr;
  Loader().soundLoad = nullptr;
  Loader().LoadLevel();
  EXPECT_TRUE(Plays().empty());
  EXPECT_EQ(FramesUntilScene("Level"), 60);
}

TEST_F(LoadLevelTest, AnEmptyOrBadSceneNameIsRefusedByTheEngineAndTheSceneStays) {
  for (const char* name : {"", "../Level"}) {
    log.Clear();
    Loader().levelName = name;
    Loader().LoadLevel();
    // One frame more than the 60-frame delay, because the name is refused when the load falls due.
    // The log is cleared on each pass, so the error found belongs to the current name.
    Frames(61);
    EXPECT_EQ(world.ActiveSceneName(), "Menu");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "refused")) << name;
  }
}

TEST_F(LoadLevelTest, TheCheckerReportsSceneNamesAndAddressesThatCannotWork) {
  WSKLoadLevel& loader = Loader();
  // The unchanged loader must pass first, so that the two problems reported below come from the
  // values set here.
  EXPECT_TRUE(RuleProblems(loader).empty());
  loader.levelName = "levels/Level2";
  loader.urlName = "file:///etc/passwd";
  EXPECT_EQ(RuleProblems(loader), (std::vector<std::string>{"levelName", "urlName"}));
}

}  // namespace
}  // namespace Waystrike::Testing
