/*
 * Gives a sound its 16-bit samples, either read from an Ogg Vorbis or WAV file or generated as a
 * sine or noise. Prepare serves authored clips: it checks that exactly one source is given, then
 * loads or synthesizes. Tone and Noise build clips in code and go straight to Synthesize, so
 * Prepare's limits on length and frequency are not applied to them.
 */
#include "engine/audio/AudioClip.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "engine/audio/OggFile.hpp"
#include "engine/audio/WavFile.hpp"
#include "engine/files/ContentFolder.hpp"
#include "engine/math/Trig.hpp"

namespace Waystrike::Engine {

void AudioClip::DescribeRecord(RecordBuilder<AudioClip>& record) {
  record.WAYSTRIKE_FIELD(file)
      .WAYSTRIKE_FIELD(wave)
      .WAYSTRIKE_FIELD(frequency)
      .WAYSTRIKE_FIELD(length);
}

AssetRef<AudioClip> AudioClip::Tone(std::string name, float frequency, float seconds, float amplitude) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->wave = Waveform::Sine;
  clip->frequency = frequency;
  clip->length = seconds;
  clip->Synthesize(1, amplitude);
  return clip;
}

// The same seed and length give the same samples, as the generator starts afresh for each clip.
AssetRef<AudioClip> AudioClip::Noise(std::string name, float seconds, std::uint32_t seed, float amplitude) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->wave = Waveform::Noise;
  clip->length = seconds;
  clip->Synthesize(seed, amplitude);
  return clip;
}

bool AudioClip::Prepare(const ContentFolder& content, std::string& error) {
  const std::string what = "sound '" + name + "'";
  if (!file.empty() && wave != Waveform::None) {
    error = what + ": give either a file or a wave, not both";
    return false;
  }
  if (file.empty()) {
    if (wave == Waveform::None) {
      error = what + ": needs a file or a wave";
      return false;
    }
    // The length must be known before generating, as it sets the number of samples; for a file it
    // is worked out after reading instead.
    if (!std::isfinite(length) || length <= 0 || length > 600) {
      error = what + ": length " + std::to_string(length) + " must be above 0 and at most 600 seconds";
      return false;
    }
    // Samples at a given rate cannot carry a tone of half that rate or more; it would sound as a
    // lower one. Noise ignores the frequency, so only a sine is checked.
    if (wave == Waveform::Sine && (!std::isfinite(frequency) || frequency <= 0 || frequency >= kGeneratedRate / 2)) {
      error = what + ": frequency " + std::to_string(frequency) + " must be above 0 and below " +
              std::to_string(kGeneratedRate / 2) + " Hz";
      return false;
    }
    Synthesize(1, 0.5f);
    return true;
  }
  const std::optional<std::filesystem::path> path = content.File(file, "sound file", error);
  if (!path) {
    error = what + ": " + error;
    return false;
  }
  PcmSound sound;
  std::string why;
  // The match is exact, lower case included; any other extension goes to the WAV reader.
  const bool read = path->extension() == ".ogg" ? ReadOggVorbis(*path, sound, why) : ReadWav(*path, sound, why);
  if (!read) {
    error = what + ": sound file '" + path->string() + "': " + why;
    return false;
  }
  samples_ = std::move(sound.samples);
  channels_ = sound.channels;
  sampleRate_ = sound.sampleRate;
  // Replaces any authored length. Samples are interleaved by channel, so 88200 of them in 2
  // channels at 44100 Hz last 1 second.
  length = static_cast<float>(samples_.size() / static_cast<std::size_t>(channels_)) / static_cast<float>(sampleRate_);
  return true;
}

void AudioClip::Synthesize(std::uint32_t seed, float amplitude) {
  channels_ = 1;
  sampleRate_ = kGeneratedRate;
  const auto frames = static_cast<std::size_t>(std::lround(length * kGeneratedRate));
  // Clamping the amplitude keeps the samples within -32767 to 32767, so the narrowing to 16 bits
  // below cannot overflow.
  const float peak = std::clamp(amplitude, 0.0f, 1.0f) * 32767.0f;
  samples_.resize(frames);
  std::mt19937 noise(seed);
  for (std::size_t i = 0; i < frames; ++i) {
    // Worked out from the index each time rather than added up, so rounding errors do not build up
    // over a long tone.
    const double phase = 2 * std::numbers::pi * frequency * static_cast<double>(i) / kGeneratedRate;
    // Neither the sine nor the noise depends on the C++ library: the noise maps the generator's
    // 32 bits straight to -1..1 rather than through its distributions.
    const double value = wave == Waveform::Sine ? Trig::Sin(phase) : noise() / 2147483647.5 - 1.0;
    samples_[i] = static_cast<std::int16_t>(std::lround(value * peak));
  }
}

WAYSTRIKE_REGISTER_ASSET(AudioClip)

}  // namespace Waystrike::Engine
