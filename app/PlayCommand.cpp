/*
 * Registers the `play` subcommand and, in a build with the desktop front end, plays one level in a
 * window and turns the result into an exit code. PlayLevel first prepares a World (input map,
 * seed, settings, screen size, scene source), then loads the scene and hands both the world and
 * one DesktopOptions to RunDesktop. The extras work through callbacks on that DesktopOptions: a
 * later one wraps the frame hook set before it and calls that first, so the order of attachment is
 * the order of running. The callbacks refer to PlayLevel's locals, which have to live until
 * RunDesktop returns.
 */
#include "app/PlayCommand.hpp"

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <iostream>
#include <optional>

#include "app/AttractDemo.hpp"
#include "app/Bot.hpp"
#include "app/CommandOptions.hpp"
#include "app/CommandOutput.hpp"
#include "app/GameCommand.hpp"
#include "app/InputScript.hpp"
#include "app/RunLength.hpp"
#include "app/RunSummary.hpp"
#include "app/SceneNames.hpp"
#include "app/StartAt.hpp"
#include "app/TraceWriter.hpp"
#include "engine/io/SceneFile.hpp"
#include "engine/scene/World.hpp"
#include "engine/services/Platform.hpp"
#include "engine/settings/Settings.hpp"

#ifdef WAYSTRIKE_HAS_DESKTOP
#include "editor/view/EditorView.hpp"
#include "engine/desktop/Desktop.hpp"
#include "engine/desktop/InputMapFile.hpp"
#endif

namespace Waystrike::App {

using namespace Engine;

#ifdef WAYSTRIKE_HAS_DESKTOP

namespace {

// Copies over what can be read straight from the options. The hooks, the editor tool and the
// advert switch are left to PlayLevel and PlayBot, which set them on the returned value.
DesktopOptions WindowOptions(const PlayOptions& options) {
  DesktopOptions desktop;
  // When no size can be parsed, width and height keep the defaults of DesktopOptions. PlayLevel
  // later reads the same two fields for the world's screen size, so window and world start out
  // equal.
  if (auto window = ParseScreenSize(options.window)) {
    desktop.width = window->width;
    desktop.height = window->height;
  }
  desktop.fullscreen = options.fullscreen;
  desktop.vsync = !options.noVsync;
  desktop.mobile = options.mobile;
  const std::vector<std::filesystem::path> folders = ContentFolders(options.content).Roots();
  desktop.content.assign(folders.begin(), folders.end());
  desktop.maxFrames = options.frames;
  desktop.screenshot = options.screenshot;
  desktop.title = Game().title + ": " + options.scene;
  desktop.overlay = options.overlay;
  desktop.paused = options.paused;
  desktop.record = options.record;
  desktop.seed = options.seed;
  // A `--dt` of 0 stays 0, which PlayLevel still reads as "not given" when a script offers a frame
  // time of its own.
  desktop.frameTime = static_cast<float>(options.dt);
  desktop.watch = options.watch;
  return desktop;
}

/// The bot plays as under `run --bot`: it acts before every step (taking `--dt`, or else the
/// frame just played, as the frame's length), the window closes once the game is decided,
/// full-screen adverts close at once, and the same summary line is printed.
int PlayBot(World& world, DesktopOptions desktop, const PlayOptions& options) {
  // The bot is seeded with the same number as the world's random generator, so one `--seed` fixes
  // both.
  Bot bot({options.seed, options.botSkill});
  std::uint64_t frames = 0;
  auto act = [&] { bot.Act(world, options.dt > 0 ? static_cast<float>(options.dt) : world.GetTime().UnscaledDeltaTime()); };
  desktop.showAdverts = false;
  // The initialiser of `then` copies the old hook before the assignment replaces it; without that
  // copy, the hook of the live reload would be lost.
  desktop.onFrame = [&, then = desktop.onFrame](const FrameReport& report) {
    if (then) then(report);
    // Only frames that stepped the world count, so frames shown while the game is paused do not
    // raise the figure in the summary.
    frames += report.stepped ? 1 : 0;
    if (!Bot::GameDecided(world)) act();
  };
  desktop.done = [&world] { return Bot::GameDecided(world); };
  // The frame hook runs after a frame and so prepares the next one. The first frame has no hook
  // before it and gets its input here.
  act();
  const int code = RunDesktop(world, desktop);
  const std::string summary = SummaryOf(world, frames, &bot).dump(-1, ' ', false, Json::error_handler_t::replace);
  // WriteOutput stands first in the condition, so the summary is printed even when the window
  // failed. Whatever non-zero code RunDesktop gave, the result is then 1.
  return WriteOutput("", summary + "\n", "waystrike play") && code == 0 ? 0 : 1;
}

}  // namespace

// Options that name an unusable file end with 2 before the window opens; a scene or start waypoint
// that fails ends with 1. After that the code of the window or the bot is passed on, unless the
// trace cannot be written out.
int PlayLevel(const PlayOptions& options) {
  World world;
  if (!options.inputMap.empty()) {
    std::vector<std::string> errors;
    if (!LoadInputMap(options.inputMap, world.GetInput().Map(), errors)) {
      for (const std::string& error : errors) std::cerr << Game().name << " play: --input-map: " << error << '\n';
      return 2;
    }
  }
  // Seeded before the scene is loaded, so that random numbers drawn during the load repeat with
  // the seed too.
  world.GetRandom().Seed(options.seed);
  auto settings = std::make_unique<Settings>(options.settings.empty() ? Settings::DefaultPath(Game().settingsFolder)
                                                                      : std::filesystem::path(options.settings));
  // A file named on the command line must be usable; the default one only warns (logged) and
  // the settings stay in memory.
  if (!options.settings.empty() && !settings->Problem().empty()) {
    std::cerr << Game().name << " play: --settings: " << settings->Problem() << '\n';
    return 2;
  }
  world.SetSettings(std::move(settings));
  world.Extension<Platform>().SetMobile(options.mobile);
  world.SetSceneSource(MakeSceneSource(ContentFolders(options.content)));
  DesktopOptions desktop = WindowOptions(options);
  world.SetScreenSize({static_cast<float>(desktop.width), static_cast<float>(desktop.height)});
  std::string error;
  // The name is looked up before the load to have a reason to print. The path found is also what
  // the level editor opens further down.
  const std::optional<std::filesystem::path> sceneFile = FindScene(ContentFolders(options.content), options.scene, error);
  if (!sceneFile) {
    std::cerr << Game().name << " play: SCENE: " << error << '\n';
    return 1;
  }
  std::ofstream traceFile;
  std::optional<TraceWriter> trace;
  if (!options.trace.empty()) {
    traceFile.open(options.trace, std::ios::trunc);
    if (!traceFile) {
      std::cerr << fmt::format("waystrike play: --trace: cannot write \"{}\"\n", options.trace);
      return 2;
    }
    // The sink is attached before LoadSceneNow, so events of the load itself can reach the trace.
    trace.emplace(world, traceFile);
    world.SetTraceSink(&*trace);
    // The trace is the game's, as `run` writes it: the window's own start-up lines stay out.
    desktop.onStarted = [&trace] { trace->TakeLogLines(true); };
  }
  if (!world.LoadSceneNow(options.scene)) return 1;
  if (trace) trace->TakeLogLines(false);
  if (!options.startAt.empty() && !StartAt(world, options.startAt, error)) {
    std::cerr << Game().name << " play: --start-at: " << error << '\n';
    return 1;
  }
  // After each frame the script sets the next one's input.
  std::optional<InputScript> script;
  // Number of the frame whose input was set last. Frame 1 gets its input before the window runs;
  // the hook after frame 1 raises the count to 2 and applies that frame's input, and so on.
  std::uint64_t frame = 1;
  if (!options.input.empty()) {
    std::vector<std::string> errors;
    script = InputScript::Load(options.input, errors);
    for (const std::string& each : errors) std::cerr << Game().name << " play: --input: " << each << '\n';
    if (!script) return 2;
    // An explicit `--dt` wins over the script's frame time; with neither, the value stays 0 and
    // the clock decides.
    if (desktop.frameTime == 0 && script->FrameTime()) desktop.frameTime = *script->FrameTime();
    script->Apply(world, frame);
    // A plain assignment is enough here, because no other frame hook has been set yet; the hooks
    // added below wrap this one.
    desktop.onFrame = [&](const FrameReport&) { script->Apply(world, ++frame); };
  }
  // A reload restarts at the waypoint being played.
  PlayedWaypoint played;
  if (options.watch) {
    // Follows the route after the frame and after the script's hook, so that a reload finds the
    // waypoint reached by the latest frame.
    desktop.onFrame = [&played, &world, then = desktop.onFrame](const FrameReport& report) {
      if (then) then(report);
      played.Follow(world);
    };
    desktop.onReload = [&played, &world] { played.RestartAt(world); };
  }
  // F4 hands the window to the level editor and back. Not under a bot, a recording or a script,
  // whose games it would change, nor with the live reload, which rebuilds the level on its own.
  std::optional<Editor::EditorView> editor;
  if (!options.bot && options.record.empty() && options.input.empty() && !options.watch) {
    // The window gets a bare pointer, so the editor sits in an optional at function level and
    // outlives RunDesktop.
    desktop.tool = &editor.emplace(ContentFolders(options.content), *sceneFile, false);
  }
  // A menu left alone plays a demo with the bot, unless the window already plays a script, the
  // bot or a recording.
  std::optional<AttractDemo> attract;
  if (!options.bot && !script && options.record.empty()) {
    attract.emplace(world, options.seed);
    desktop.onFrame = [&attract, &world, &options, then = desktop.onFrame](const FrameReport& report) {
      if (then) then(report);
      // The demo is told the length of the frame just played: the fixed `--dt` if there is one,
      // otherwise the world's unscaled time, the same choice PlayBot makes.
      attract->AfterFrame(options.dt > 0 ? static_cast<float>(options.dt) : world.GetTime().UnscaledDeltaTime());
    };
  }
  const int code = options.bot ? PlayBot(world, desktop, options) : RunDesktop(world, desktop);
  // The writer is declared after the world and is destroyed before it. Detaching it keeps the
  // world from holding a dangling pointer while it is torn down.
  world.SetTraceSink(nullptr);
  // The stream buffers, so a full disk may show only at this flush. The stream also remembers
  // earlier failed writes, and those are reported here as well.
  if (traceFile.is_open() && !traceFile.flush()) {
    std::cerr << fmt::format("waystrike play: --trace: cannot write \"{}\"\n", options.trace);
    return 1;
  }
  return code;
}

#else

// Has the same signature as the desktop version, so AddPlayCommand compiles unchanged: the command
// and its options still parse, and running it ends with this message and code 1.
int PlayLevel(const PlayOptions&) {
  std::cerr << Game().name << " play: this build has no desktop front end; build it with "
               "`bash scripts/setup.sh && cmake --preset default && cmake --build --preset default`\n";
  return 1;
}

#endif

void AddPlayCommand(CLI::App& parent, int& exitCode) {
  // CLI11 keeps references to these fields and fills them when the command line is parsed, after
  // this function has returned. The callback's copy of the shared pointer keeps them alive;
  // `exitCode` is held by reference and must outlive the parse.
  auto options = std::make_shared<PlayOptions>();
  CLI::App* play = parent.add_subcommand("play", "Play a level in a window: mouse, keyboard, gamepads, sound");
  play->add_option("SCENE", options->scene, "The scene's name: content/SCENE.scene.json")->required();
  AddContentOption(*play, options->content);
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
  // The range starts at 1, so a 0 in the options can only mean "not given". Its upper end,
  // 100,000,000, fits the `int` field.
  play->add_option("--frames", options->frames, "Frames to play before closing (default: until closed)")
      ->check(WholeNumber() & CLI::Range(std::uint64_t{1}, FrameLimits::kMaxFrames));
  play->add_option("--dt", options->dt, "Step every frame by this many seconds, not by the clock (same screenshots every time)")
      ->check(FiniteRange(FrameLimits::kMinFrameTime, FrameLimits::kMaxFrameTime));
  play->add_option("--screenshot", options->screenshot, "Write the last frame to this PNG file")
      ->check(WritableFile());
  play->add_flag("--overlay", options->overlay, "Show the debug overlay from the start (F1 toggles it)");
  play->add_flag("--paused", options->paused, "Start with the world standing still (F2 runs it, F3 steps a frame)");
  // Kept in a variable because `--watch` and `--input` name it in their exclusions, so it must be
  // added before them; the same holds for `--bot` below.
  CLI::Option* record =
      play->add_option("--record", options->record, "Write what the player does as an input script for `run --input`")
          ->check(WritableFile());
  play->add_flag("--watch", options->watch, "Reload the scene when a file of the content folder changes")
      ->excludes(record);
  play->add_option("--trace", options->trace, "Write the event trace to this file")->check(WritableFile());
  CLI::Option* bot = play->add_flag("--bot", options->bot,
                                    "The autoplay bot plays every player, through their inputs, and the summary is printed");
  play->add_option("--bot-skill", options->botSkill, "The bot's skill from 0 to 1 (default: 1)")
      ->check(FiniteRange(0, 1))
      ->needs(bot);
  play->add_option("--input", options->input,
                   "An input script to play in the window (one of `run --input`, or a --record)")
      ->check(ExistingFile())
      ->excludes(bot)
      ->excludes(record);
  play->add_option("--start-at", options->startAt,
                   "Start the route at this waypoint (its name or path) instead of the controller's first");
  play->callback([options, &exitCode] { exitCode = PlayLevel(*options); });
}

}  // namespace Waystrike::App
