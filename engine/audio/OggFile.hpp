// Reads Ogg Vorbis files (the compressed music: a tenth of its WAV's size) through the packaged
// stb_vorbis decoder, mono or stereo, into 16-bit samples.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/audio/WavFile.hpp"

namespace Waystrike::Engine {

/// At most this long: a longer stream is refused before it is decoded.
constexpr double kLongestOggSeconds = 600;

/// False with `error` saying what is wrong (the caller names the file).
bool ReadOggVorbis(const std::filesystem::path& file, PcmSound& sound, std::string& error);
/// The same for the bytes of a file already read.
bool DecodeOggVorbis(std::string_view data, PcmSound& sound, std::string& error);

}  // namespace Waystrike::Engine
