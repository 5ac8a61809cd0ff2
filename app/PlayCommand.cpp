#include "app/PlayCommand.hpp"

#include <CLI/CLI.hpp>
#include <iostream>

#include "app/Bot.hpp"
#include "app/CommandOptions.hpp"
#include "app/RunLength.hpp"
#include "engine/io/SceneFile.hpp"
#include "engine/scene/World.hpp"
#include "engine/services/Platform.hpp"
#include "engine/settings/Settings.hpp"

#ifdef WAYSTRIKE_HAS_DESKTOP
#include "engine/desktop/Desktop.hpp"
#include "engine/desktop/InputMapFile.hpp"
#endif

namespace Waystrike::App {

using namespace Engine;

#ifdef WAYSTRIKE_HAS_DESKTOP

namespace {

DesktopOptions WindowOptions(const PlayOptions& options) {
  DesktopOptions desktop;
  if (auto window = ParseScreenSize(options.window)) {
    desktop.width = window->width;
    desktop.height = window->height;
  }
  desktop.fullscreen = options.fullscreen;
  desktop.vsync = !options.noVsync;
  desktop.mobile = options.mobile;
  desktop.content = options.content;
  desktop.maxFrames = options.frames;
  desktop.screenshot = options.screenshot;
  desktop.title = "Waystrike: " + options.scene;
  desktop.overlay = options.overlay;
  desktop.paused = options.paused;
  desktop.record = options.record;
  desktop.seed = options.seed;
  desktop.frameTime = static_cast<float>(options.dt);
  desktop.watch = options.watch;
  return desktop;
}

}  // namespace

int PlayLevel(const PlayOptions& options) {
  World world;
  if (!options.inputMap.empty()) {
    std::vector<std::string> errors;
    if (!LoadInputMap(options.inputMap, world.GetInput().Map(), errors)) {
      for (const std::string& error : errors) std::cerr << "waystrike play: --input-map: " << error << '\n';
      return 2;
    }
  }
  world.GetRandom().Seed(options.seed);
  auto settings = std::make_unique<Settings>(options.settings.empty() ? Settings::DefaultPath()
                                                                      : std::filesystem::path(options.settings));
  // A file named on the command line must be usable; the default one only warns (logged) and
  // the settings stay in memory.
  if (!options.settings.empty() && !settings->Problem().empty()) {
    std::cerr << "waystrike play: --settings: " << settings->Problem() << '\n';
    return 2;
  }
  world.SetSettings(std::move(settings));
  world.Extension<Platform>().SetMobile(options.mobile);
  world.SetSceneSource(MakeSceneSource(ContentFolder(options.content)));
  DesktopOptions desktop = WindowOptions(options);
  world.SetScreenSize({static_cast<float>(desktop.width), static_cast<float>(desktop.height)});
  if (!world.LoadSceneNow(options.scene)) return 1;
  Bot bot({options.seed, options.botSkill});
  // After each frame the bot sets the next one's input, taking the frame just played as its length.
  if (options.bot) desktop.onFrame = [&](const FrameReport&) { bot.Act(world, world.GetTime().UnscaledDeltaTime()); };
  return RunDesktop(world, desktop);
}

#else

int PlayLevel(const PlayOptions&) {
  std::cerr << "waystrike play: this build has no desktop front end; build it with "
               "`bash scripts/setup.sh && cmake --preset default && cmake --build --preset default`\n";
  return 1;
}

#endif

void AddPlayCommand(CLI::App& parent, int& exitCode) {
  auto options = std::make_shared<PlayOptions>();
  CLI::App* play = parent.add_subcommand("play", "Play a level in a window: mouse, keyboard, gamepads, sound");
  play->add_option("SCENE", options->scene, "The scene's name: content/SCENE.scene.json")->required();
  play->add_option("--content", options->content, "The content folder (default: content)")->check(ExistingFolder());
  play->add_option("--window", options->window, "Window size in pixels at start (default: 1280x720)")
      ->check(ScreenSize());
  play->add_flag("--fullscreen", options->fullscreen, "Cover the whole screen");
  play->add_flag("--no-vsync", options->noVsync, "Do not wait for the display between frames");
  play->add_option("--input-map", options->inputMap,
                   "A JSON file that binds input names to controls, { \"Fire1\": [\"key:space\"] }")
      ->check(ExistingFile());
  play->add_flag("--mobile", options->mobile, "Emulate a phone (mouse as touch)");
  play->add_option("--settings", options->settings,
                   "The stored-settings file (default: settings.json in the user's config folder)")
      ->check(WritableFile());
  play->add_option("--seed", options->seed, "Seed of the random generator (default: 0)")->check(WholeNumber());
  play->add_option("--frames", options->frames, "Frames to play before closing (default: until closed)")
      ->check(WholeNumber() & CLI::Range(std::uint64_t{1}, FrameLimits::kMaxFrames));
  play->add_option("--dt", options->dt, "Step every frame by this many seconds, not by the clock (same screenshots every time)")
      ->check(FiniteRange(FrameLimits::kMinFrameTime, FrameLimits::kMaxFrameTime));
  play->add_option("--screenshot", options->screenshot, "Write the last frame to this PNG file")
      ->check(WritableFile());
  play->add_flag("--overlay", options->overlay, "Show the debug overlay from the start (F1 toggles it)");
  play->add_flag("--paused", options->paused, "Start with the world standing still (F2 runs it, F3 steps a frame)");
  CLI::Option* record =
      play->add_option("--record", options->record, "Write what the player does as an input script for `run --input`")
          ->check(WritableFile());
  play->add_flag("--watch", options->watch, "Reload the scene when a file of the content folder changes")
      ->excludes(record);
  CLI::Option* bot = play->add_flag("--bot", options->bot, "The autoplay bot plays every player, through their inputs");
  play->add_option("--bot-skill", options->botSkill, "The bot's skill from 0 to 1 (default: 1)")
      ->check(FiniteRange(0, 1))
      ->needs(bot);
  play->callback([options, &exitCode] { exitCode = PlayLevel(*options); });
}

}  // namespace Waystrike::App
