// The demo's own pictures and sounds, drawn and synthesised in code so that the repository
// holds no third-party art or sound. The same build always gives the same bytes.
#pragma once

#include <string>
#include <vector>

namespace Waystrike::Tools {

struct GeneratedFile {
  std::string path;   ///< relative to the content folder: "sprites/crosshair.png"
  std::string bytes;  ///< the whole file
};

/// Every sprite of the demo as a PNG file.
std::vector<GeneratedFile> DemoSprites();
/// Every texture of the demo (surfaces and effects) as a PNG file.
std::vector<GeneratedFile> DemoTextures();
/// Every sound of the demo, the music too, as an Ogg Vorbis file: a tenth of a WAV's size, as
/// the web page wants it.
std::vector<GeneratedFile> DemoSounds();

/// PNG bytes of an RGBA picture (rows from the top, 4 bytes a pixel), without time stamps.
std::string EncodePng(int width, int height, const std::vector<unsigned char>& rgba);
/// Ogg Vorbis bytes of mono samples (-1..1) at `quality` (-0.1 .. 1); a fixed stream serial
/// number, so the same samples give the same bytes.
std::string EncodeOggVorbis(int sampleRate, const std::vector<float>& samples, float quality);

}  // namespace Waystrike::Tools
