// A named sound: PCM samples read from a WAV or an Ogg Vorbis (.ogg) file under the content
// folder, or made in code (a sine tone or noise) for tests and the demo.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Asset.hpp"
#include "engine/registry/Registry.hpp"

namespace Waystrike::Engine {

/// How a sound without a file is made.
enum class Waveform { None, Sine, Noise };

constexpr std::array<std::string_view, 3> EnumNames(Waveform) { return {"none", "sine", "noise"}; }

class AudioClip : public Asset {
 public:
  static constexpr std::string_view kAssetKind = "sound";
  static constexpr std::string_view kTypeName = "AudioClip";
  static constexpr int kGeneratedRate = 22050;
  using Self = AudioClip;
  static void DescribeRecord(RecordBuilder<AudioClip>& record);

  /// A sine tone of `frequency` Hz lasting `seconds`, at `amplitude` (0..1).
  static AssetRef<AudioClip> Tone(std::string name, float frequency, float seconds, float amplitude = 0.5f);
  /// White noise lasting `seconds`; the same seed gives the same samples.
  static AssetRef<AudioClip> Noise(std::string name, float seconds, std::uint32_t seed = 1, float amplitude = 0.5f);

  /// Reads `file` (in `content`: WAV, or Ogg Vorbis when it ends in .ogg) or makes the `wave`;
  /// false with `error` naming the sound and the file when neither works.
  bool Prepare(const ContentFolder& content, std::string& error) override;

  /// Interleaved 16-bit samples, `Channels()` per frame.
  const std::vector<std::int16_t>& Samples() const { return samples_; }
  int Channels() const { return channels_; }
  /// Frames per second.
  int SampleRate() const { return sampleRate_; }

  /// WAV or Ogg Vorbis file relative to the content folder; empty for a made sound.
  std::string file;
  /// Made sounds: the kind of wave, its frequency (Hz, sine only) and its length.
  Waveform wave = Waveform::None;
  float frequency = 440;
  /// Seconds; read from the file for a WAV sound.
  float length = 0;

 private:
  void Synthesize(std::uint32_t seed, float amplitude);

  std::vector<std::int16_t> samples_;
  int channels_ = 1;
  int sampleRate_ = kGeneratedRate;
};

}  // namespace Waystrike::Engine
