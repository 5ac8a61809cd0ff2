// `waystrike run`: frames are numbered from 1; an input event for frame F is part of frame F's
// input, and a dump at F is taken after frame F has ended.
#include "app/RunCommand.hpp"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "app/BalanceReport.hpp"
#include "app/Bot.hpp"
#include "app/CommandOptions.hpp"
#include "app/CommandOutput.hpp"
#include "app/GameCommand.hpp"
#include "app/InputScript.hpp"
#include "app/RunLength.hpp"
#include "app/RunSummary.hpp"
#include "app/SceneNames.hpp"
#include "app/StartAt.hpp"
#include "app/StateDump.hpp"
#include "app/TraceWriter.hpp"
#include "engine/base/Log.hpp"
#include "engine/files/FileReplacement.hpp"
#include "engine/io/SceneFile.hpp"
#include "engine/services/Platform.hpp"
#include "engine/settings/Settings.hpp"

namespace Waystrike::App {

using namespace Engine;

namespace {

// At the default frame time this is ten seconds of play: 600 / 60.
constexpr std::uint64_t kDefaultFrames = 600;
constexpr std::uint64_t kDefaultBotFrames = 36'000;  // ten minutes: a bot's game ends with its end screen
constexpr float kDefaultFrameTime = 1.0f / 60.0f;

/// The frame time and frame count the options and the script ask for; nothing when they disagree.
std::optional<std::pair<float, std::uint64_t>> Timing(const RunOptions& options, const InputScript* script,
                                                      std::ostream& err) {
  // Returns `std::nullopt`, which converts to Timing's result, so reporting and giving up fit in
  // one return statement.
  auto fail = [&err](std::string_view option, const std::string& message) {
    err << fmt::format("{} run: {}: {}\n", Game().name, option, message);
    return std::nullopt;
  };
  std::string error;
  // The first source that has a value wins: `--dt`, the script, then 1/60 s. The option is checked
  // here as well as by the parser, since RunLevel can be called with options that never went
  // through it.
  std::optional<float> dt = options.dt != 0                ? CheckFrameTime(options.dt, error)
                            : script && script->FrameTime() ? script->FrameTime()
                                                            : kDefaultFrameTime;
  if (!dt) return fail("--dt", error);
  // A script's frame count has already been copied into `options.frames` by WithScriptDefaults, so
  // it needs no case here. Seconds are rounded up to whole frames: 2.01 s at 1/60 s is about 120.6
  // and gives 121.
  std::optional<std::uint64_t> frames = options.frames > 0    ? options.frames
                                        : options.seconds != 0 ? FramesOf(options.seconds, *dt, error)
                                        : options.bot          ? kDefaultBotFrames
                                                               : kDefaultFrames;
  // Covers two failures: FramesOf returned nothing and left its reason in `error`, or a plain
  // count is over the cap. The defaults are far below it, so the blame falls on one of the two
  // options.
  if (!frames || *frames > FrameLimits::kMaxFrames) {
    return fail(options.frames > 0 ? "--frames" : "--seconds",
                frames ? fmt::format("at most {} frames", FrameLimits::kMaxFrames) : error);
  }
  // Refused before any level is loaded: `--dump-at 700` fails with the default 600 frames, while
  // 600 itself is accepted because the last frame can be dumped.
  for (std::uint64_t frame : options.dumpAt) {
    if (frame > *frames) {
      return fail("--dump-at", fmt::format("frame {} comes after the last frame of the run ({})", frame, *frames));
    }
  }
  return std::make_pair(*dt, *frames);
}

/// A recorded script says what it was made with; what the command line gives wins.
RunOptions WithScriptDefaults(RunOptions options, const InputScript& script) {
  // The seed is an optional, so an explicit `--seed 0` still beats the script's seed. The frame
  // count and seconds have no such state; there 0 means "not given".
  if (!options.seed) options.seed = script.Seed();
  if (options.screen.empty() && script.Screen()) options.screen = *script.Screen();
  // Either way of giving a length on the command line sets the script's own aside. Without the
  // test for seconds, the script's count would win in Timing, which looks at frames first.
  if (options.frames == 0 && options.seconds == 0 && script.Frames()) options.frames = *script.Frames();
  // The flag can only switch the phone on, so a script recorded as mobile stays mobile.
  options.mobile = options.mobile || script.Mobile();
  return options;
}

/// The settings file the options name; nothing, with the reason, when it cannot be used.
std::unique_ptr<Settings> OpenSettings(const RunOptions& options, std::string& error) {
  // With no file named, the settings live in memory, so a headless run does not depend on the
  // user's stored ones, unlike `play`, which falls back to the default path.
  if (options.settings.empty()) return std::make_unique<Settings>();
  auto settings = std::make_unique<Settings>(options.settings);
  error = settings->Problem();
  return error.empty() ? std::move(settings) : nullptr;
}

// Shared by the single run and each game of the balance report, so both start from the same
// set-up. It has to come before LoadLevel: the scene is loaded through the source set here, and
// its start may already use the seed, screen size and settings.
void Configure(World& world, const RunOptions& options, std::unique_ptr<Settings> settings) {
  world.GetRandom().Seed(options.seed.value_or(0));
  if (auto screen = ParseScreenSize(options.screen)) {
    world.SetScreenSize({static_cast<float>(screen->width), static_cast<float>(screen->height)});
  }
  world.Extension<Platform>().SetMobile(options.mobile);
  world.SetSettings(std::move(settings));
  world.SetSceneSource(MakeSceneSource(ContentFolders(options.content)));
}

/// Loads the scene and starts it at `--start-at`; false, reported, when either fails.
bool LoadLevel(World& world, const RunOptions& options, std::ostream& err) {
  std::string error;
  if (!FindScene(ContentFolders(options.content), options.scene, error)) {
    err << Game().name << " run: SCENE: " << error << '\n';
    return false;
  }
  if (!world.LoadSceneNow(options.scene)) return false;
  // The waypoint is searched for in the loaded world, so this has to follow the load. With no
  // `--start-at` the call is skipped and the route starts as the scene has it.
  if (options.startAt.empty() || StartAt(world, options.startAt, error)) return true;
  err << Game().name << " run: --start-at: " << error << '\n';
  return false;
}

/// Plays one bot game per seed from `--seed` on, headless, and prints the balance report.
int ReportBalance(const RunOptions& options, float dt, std::uint64_t frames, std::ostream& out, std::ostream& err) {
  std::vector<BalanceRun> runs;
  for (std::uint64_t k = 0; k < options.runs; ++k) {
    RunOptions game = options;
    // The world and the bot both take this seed: `--seed 5 --runs 3` plays games with seeds 5, 6
    // and 7, and each can be replayed alone with its own seed.
    game.seed = options.seed.value_or(0) + k;
    // A new world and new in-memory settings for each game keep the score, route and stored values
    // of one game from leaking into the next.
    World world;
    Configure(world, game, std::make_unique<Settings>());
    // One failed load ends the whole report; nothing has been written to `out` by then, since the
    // report comes after the loop.
    if (!LoadLevel(world, game, err)) return 1;
    Bot bot({*game.seed, game.botSkill});
    RouteLog route;
    std::uint64_t frame = 0;
    while (frame < frames && !world.QuitRequested() && !Bot::GameDecided(world)) {
      ++frame;
      bot.Act(world, dt);
      world.Step(dt);
      // Follows after the step, so the log sees the state the frame ended in.
      route.Follow(world);
    }
    runs.push_back(BalanceRun::FromSummary(SummaryOf(world, frame, &bot)));
    // The route figures are added to the entry just pushed, which is why this comes second.
    route.WriteTo(runs.back());
  }
  WriteBalanceReport(out, options.scene, options.botSkill, runs);
  return out.flush() ? 0 : 1;
}

/// Writes one JSON line; false once the stream has failed.
bool WriteLine(std::ostream& out, const Json& line) {
  // An indent of -1 keeps the value on a single line, as JSON lines need. Bytes that are not valid
  // UTF-8, from an object's name for instance, are replaced; the library's default is to throw on
  // them.
  out << line.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
  return static_cast<bool>(out);
}

}  // namespace

// Settles the options, timing and settings before a world exists, so bad values end with 2 without
// loading a level. From then on the frame loop drives script or bot, step and dump in that order,
// and the summary, the trace and the stored settings are finished one after the other.
int RunLevel(const RunOptions& given, std::ostream& out, std::ostream& err) {
  auto fail = [&](const std::string& message) { err << Game().name << " run: " << message << '\n'; };
  std::optional<InputScript> script;
  if (!given.input.empty()) {
    std::vector<std::string> errors;
    script = InputScript::Load(given.input, errors);
    for (const std::string& error : errors) fail("--input: " + error);
    if (!script) return 2;
  }
  // Everything below uses this merged copy; `given` no longer counts, or the script's seed, screen
  // and length would be ignored.
  const RunOptions options = script ? WithScriptDefaults(given, *script) : given;
  auto timing = Timing(options, script ? &*script : nullptr, err);
  if (!timing) return 2;
  auto [dt, frames] = *timing;
  std::string problem;
  std::unique_ptr<Settings> settings = OpenSettings(options, problem);
  if (!settings) {
    fail("--settings: " + problem);
    return 2;
  }

  // The balance report builds its own worlds and returns here, so the trace, dumps and settings
  // save further down belong to a single run only.
  if (options.runs > 0) {
    if (ReportBalance(options, dt, frames, out, err) == 0) return 0;
    fail("cannot load the scene or write the balance report");
    return 1;
  }

  // The trace goes to a file beside its target, renamed into place once complete.
  std::optional<FileReplacement> traceOutput;
  std::ofstream traceFile;
  if (!options.trace.empty()) {
    traceOutput.emplace(options.trace);
    if (!traceOutput->Path().empty()) traceFile.open(traceOutput->Path(), std::ios::trunc);
    if (!traceFile) {
      const std::string& problem = traceOutput->Problem();
      fail(fmt::format("--trace: cannot write \"{}\": {}", options.trace, problem.empty() ? "it cannot be opened" : problem));
      return 2;
    }
  }
  World world;
  std::optional<TraceWriter> trace;
  if (traceFile.is_open()) {
    trace.emplace(world, traceFile);
    world.SetTraceSink(&*trace);
  }
  Configure(world, options, std::move(settings));
  if (!LoadLevel(world, options, err)) return 1;
  std::optional<Bot> bot;
  if (options.bot) bot.emplace(BotOptions{options.seed.value_or(0), options.botSkill});
  std::uint64_t frame = 0;
  bool written = true;
  // The limits are tested before a frame is counted, so `frame` ends as the number of frames
  // really played. A failed dump stops the run too, since further output would be lost.
  while (frame < frames && !world.QuitRequested() && written && !(bot && Bot::GameDecided(world))) {
    ++frame;
    if (script) script->Apply(world, frame);
    if (bot) bot->Act(world, dt);
    // A script may set the length of single frames, so it is asked for each one, with the run's
    // frame time passed along.
    world.Step(script ? script->FrameTimeOf(frame, dt) : dt);
    // Tested after the step and before the dump, so a frame in which the script failed is not
    // dumped.
    if (script && !script->Failure().empty()) break;
    // The order and repetition of the list do not matter: `--dump-at 5,3,3` gives one dump after
    // frame 3 and one after frame 5.
    if (std::find(options.dumpAt.begin(), options.dumpAt.end(), frame) != options.dumpAt.end()) {
      written = WriteLine(out, DumpWorld(world, frame));
    }
  }
  if (script && !script->Failure().empty()) {
    // A failed script leaves without a summary and without committing the trace, so a
    // half-finished run does not replace an earlier trace file.
    world.SetTraceSink(nullptr);
    fail("--input: " + script->Failure() + "; the run stops");
    return 2;
  }
  // The flush belongs to the test: buffered output may fail only when it is pushed out, for
  // example into a closed pipe or a full disk.
  written = written && WriteLine(out, SummaryOf(world, frame, bot ? &*bot : nullptr)) && out.flush();
  // Detached before the trace file is closed, so that no later event, such as one from the world's
  // teardown, goes to a closed stream or a destroyed writer.
  world.SetTraceSink(nullptr);
  if (!written) {
    fail("cannot write the dumps and the summary to standard output");
    return 1;
  }
  if (traceFile.is_open()) {
    // Closed before Commit, so the buffered lines are in the file when it is renamed into place.
    // The stream's state then covers the close and each earlier write; if any failed, the old
    // trace stays.
    traceFile.close();
    const std::string problem = traceFile ? traceOutput->Commit() : "writing failed";
    if (!problem.empty()) {
      fail(fmt::format("--trace: cannot write \"{}\": {}", options.trace, problem));
      return 1;
    }
  }
  if (!world.GetSettings().SaveAtExit()) {
    fail("--settings: the latest changes could not be stored");
    return 1;
  }
  return 0;
}

// Works as AddPlayCommand does: the shared options outlive this function through the callback, and
// `exitCode` is written only when `run` is the chosen subcommand.
void AddRunCommand(CLI::App& parent, int& exitCode) {
  auto options = std::make_shared<RunOptions>();
  CLI::App* run =
      parent.add_subcommand("run", "Run a level headless: scripted input, state dumps, a trace and a summary");
  run->add_option("SCENE", options->scene, "The scene's name: content/SCENE.scene.json")->required();
  AddContentOption(*run, options->content);
  CLI::Option* input =
      run->add_option("--input", options->input, "A JSON input script: frame time and per-frame events")
          ->check(ExistingFile());
  // Script and bot would both drive the same inputs. As they exclude each other, a run from the
  // command line has at most one of them.
  CLI::Option* bot = run->add_flag("--bot", options->bot, "The autoplay bot plays every player (until the end screen)")
                         ->excludes(input);
  run->add_option("--bot-skill", options->botSkill, "The bot's skill from 0 to 1: aiming error and reaction delay (default: 1)")
      ->check(FiniteRange(0, 1))
      ->needs(bot);
  // Zero is out of range here, so RunLevel can take `runs > 0` as "the option was given".
  CLI::Option* runs =
      run->add_option("--runs", options->runs, "Play N bot games (seeds from --seed on) and print the balance report")
          ->check(WholeNumber() & CLI::Range(std::uint64_t{1}, std::uint64_t{10'000}))
          ->needs(bot);
  CLI::Option* frames =
      run->add_option("--frames", options->frames,
                      "Frames to run (default: the script's frames, else 600; 36,000 with --bot)")
                            ->check(WholeNumber() & CLI::Range(std::uint64_t{1}, FrameLimits::kMaxFrames));
  // Excludes `--frames`, which would otherwise quietly win in Timing. The range is only a first
  // check: 1e7 seconds pass it, but at 1/60 s they make about 600 million frames, which FramesOf
  // refuses.
  run->add_option("--seconds", options->seconds, "Run for this many seconds of frame time (frames of --dt, rounded up)")
      ->check(FiniteRange(1e-6, 1e7))
      ->excludes(frames);
  run->add_option("--dt", options->dt, "Frame time in seconds (default: the script's dt, else 1/60)")
      ->check(FiniteRange(FrameLimits::kMinFrameTime, FrameLimits::kMaxFrameTime));
  run->add_option("--seed", options->seed, "Seed of the random generator (default: 0)")->check(WholeNumber());
  run->add_option("--screen", options->screen, "Screen size in pixels (default: 1280x720)")->check(ScreenSize());
  run->add_flag("--mobile", options->mobile, "Emulate a phone (mouse as touch)");
  run->add_option("--settings", options->settings, "The stored-settings file (default: settings in memory only)")
      ->check(WritableFile());
  // Takes a comma-separated list. It excludes `--runs`, as `--trace` does, because the balance
  // report writes neither dumps nor a trace.
  run->add_option("--dump-at", options->dumpAt, "Frames after which to print a state dump, F,F,...")
      ->delimiter(',')
      ->check(WholeNumber() & CLI::Range(std::uint64_t{1}, FrameLimits::kMaxFrames))
      ->excludes(runs);
  run->add_option("--start-at", options->startAt,
                  "Start the route at this waypoint (its name or path) instead of the controller's first");
  run->add_option("--trace", options->trace, "Write the event trace to FILE as JSON lines")
      ->check(WritableFile())
      ->excludes(runs);
  run->callback([options, &exitCode] { exitCode = RunLevel(*options, std::cout, std::cerr); });
}

}  // namespace Waystrike::App
