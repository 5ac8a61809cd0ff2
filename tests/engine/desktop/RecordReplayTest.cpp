// A window session on the demo level, played by pushed window events and recorded, replays
// headless to the same state dump and, drawn, to the same picture.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "app/InputScript.hpp"
#include "app/RunCommand.hpp"
#include "app/StateDump.hpp"
#include "engine/io/SceneFile.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "tests/engine/desktop/WindowEvents.hpp"
#include "tests/engine/desktop/WindowTestSupport.hpp"
#include "tests/support/TestFolder.hpp"
#include "tests/support/DemoContent.hpp"

namespace Waystrike::Engine {
namespace {

constexpr int kFrames = 120;
constexpr std::uint64_t kSeed = 7;

/// What the player does, pushed after frame `frame` so that the next frame reads it: looks
/// around, moves the crosshair with a key (its axis smooths), shoots, changes weapon, hides,
/// and presses and releases within one frame. Frames last about 15 ms, so the game reads
/// input after its start delay of a second, from frame 70 or so on.
void Play(int frame) {
  SDL_Delay(15);
  switch (frame) {
    case 2: Push(Motion(160, 100, 5, -3)); break;
    case 75: Push(Key(SDLK_d, true)); break;
    case 85: Push(Key(SDLK_d, false)); break;
    case 88: Push(Motion(150, 90, -10, 10)); break;
    case 90: Push(MouseButton(SDL_BUTTON_LEFT, true, 150, 90)); break;
    case 93: Push(MouseButton(SDL_BUTTON_LEFT, false, 150, 90)); break;
    case 95: Push(Wheel(1)); break;
    case 100: Push(Key(SDLK_SPACE, true)); break;
    case 105: Push(Key(SDLK_SPACE, false)); break;
    case 108:
      Push(MouseButton(SDL_BUTTON_LEFT, true, 170, 110));
      Push(MouseButton(SDL_BUTTON_LEFT, false, 170, 110));
      break;
    default:
      if (frame > 110 && frame < 118) Push(Motion(160 + frame - 110, 100, 1, 0));
  }
}

/// Loads the demo level as `waystrike play` does.
void Prepare(World& world, std::uint64_t seed, Vector2 screen) {
  world.GetRandom().Seed(seed);
  world.SetSceneSource(MakeSceneSource(Testing::DemoContentFolder()));
  world.SetScreenSize(screen);
  ASSERT_TRUE(world.LoadSceneNow("Level1"));
}

class RecordReplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WAYSTRIKE_NEEDS_DISPLAY();
    Log::SetStandardErrorEnabled(false);
  }
  void TearDown() override { Log::SetStandardErrorEnabled(true); }

  /// Plays and records kFrames frames; returns the dump after the last one.
  std::string Record() {
    World world;
    Prepare(world, kSeed, {kShotWidth, kShotHeight});
    DesktopOptions options = ShotOptions(folder / "recorded.png", kFrames);
    options.content = Testing::DemoContent();
    options.record = (folder / "session.input.json").string();
    options.seed = kSeed;
    options.onFrame = [](const FrameReport& report) { Play(report.frame); };
    EXPECT_EQ(RunDesktop(world, options), 0);
    return App::DumpWorld(world, kFrames).dump();
  }

  Testing::TestFolder folder{"record"};
};

TEST_F(RecordReplayTest, AHeadlessReplayEndsInTheRecordedState) {
  const std::string recorded = Record();
  App::RunOptions run;
  run.scene = "Level1";
  run.content = Testing::DemoContent();
  run.input = (folder / "session.input.json").string();
  run.dumpAt = {kFrames};
  std::ostringstream out, err;
  ASSERT_EQ(App::RunLevel(run, out, err), 0) << err.str();
  std::istringstream lines(out.str());
  std::string replayed, summary;
  std::getline(lines, replayed);
  std::getline(lines, summary);
  EXPECT_EQ(App::Json::parse(replayed).dump(), recorded);
  EXPECT_NE(summary.find("\"frames\":" + std::to_string(kFrames)), std::string::npos) << summary;
  // The session did something worth replaying.
  const std::string script = folder.Read("session.input.json");
  EXPECT_NE(script.find("\"smoothed\""), std::string::npos) << "a key's axis is kept mid-smoothing";
  EXPECT_NE(script.find("{\"frame\":91,\"down\":\"Fire1\"}"), std::string::npos) << script;
  EXPECT_NE(script.find("\"dt\":"), std::string::npos) << "real frame times are kept";
  EXPECT_NE(script.find("\"seed\":7"), std::string::npos);
  EXPECT_NE(script.find("\"screen\":\"320x200\""), std::string::npos);
}

TEST_F(RecordReplayTest, TheReplayDrawnLooksLikeTheRecordingsLastFrame) {
  Record();
  std::vector<std::string> errors;
  const std::optional<App::InputScript> script = App::InputScript::Load(folder / "session.input.json", errors);
  ASSERT_TRUE(script.has_value()) << (errors.empty() ? "" : errors.front());
  World replay;
  Prepare(replay, *script->Seed(), {kShotWidth, kShotHeight});
  for (std::uint64_t frame = 1; frame <= *script->Frames(); ++frame) {
    script->Apply(replay, frame);
    replay.Step(script->FrameTimeOf(frame, *script->FrameTime()));
  }
  DesktopOptions options = ShotOptions(folder / "replayed.png");
  options.content = Testing::DemoContent();
  options.paused = true;  // drawn as the replay left it
  ASSERT_EQ(RunDesktop(replay, options), 0);
  const Picture recorded(folder / "recorded.png"), replayed(folder / "replayed.png");
  ASSERT_TRUE(recorded.Valid() && replayed.Valid());
  EXPECT_EQ(replayed.DifferingPixels(recorded, 0), 0);
}

/// A screen canvas whose one button covers the screen and counts its clicks.
int* AddCountingButton(World& world) {
  Object& element = FullScreenElement(world, "Button");
  auto clicks = std::make_shared<int>(0);
  element.AddComponent<Button>().AddRunTimeClick([clicks] { ++*clicks; });
  element.AddComponent<Image>();
  return clicks.get();  // the button's action keeps the count as long as the world lives
}

TEST_F(RecordReplayTest, AClickOnAnInterfaceButtonIsRecordedAndReplayed) {
  World world;
  int* clicks = AddCountingButton(world);
  DesktopOptions options = ShotOptions(folder / "clicked.png", 4);
  options.record = (folder / "click.input.json").string();
  options.onFrame = [](const FrameReport& report) {
    if (report.frame == 1) Push(MouseButton(SDL_BUTTON_LEFT, true, 100, 100));
    if (report.frame == 2) Push(MouseButton(SDL_BUTTON_LEFT, false, 100, 100));
  };
  ASSERT_EQ(RunDesktop(world, options), 0);
  EXPECT_EQ(*clicks, 1) << "a press and release over the button clicks it";
  EXPECT_NE(folder.Read("click.input.json").find("{\"frame\":3,\"click\":\"Canvas/Button\"}"), std::string::npos)
      << folder.Read("click.input.json");
  std::vector<std::string> errors;
  const auto script = App::InputScript::Load(folder / "click.input.json", errors);
  ASSERT_TRUE(script.has_value());
  World replay;
  int* replayed = AddCountingButton(replay);
  for (std::uint64_t frame = 1; frame <= *script->Frames(); ++frame) {
    script->Apply(replay, frame);
    replay.Step(script->FrameTimeOf(frame, *script->FrameTime()));
  }
  EXPECT_EQ(*replayed, 1);
}

}  // namespace
}  // namespace Waystrike::Engine
