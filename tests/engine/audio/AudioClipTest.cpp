// Sound assets: WAV files read from the content folder in each supported format, broken and
// refused files named in the error, and sounds made from a wave.
#include "engine/audio/AudioClip.hpp"
#include "engine/files/ContentFolder.hpp"

#include <gtest/gtest.h>

#include "tests/support/TestFolder.hpp"
#include "tools/assets/DemoAssets.hpp"
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <fstream>

namespace Waystrike::Engine {
namespace {

namespace fs = std::filesystem;

/// Little-endian RIFF bytes.
class WavBytes {
 public:
  // Each call appends and returns the same builder, so a chain of calls reads in the order of the
  // bytes in the file.
  WavBytes& Tag(std::string_view tag) { return Raw(tag); }
  // The value's bytes are copied as they lie in memory, so the result is little-endian only on a
  // little-endian machine. The view points at the parameter, which is fine because Raw copies it
  // before the call ends.
  WavBytes& U16(std::uint16_t value) { return Raw({reinterpret_cast<const char*>(&value), 2}); }
  WavBytes& U32(std::uint32_t value) { return Raw({reinterpret_cast<const char*>(&value), 4}); }
  WavBytes& Raw(std::string_view bytes) {
    data.append(bytes);
    return *this;
  }
  std::string data;
};

/// A whole file: RIFF header, fmt chunk and data chunk holding `body`.
std::string MakeWav(std::uint16_t format, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                    std::string_view body) {
  // Bytes in one frame, meaning one sample for every channel: 2 channels of 8 bits give 2, and 6
  // channels of 16 bits give 12.
  const auto align = static_cast<std::uint16_t>(channels * bits / 8);
  WavBytes chunks;
  // The 16 is the size of the six fields after it: 2 + 2 + 4 + 4 + 2 + 2 bytes. The field after
  // the rate is bytes per second, hence the product with the frame size.
  chunks.Tag("fmt ").U32(16).U16(format).U16(channels).U32(rate).U32(rate * align).U16(align).U16(bits);
  // The stored size of 3 leaves out the padding byte, so a reader must move on 4 bytes to land on
  // the data chunk. One that trusts the size alone would start a byte early.
  chunks.Tag("LIST").U32(3).Raw("abc").Raw(std::string(1, '\0'));  // an odd chunk, padded, to skip
  chunks.Tag("data").U32(static_cast<std::uint32_t>(body.size())).Raw(body);
  WavBytes file;
  // The RIFF size counts the four letters of WAVE and all the chunks, but not the eight bytes of
  // tag and size in front.
  file.Tag("RIFF").U32(static_cast<std::uint32_t>(4 + chunks.data.size())).Tag("WAVE").Raw(chunks.data);
  return file.data;
}

// Copies the samples' memory as it is, so T must be a plain number type. The type has to match the
// bits and format code given to MakeWav.
template <class T>
std::string SampleBytes(std::initializer_list<T> samples) {
  std::string bytes(samples.size() * sizeof(T), '\0');
  std::memcpy(bytes.data(), std::data(samples), bytes.size());
  return bytes;
}

class AudioClipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // An output stream does not create folders, so this one must exist before the first Write.
    fs::create_directories(root / "sounds");
  }

  void Write(const std::string& relative, std::string_view bytes) {
    // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
    // before Load opens the file. Binary mode keeps newline bytes unchanged, and writing to the
    // same path again replaces the old content.
    std::ofstream(root / relative, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  // The name is fixed so that the error tests can look for "sound 'hit'" whatever the file is.
  bool Load(AudioClip& clip, std::string file, std::string& error) {
    clip.name = "hit";
    clip.file = std::move(file);
    return clip.Prepare(ContentFolder(root), error);
  }

  // Declared before root, which is initialised from its path.
  Testing::TestFolder scratch{"clip"};
  fs::path root = scratch.Path();
};

TEST_F(AudioClipTest, ReadsEachSupportedFormatIntoSixteenBitSamples) {
  struct Case {
    const char* what;
    std::string wav;
    int channels;
    std::vector<std::int16_t> samples;
  };
  // Eight-bit samples are centred on 128 and scaled by 256: 192 becomes 64 × 256 = 16384 and 255
  // becomes 127 × 256 = 32512. Floats are scaled by 32767, so 0.5 gives 16383.5, rounded to 16384,
  // and -1 gives -32767. The out-of-range 2.0 is clamped to 32767 instead of wrapping.
  const Case cases[] = {
      {"16-bit mono", MakeWav(1, 1, 8000, 16, SampleBytes<std::int16_t>({0, 16384, -32768, 32767})), 1,
       {0, 16384, -32768, 32767}},
      {"8-bit stereo", MakeWav(1, 2, 8000, 8, SampleBytes<std::uint8_t>({128, 192, 0, 255})), 2,
       {0, 16384, -32768, 32512}},
      {"float mono", MakeWav(3, 1, 8000, 32, SampleBytes<float>({0.5f, -1.0f, 2.0f, 0.0f})), 1,
       {16384, -32767, 32767, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write("sounds/hit.wav", c.wav);
    AudioClip clip;
    std::string error;
    ASSERT_TRUE(Load(clip, "sounds/hit.wav", error)) << error;
    EXPECT_EQ(clip.Channels(), c.channels);
    EXPECT_EQ(clip.SampleRate(), 8000);
    EXPECT_EQ(clip.Samples(), c.samples);
    // The length counts frames, not samples: four samples last 0.0005 s in mono but 0.00025 s in
    // stereo.
    EXPECT_FLOAT_EQ(clip.length, 4.0f / static_cast<float>(c.channels) / 8000);
  }
}

TEST_F(AudioClipTest, BrokenOrRefusedFilesAreNamedInTheError) {
  const std::string pcm = SampleBytes<std::int16_t>({1, 2, 3, 4});
  std::string truncated = MakeWav(1, 1, 8000, 16, pcm);
  // The data chunk still declares 8 bytes, but only 5 are left.
  truncated.resize(truncated.size() - 3);
  WavBytes noFormat;
  // The size of 12 is right for WAVE, the data tag and its size field, so the absent fmt chunk is
  // the only thing wrong.
  noFormat.Tag("RIFF").U32(12).Tag("WAVE").Tag("data").U32(0);
  struct Case {
    std::string file;
    std::string bytes;  // empty: the file is not written
    std::string fragment;
  };
  const Case cases[] = {
      {"sounds/missing.wav", "", "does not exist"},
      {"sounds/text.wav", "this is not a sound file", "not a RIFF/WAVE file"},
      {"sounds/truncated.wav", truncated, "'data' chunk runs past the end of the file"},
      {"sounds/noformat.wav", noFormat.data, "data chunk comes before the fmt chunk"},
      {"sounds/24bit.wav", MakeWav(1, 1, 8000, 24, pcm), "unsupported sample format (code 1, 24 bits)"},
      {"sounds/surround.wav", MakeWav(1, 6, 8000, 16, pcm), "6 channels"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    if (!c.bytes.empty()) Write(c.file, c.bytes);
    AudioClip clip;
    std::string error;
    EXPECT_FALSE(Load(clip, c.file, error));
    // Each refusal must name the sound, the full path and the cause, and leave no samples behind.
    EXPECT_NE(error.find("sound 'hit'"), std::string::npos) << error;
    EXPECT_NE(error.find((root / c.file).string()), std::string::npos) << error;
    EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
    EXPECT_TRUE(clip.Samples().empty());
  }
}

/// Ogg Vorbis bytes of `seconds` of a 440 Hz tone at half scale, from the demo's own encoder.
std::string ToneOgg(float seconds) {
  std::vector<float> samples(static_cast<std::size_t>(seconds * 22050));
  // Half scale matches the 16383.5 peak that the decoding test expects, which is half of 32767.
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = 0.5f * std::sin(2 * 3.14159265f * 440 * i / 22050.0f);
  return Tools::EncodeOggVorbis(22050, samples, 0.0f);
}

// The compressed music's format: decoded to the frame, close to what was encoded, and a
// damaged file refused naming it, or (cut off after its headers) kept as far as it goes.
TEST_F(AudioClipTest, OggVorbisFilesDecodeToTheirSamplesAndDamagedOnesAreNamed) {
  const std::string ogg = ToneOgg(0.5f);
  Write("sounds/tone.ogg", ogg);
  AudioClip clip;
  std::string error;
  ASSERT_TRUE(Load(clip, "sounds/tone.ogg", error)) << error;
  EXPECT_EQ(clip.Channels(), 1);
  EXPECT_EQ(clip.SampleRate(), 22050);
  ASSERT_EQ(clip.Samples().size(), 11025u) << "every frame encoded, no padding";
  // Lossy coding shifts single samples, so the energy of the error is compared with that of the
  // tone, and a ratio of 0.01 is 20 dB. This also pins the timing: a shift of one frame is about
  // 0.125 radians at 440 Hz, which alone gives a ratio near 0.016 and fails.
  double error2 = 0, signal2 = 0;
  for (std::size_t i = 0; i < clip.Samples().size(); ++i) {
    const double wanted = 16383.5 * std::sin(2 * 3.14159265 * 440 * static_cast<double>(i) / 22050);
    error2 += (clip.Samples()[i] - wanted) * (clip.Samples()[i] - wanted);
    signal2 += wanted * wanted;
  }
  EXPECT_LT(error2 / signal2, 0.01) << "within 20 dB of the tone";

  std::string cut = ToneOgg(10);  // its headers (the codebooks) take a few kilobytes of it
  // Half of a ten-second file keeps the headers whole, so loading succeeds with the audio up to
  // the cut.
  cut.resize(cut.size() / 2);
  Write("sounds/cut.ogg", cut);
  AudioClip shorter;
  ASSERT_TRUE(Load(shorter, "sounds/cut.ogg", error)) << error;
  EXPECT_GT(shorter.length, 1.0f);
  EXPECT_LT(shorter.length, 10.0f);

  struct Case {
    std::string file;
    std::string bytes;
    std::string fragment;
  };
  // The last case is a sound WAV file under an .ogg name. Its content does not rescue it, so the
  // name must agree with the format.
  const Case cases[] = {
      {"sounds/text.ogg", "this is not a sound file", "not an Ogg Vorbis stream"},
      {"sounds/headers.ogg", ogg.substr(0, 60), "not an Ogg Vorbis stream"},
      {"sounds/wave.ogg", MakeWav(1, 1, 8000, 16, SampleBytes<std::int16_t>({1, 2})), "not an Ogg Vorbis stream"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Write(c.file, c.bytes);
    AudioClip broken;
    EXPECT_FALSE(Load(broken, c.file, error));
    EXPECT_NE(error.find((root / c.file).string()), std::string::npos) << error;
    EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
    EXPECT_TRUE(broken.Samples().empty());
  }
}

// The three paths climb out directly, start at the root, and climb out from within a subfolder.
// None is written by the test, and the error wanted is about the path, so that check comes before
// any attempt to read.
TEST_F(AudioClipTest, FilesOutsideTheContentFolderAreRefused) {
  // The whole rule, links included, is in tests/engine/io/ConfinementTest.cpp.
  for (const char* file : {"../secret.wav", "/etc/passwd", "sounds/../../x.wav"}) {
    SCOPED_TRACE(file);
    AudioClip clip;
    std::string error;
    EXPECT_FALSE(Load(clip, file, error));
    EXPECT_NE(error.find("expected a path inside the content folder"), std::string::npos) << error;
  }
}

TEST_F(AudioClipTest, WavesAreMadeFromTheirFieldsAndCheckedFirst) {
  AudioClip sine;
  sine.name = "beep";
  sine.wave = Waveform::Sine;
  sine.frequency = 441;
  sine.length = 0.5f;
  std::string error;
  ASSERT_TRUE(sine.Prepare(ContentFolder(root), error)) << error;
  // Half a second at the generated rate is half that many samples.
  ASSERT_EQ(sine.Samples().size(), static_cast<std::size_t>(AudioClip::kGeneratedRate / 2));
  // A quarter period in, the sine is at its peak of half scale.
  EXPECT_NEAR(sine.Samples()[AudioClip::kGeneratedRate / 441 / 4], 16383, 40);

  // Equal third arguments give equal noise even under different names, and changing only that
  // argument changes the samples.
  EXPECT_EQ(AudioClip::Noise("a", 0.1f, 7)->Samples(), AudioClip::Noise("b", 0.1f, 7)->Samples());
  EXPECT_NE(AudioClip::Noise("a", 0.1f, 7)->Samples(), AudioClip::Noise("b", 0.1f, 8)->Samples());

  struct Case {
    std::string file;
    Waveform wave;
    float frequency;
    float length;
    std::string fragment;
  };
  // The sound with both a file and a wave names a file this test never writes, so the clash has to
  // be reported before the file is looked for.
  const Case cases[] = {
      {"", Waveform::None, 440, 1, "needs a file or a wave"},
      {"sounds/a.wav", Waveform::Sine, 440, 1, "either a file or a wave, not both"},
      {"", Waveform::Noise, 440, 0, "length"},
      {"", Waveform::Sine, 20000, 1, "frequency"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fragment);
    AudioClip clip;
    clip.name = "bad";
    clip.file = c.file;
    clip.wave = c.wave;
    clip.frequency = c.frequency;
    clip.length = c.length;
    // One string serves every case, so it is emptied to keep an earlier message from matching.
    error.clear();
    EXPECT_FALSE(clip.Prepare(ContentFolder(root), error));
    EXPECT_NE(error.find("sound 'bad'"), std::string::npos) << error;
    EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
  }
}

TEST_F(AudioClipTest, LevelFilesNameItAsASoundWithItsFields) {
  const AssetTypeInfo* sound = AssetRegistry::Find("sound");
  ASSERT_NE(sound, nullptr);
  std::vector<std::string> fields;
  for (const FieldInfo& field : sound->record->fields) fields.push_back(field.name);
  // The order counts as well as the names, since the check of the wave's values below picks that
  // field by index 1.
  EXPECT_EQ(fields, (std::vector<std::string>{"file", "wave", "frequency", "length"}));
  // The created asset lives only until the end of this statement, long enough for the cast to
  // check its real type.
  EXPECT_NE(dynamic_cast<AudioClip*>(sound->create().get()), nullptr);
  EXPECT_EQ(sound->record->fields[1].type->enumNames, (std::vector<std::string>{"none", "sine", "noise"}));
}

}  // namespace
}  // namespace Waystrike::Engine
