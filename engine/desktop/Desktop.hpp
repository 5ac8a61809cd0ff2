// Plays a world in a desktop window: live input, drawing (shapes and glTF models), sound,
// clipboard, advert placeholders, the debug overlay, recording and live reload. The front end's
// entry point; like InputMapFile.hpp it names no SDL, GL, OpenAL, glTF or UI-library type.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/files/ContentFolder.hpp"

namespace Waystrike::Engine {

class DesktopTool;
class World;

/// What one frame of the window cost, in seconds of real time.
struct FrameReport {
  int frame = 0;  // from 1, every frame drawn (paused ones too)
  bool stepped = false;  // false while paused
  double frameSeconds = 0;    // the whole frame, events to presentation
  double logicSeconds = 0;    // the world's step without its fixed physics steps
  double physicsSeconds = 0;  // the fixed physics steps
  double drawSeconds = 0;     // drawing and presenting (with vsync, the wait for the display too)
};

struct DesktopOptions {
  /// Window size in pixels at start; the window can be resized.
  int width = 1280;
  int height = 720;
  /// Covers the whole screen (at the desktop's resolution) instead of a window.
  bool fullscreen = false;
  /// The window can be resized (the screen size follows it).
  bool resizable = true;
  /// Waits for the display's refresh before showing each frame; off, frames follow each other
  /// as fast as they are drawn.
  bool vsync = true;
  /// Emulates a phone: the platform reports mobile and a held mouse button is one touch.
  bool mobile = false;
  /// The window's title; the running scene's name follows it ("Waystrike: Level1").
  std::string title = "Waystrike";
  /// Frames to run before returning; 0 runs until the window closes or the world quits.
  int maxFrames = 0;
  /// Above 0, every frame steps the world by this many seconds however long it took, so that a
  /// screenshot after N frames shows the same moment on any machine; 0 follows the clock.
  float frameTime = 0;
  /// When set, the last frame is written to this PNG file.
  std::string screenshot;
  /// OpenAL device name; empty for the system's default. Without a device sounds are only recorded.
  std::string audioDevice;
  /// The content folders (the game's first), where renderers' models are read from.
  ContentFolderList content = "content";
  /// TrueType font for interface text.
  std::string font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  /// The debug overlay is shown from the first frame (F1 toggles it).
  bool overlay = false;
  /// The world stands still from the first frame (F2 lets it run, F3 steps one frame).
  bool paused = false;
  /// When set, what the player does is written to this file as an input script for
  /// `waystrike run --input`, with every frame's time; the window keeps its size meanwhile.
  std::string record;
  /// The seed the world's random generator was given, written into the recording.
  std::uint64_t seed = 0;
  /// Reloads the scene when a file of the content folder changes; a file with errors keeps the
  /// running level and its errors are shown. Not together with `record`.
  bool watch = false;
  /// Called once the window and the front end are ready, before the first frame.
  std::function<void()> onStarted;
  /// Called after every frame (benchmarks, and tests that drive the window).
  std::function<void(const FrameReport&)> onFrame;
  /// Called when a live reload has loaded the scene anew, before its first frame.
  std::function<void()> onReload;
  /// Checked after every frame, after `onFrame`: the run ends once it holds.
  std::function<bool()> done;
  /// Full-screen adverts show over the game until the player closes them; off, they close at
  /// once as they do headless (a player who cannot close them, such as the bot).
  bool showAdverts = true;
  /// A tool that can take the window over (the level editor); it must outlive the run.
  DesktopTool* tool = nullptr;
};

/// Runs the main loop on `world` (with its scene already loaded) until the window closes, the
/// world requests quit or `maxFrames` have run. Returns 0, or 1 (with an error log) when no
/// window or drawing context can be made or the screenshot or recording cannot be written. In a
/// browser it starts the loop (one frame per browser frame, `world` must stay alive) and returns at once.
int RunDesktop(World& world, const DesktopOptions& options);

}  // namespace Waystrike::Engine
