/*
 * Opens a scene by name in a desktop window for editing, and registers the subcommand that does
 * so. Parsing fills an EditOptions; the callback then resolves the scene's file, loads the
 * optional input script, prepares a world and the window's settings, and hands the editor to the
 * desktop loop as its tool. A script drives the editor's own input world, one frame ahead of the
 * loop. Built without the desktop front end, the subcommand still exists but only prints a message
 * and fails.
 */
#include "app/EditCommand.hpp"

#include <CLI/CLI.hpp>

#include <iostream>
#include <optional>

#include "app/CheckCommand.hpp"
#include "app/CommandOptions.hpp"
#include "app/GameCommand.hpp"
#include "app/InputScript.hpp"
#include "app/RunLength.hpp"
#include "app/SceneNames.hpp"
#include "engine/io/SceneFile.hpp"
#include "engine/scene/World.hpp"

#ifdef WAYSTRIKE_HAS_DESKTOP
#include "editor/view/EditorView.hpp"
#include "engine/desktop/Desktop.hpp"
#endif

namespace Waystrike::App {

using namespace Engine;

#ifdef WAYSTRIKE_HAS_DESKTOP

int EditLevel(const EditOptions& options) {
  const ContentFolder content = ContentFolders(options.content);
  std::string error;
  const std::optional<std::filesystem::path> file = FindScene(content, options.scene, error);
  if (!file) {
    std::cerr << Game().name << " edit: SCENE: " << error << '\n';
    return 1;
  }
  std::optional<InputScript> script;
  // Errors are printed one to a line, and a script that did not load ends the command with 2
  // before a world or window is made.
  if (!options.input.empty()) {
    std::vector<std::string> errors;
    script = InputScript::Load(options.input, errors);
    for (const std::string& each : errors) std::cerr << Game().name << " edit: --input: " << each << '\n';
    if (!script) return 2;
  }
  World world;
  world.SetSceneSource(MakeSceneSource(content));
  DesktopOptions desktop;
  // An empty or unreadable size leaves the defaults of DesktopOptions in place.
  if (auto window = ParseScreenSize(options.window)) {
    desktop.width = window->width;
    desktop.height = window->height;
  }
  // Set from the same numbers as the window, and before the editor loads the level, so the world
  // and the window start with one size.
  world.SetScreenSize({static_cast<float>(desktop.width), static_cast<float>(desktop.height)});
  const std::vector<std::filesystem::path> folders = content.Roots();
  desktop.content.assign(folders.begin(), folders.end());
  desktop.vsync = !options.noVsync;
  desktop.maxFrames = options.frames;
  desktop.frameTime = static_cast<float>(options.dt);
  desktop.screenshot = options.screenshot;
  desktop.title = Game().title + " editor: " + options.scene;
  // Declared after `world` and in the same scope as the loop: `desktop.tool` points at it until
  // RunDesktop returns.
  Editor::EditorView editor(content, *file, true);
  if (!editor.Load(world, error)) {
    std::cerr << Game().name << " edit: " << error << '\n';
    return 1;
  }
  // The check panel notes what value-changed hooks change too, as `check` does.
  editor.Model()->SetFixWriter(LevelFixWriter());
  desktop.tool = &editor;
  // After each frame the script sets the editor's input for the next one.
  std::uint64_t frame = 1;
  if (script) {
    // --dt wins over the script's own frame time, which is used only while the option is at 0.
    if (desktop.frameTime == 0 && script->FrameTime()) desktop.frameTime = *script->FrameTime();
    editor.FollowScriptOnly();
    script->Apply(editor.InputWorld(), frame);
    // Frame 1 was applied before the loop, so the first call raises the counter to 2 and prepares
    // that frame. The references to locals hold because RunDesktop runs within this function.
    desktop.onFrame = [&](const FrameReport&) { script->Apply(editor.InputWorld(), ++frame); };
  }
  const int code = RunDesktop(world, desktop);
  // Printed whatever the exit code is, so the editor's last message is still seen once the window
  // has closed.
  if (!editor.Status().empty()) std::cerr << Game().name << " edit: " << editor.Status() << '\n';
  return code;
}

#else

int EditLevel(const EditOptions&) {
  std::cerr << Game().name << " edit: this build has no desktop front end; build it with "
               "`bash scripts/setup.sh && cmake --preset default && cmake --build --preset default`\n";
  return 1;
}

#endif

void AddEditCommand(CLI::App& parent, int& exitCode) {
  // The callback shares the options, since it runs during parsing, when this function has long
  // returned.
  auto options = std::make_shared<EditOptions>();
  CLI::App* edit = parent.add_subcommand("edit", "Edit a level in a window: select, move, inspect, undo, save, play from a waypoint");
  edit->add_option("SCENE", options->scene, "The scene's name: content/SCENE.scene.json")->required();
  AddContentOption(*edit, options->content);
  edit->add_option("--window", options->window, "Window size in pixels at start (default: 1280x720)")->check(ScreenSize());
  edit->add_flag("--no-vsync", options->noVsync, "Do not wait for the display between frames");
  // Both checks must pass: plain digits first, then the range from 1. The 0 that means "until
  // closed" is thus the default and cannot be typed.
  edit->add_option("--frames", options->frames, "Frames to run before closing (default: until closed)")
      ->check(WholeNumber() & CLI::Range(std::uint64_t{1}, FrameLimits::kMaxFrames));
  edit->add_option("--dt", options->dt, "Every frame takes this many seconds, not the clock's (same sessions every time)")
      ->check(FiniteRange(FrameLimits::kMinFrameTime, FrameLimits::kMaxFrameTime));
  edit->add_option("--screenshot", options->screenshot, "Write the last frame to this PNG file")->check(WritableFile());
  edit->add_option("--input", options->input, "An input script that drives the editor (its pointer, mouse and keys by name)")
      ->check(ExistingFile());
  edit->callback([options, &exitCode] { exitCode = EditLevel(*options); });
}

}  // namespace Waystrike::App
