/*
 * Turns Ogg Vorbis data into interleaved 16-bit samples with the stb_vorbis decoder. The file
 * reader only loads the bytes and hands them to the in-memory decoder, which does all the
 * checking. Size, header, format and length are tested before the sample buffer is allocated, so a
 * refusal at those steps leaves `sound` as it was. After that `sound` is overwritten, even if no
 * audio comes out.
 */
#include "engine/audio/OggFile.hpp"

#include <climits>
#include <memory>

#include "engine/files/FileBytes.hpp"

// The implementation is the stb library's (libstb); only its declarations here.
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace Waystrike::Engine {

bool DecodeOggVorbis(std::string_view data, PcmSound& sound, std::string& error) {
  // The decoder takes the byte count as an int, so a larger size would not survive the cast below.
  if (data.size() > static_cast<std::size_t>(INT_MAX)) {
    error = "too large for an Ogg Vorbis stream";
    return false;
  }
  int code = 0;
  // Owning the decoder here closes it on each return path; a null stream is never passed to the
  // deleter.
  const std::unique_ptr<stb_vorbis, void (*)(stb_vorbis*)> stream(
      stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()), &code,
                             nullptr),
      stb_vorbis_close);
  if (!stream) {
    error = "not an Ogg Vorbis stream (decoder error " + std::to_string(code) + ")";
    return false;
  }
  const stb_vorbis_info info = stb_vorbis_get_info(stream.get());
  if (info.channels < 1 || info.channels > 2 || info.sample_rate < 8000 || info.sample_rate > 192000) {
    error = "unsupported: " + std::to_string(info.channels) + " channels at " + std::to_string(info.sample_rate) +
            " Hz (mono or stereo, 8000 to 192000 Hz)";
    return false;
  }
  const unsigned int frames = stb_vorbis_stream_length_in_samples(stream.get());
  // The limit is a double, so the product cannot wrap: at 48000 Hz it allows 28,800,000 frames.
  if (frames == 0 || frames > kLongestOggSeconds * info.sample_rate) {
    error = "its length (" + std::to_string(frames) + " frames) is not above 0 and at most " +
            std::to_string(static_cast<int>(kLongestOggSeconds)) + " seconds";
    return false;
  }
  sound.channels = info.channels;
  sound.sampleRate = static_cast<int>(info.sample_rate);
  sound.samples.assign(static_cast<std::size_t>(frames) * static_cast<std::size_t>(info.channels), 0);
  std::size_t done = 0;
  while (done < frames) {
    // The last argument counts 16-bit values, not frames, while the result counts frames per
    // channel; hence the factor in the offset and size.
    const int got = stb_vorbis_get_samples_short_interleaved(stream.get(), info.channels,
                                                             sound.samples.data() + done * info.channels,
                                                             static_cast<int>((frames - done) * info.channels));
    // Nothing more will come, and without this break a short stream would loop forever.
    if (got <= 0) break;
    done += static_cast<std::size_t>(got);
  }
  if (done == 0) {
    error = "no audio could be decoded";
    return false;
  }
  // A stream cut short keeps what it had: a damaged end is a shorter sound.
  sound.samples.resize(done * static_cast<std::size_t>(info.channels));
  return true;
}

bool ReadOggVorbis(const std::filesystem::path& file, PcmSound& sound, std::string& error) {
  const std::optional<std::string> data = ReadFileBytes(file, FileLimits::kMediaBytes, error);
  return data && DecodeOggVorbis(*data, sound, error);
}

}  // namespace Waystrike::Engine
