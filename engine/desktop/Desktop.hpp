// Plays a world in a desktop window: live input, drawing, sound, clipboard and advert
// placeholders. The only entry point of the front end; it names no SDL, GL or OpenAL type.
#pragma once

#include <string>

namespace Waystrike::Engine {

class World;

struct DesktopOptions {
  /// Window size in pixels at start; the window can be resized.
  int width = 1280;
  int height = 720;
  /// Emulates a phone: the platform reports mobile and a held mouse button is one touch.
  bool mobile = false;
  std::string title = "Waystrike";
  /// Frames to run before returning; 0 runs until the window closes or the world quits.
  int maxFrames = 0;
  /// When set, the last frame is written to this PNG file.
  std::string screenshot;
  /// OpenAL device name; empty for the system's default. Without a device sounds are only recorded.
  std::string audioDevice;
  /// TrueType font for interface text.
  std::string font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
};

/// Runs the main loop on `world` (with its scene already loaded) until the window closes, the
/// world requests quit or `maxFrames` have run. Returns 0, or 1 (with an error log) when no
/// window or drawing context can be made or the screenshot cannot be written. In a browser it
/// starts the loop (one frame per browser frame, `world` must stay alive) and returns at once.
int RunDesktop(World& world, const DesktopOptions& options);

}  // namespace Waystrike::Engine
