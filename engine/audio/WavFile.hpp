// Reads RIFF/WAVE files: PCM of 8 or 16 bits or 32-bit float, mono or stereo, into 16-bit samples.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Waystrike::Engine {

struct PcmSound {
  std::vector<std::int16_t> samples;  // interleaved
  int channels = 1;
  int sampleRate = 0;
};

/// False with `error` saying what is wrong (the caller names the file).
bool ReadWav(const std::filesystem::path& file, PcmSound& sound, std::string& error);
/// The same for the bytes of a file already read.
bool DecodeWav(std::string_view data, PcmSound& sound, std::string& error);

}  // namespace Waystrike::Engine
