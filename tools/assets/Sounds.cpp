// The demo's sounds: shots, the empty click, reload, hurt, hit, explosion, pickup, button and a
// music loop, each synthesised from tones and seeded noise with simple envelopes, as Ogg Vorbis.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/assets/DemoAssets.hpp"
#include "tools/assets/Picture.hpp"

namespace Waystrike::Tools {

namespace {

constexpr int kRate = 22050;

using Samples = std::vector<float>;

Samples Silence(float seconds) { return Samples(static_cast<std::size_t>(seconds * kRate), 0.0f); }

/// A tone gliding from `from` to `to` hertz, with a sharp attack and an exponential decay.
void AddTone(Samples& out, float start, float seconds, float from, float to, float gain, float decay) {
  double phase = 0;
  const auto first = static_cast<std::size_t>(start * kRate);
  const auto count = static_cast<std::size_t>(seconds * kRate);
  for (std::size_t k = 0; k < count && first + k < out.size(); ++k) {
    const float t = static_cast<float>(k) / kRate;
    const float frequency = from + (to - from) * t / seconds;
    phase += 2 * std::numbers::pi * frequency / kRate;
    const float attack = std::min(1.0f, t * 400);
    out[first + k] += gain * attack * std::exp(-decay * t) * static_cast<float>(std::sin(phase));
  }
}

/// Seeded noise through a one-pole low-pass (`smooth` near 1 is darker), decaying.
void AddNoise(Samples& out, float start, float seconds, float gain, float decay, float smooth, unsigned long long seed) {
  Dice dice(seed);
  float filtered = 0;
  const auto first = static_cast<std::size_t>(start * kRate);
  const auto count = static_cast<std::size_t>(seconds * kRate);
  for (std::size_t k = 0; k < count && first + k < out.size(); ++k) {
    const float t = static_cast<float>(k) / kRate;
    filtered = smooth * filtered + (1 - smooth) * (2 * dice.Next() - 1);
    out[first + k] += gain * std::exp(-decay * t) * filtered / std::sqrt(1 - smooth);
  }
}

/// Held inside the range a sample has, a little below full scale.
Samples Clamped(Samples samples) {
  for (float& sample : samples) sample = std::clamp(sample, -1.0f, 1.0f) * (32000.0f / 32768);
  return samples;
}

Samples Shot(float length, float smooth, float thump, unsigned long long seed) {
  Samples s = Silence(length);
  AddNoise(s, 0, length, 0.55f, 28, smooth, seed);
  AddTone(s, 0, length, thump, thump * 0.4f, 0.5f, 30);
  return s;
}

Samples Clicks(int count, float gap) {
  Samples s = Silence(gap * static_cast<float>(count) + 0.05f);
  for (int k = 0; k < count; ++k) {
    AddNoise(s, gap * static_cast<float>(k), 0.03f, 0.5f, 150, 0.2f, 11u + static_cast<unsigned>(k));
    AddTone(s, gap * static_cast<float>(k), 0.03f, 2400.0f - 500.0f * static_cast<float>(k), 1800, 0.3f, 120);
  }
  return s;
}

Samples Explosion() {
  Samples s = Silence(1.0f);
  AddNoise(s, 0, 1.0f, 0.9f, 4, 0.93f, 23);
  AddTone(s, 0, 1.0f, 70, 35, 0.6f, 5);
  return s;
}

Samples Arpeggio(const std::vector<float>& notes, float step, float gain) {
  Samples s = Silence(step * static_cast<float>(notes.size()) + 0.15f);
  for (std::size_t k = 0; k < notes.size(); ++k) {
    AddTone(s, step * static_cast<float>(k), step + 0.15f, notes[k], notes[k], gain, 14);
  }
  return s;
}

/// Eight bars at 120 beats a minute over A minor, F, C and G: bass on the beats, an arpeggio
/// in eighths. Every note dies away inside its bar, so the end meets the start.
Samples MusicLoop() {
  constexpr float kBeat = 0.5f;
  const float chords[4][3] = {{220, 261.63f, 329.63f}, {174.61f, 220, 261.63f}, {261.63f, 329.63f, 392}, {196, 246.94f, 293.66f}};
  Samples s = Silence(8 * 4 * kBeat);
  for (int bar = 0; bar < 8; ++bar) {
    const float* chord = chords[bar % 4];
    const float start = static_cast<float>(bar) * 4 * kBeat;
    for (int beat = 0; beat < 4; ++beat) {
      AddTone(s, start + kBeat * static_cast<float>(beat), kBeat, chord[0] / 2, chord[0] / 2, 0.3f, 5);
    }
    for (int eighth = 0; eighth < 8; ++eighth) {
      const float note = chord[eighth % 3] * (eighth >= 4 ? 2.0f : 1.0f);
      AddTone(s, start + kBeat / 2 * static_cast<float>(eighth), kBeat / 2, note, note, 0.12f, 9);
    }
  }
  return s;
}

// Compressed as the music is: a tenth of the bytes for the page to download, and short
// synthesised effects lose nothing audible at this quality.
GeneratedFile Sound(const char* name, const Samples& samples) {
  return {std::string("sounds/") + name + ".ogg", EncodeOggVorbis(kRate, Clamped(samples), 0.0f)};
}

}  // namespace

std::vector<GeneratedFile> DemoSounds() {
  Samples hurt = Silence(0.35f);
  AddTone(hurt, 0, 0.35f, 180, 70, 0.7f, 8);
  AddNoise(hurt, 0, 0.2f, 0.25f, 20, 0.8f, 5);
  Samples hit = Silence(0.1f);
  AddTone(hit, 0, 0.1f, 900, 600, 0.5f, 40);
  Samples button = Silence(0.08f);
  AddTone(button, 0, 0.08f, 660, 880, 0.4f, 35);
  return {
      Sound("shot-pistol", Shot(0.18f, 0.55f, 160, 1)),
      Sound("shot-rifle", Shot(0.12f, 0.3f, 220, 2)),
      Sound("empty", Clicks(1, 0.05f)),
      Sound("reload", Clicks(2, 0.12f)),
      Sound("hurt", hurt),
      Sound("hit", hit),
      Sound("explosion", Explosion()),
      Sound("pickup", Arpeggio({523.25f, 659.25f, 783.99f, 1046.5f}, 0.06f, 0.35f)),
      Sound("button", button),
      // Quality 0 is about 40 kbit/s at this rate: a simple synthesised tune loses nothing audible.
      {"sounds/music-loop.ogg", EncodeOggVorbis(kRate, MusicLoop(), 0.0f)},
  };
}

}  // namespace Waystrike::Tools
