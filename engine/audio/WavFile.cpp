// RIFF chunks are walked in order; unknown chunks (lists, cue points) are skipped.
#include "engine/audio/WavFile.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string_view>

#include "engine/files/FileBytes.hpp"

namespace Waystrike::Engine {
namespace {

// Sample format codes as they stand in the first two bytes of a fmt chunk.
constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Little-endian reads from a view that it does not own, so the data must outlive it. Byte does not
// check its index; callers make sure of the range first.
class Bytes {
 public:
  explicit Bytes(std::string_view data) : data_(data) {}
  std::size_t Size() const { return data_.size(); }
  std::string_view Tag(std::size_t at) const { return data_.substr(at, 4); }
  // The bytes 22 56 00 00 (hex) give 0x5622, which is 22050.
  std::uint32_t U32(std::size_t at) const { return U16(at) | (std::uint32_t{U16(at + 2)} << 16); }
  std::uint16_t U16(std::size_t at) const {
    return static_cast<std::uint16_t>(Byte(at) | (Byte(at + 1) << 8));
  }
  std::uint8_t Byte(std::size_t at) const { return static_cast<std::uint8_t>(data_[at]); }

 private:
  std::string_view data_;
};

struct Format {
  std::uint16_t code = 0;
  int channels = 0;
  int sampleRate = 0;
  int blockAlign = 0;
  int bits = 0;
};

// The caller has checked that `size` bytes from `at` lie inside the file, so the 16-byte minimum
// is enough to make the fixed fields below readable.
std::optional<Format> ReadFormat(const Bytes& bytes, std::size_t at, std::uint32_t size, std::string& error) {
  if (size < 16) {
    error = "the fmt chunk is shorter than 16 bytes";
    return std::nullopt;
  }
  // A rate too large for an int turns negative in the cast and is refused by the range check
  // below. The four bytes at offset 8 are skipped and not checked.
  Format format{bytes.U16(at), bytes.U16(at + 2), static_cast<int>(bytes.U32(at + 4)), bytes.U16(at + 12),
                bytes.U16(at + 14)};
  // An extensible header names the real format in the first two bytes of its sub-format.
  if (format.code == kFormatExtensible && size >= 26) format.code = bytes.U16(at + 24);
  const bool pcm = format.code == kFormatPcm && (format.bits == 8 || format.bits == 16);
  const bool floats = format.code == kFormatFloat && format.bits == 32;
  if (!pcm && !floats) {
    error = "unsupported sample format (code " + std::to_string(format.code) + ", " + std::to_string(format.bits) +
            " bits); expected 8- or 16-bit PCM or 32-bit float";
  } else if (format.channels < 1 || format.channels > 2) {
    error = std::to_string(format.channels) + " channels; expected mono or stereo";
  } else if (format.sampleRate <= 0 || format.sampleRate > 384000) {
    error = "sample rate " + std::to_string(format.sampleRate) + " is out of range";
  } else if (format.blockAlign != format.channels * format.bits / 8) {
    error = "block size " + std::to_string(format.blockAlign) + " does not match the channels and bits";
  } else {
    // The block size now equals channels × bits / 8, for example 2 × 16 / 8 = 4. It is at least 1,
    // so ReadSamples can divide by it.
    return format;
  }
  return std::nullopt;
}

std::int16_t Sample(const Bytes& bytes, std::size_t at, const Format& format) {
  // 8-bit samples are unsigned with silence at 128, so 0 becomes -32768, 128 becomes 0 and 255
  // becomes 32512.
  if (format.bits == 8) return static_cast<std::int16_t>((bytes.Byte(at) - 128) * 256);
  if (format.bits == 16) return static_cast<std::int16_t>(bytes.U16(at));
  std::uint32_t raw = bytes.U32(at);
  float value;
  // Copies the bit pattern into the float; a cast would convert the number instead.
  std::memcpy(&value, &raw, sizeof value);
  // The clamp below would let NaN through to lround, which has no defined result for it.
  // Infinities become silence here too, not full scale.
  if (!std::isfinite(value)) value = 0;
  return static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
}

void ReadSamples(const Bytes& bytes, std::size_t at, std::uint32_t size, const Format& format, PcmSound& sound) {
  // Rounds down, so an incomplete last frame is dropped: 10 bytes of 16-bit stereo give 2 frames,
  // or 4 samples, and 2 bytes stay unread.
  const std::size_t frames = size / static_cast<std::size_t>(format.blockAlign);
  const std::size_t count = frames * static_cast<std::size_t>(format.channels);
  const std::size_t step = static_cast<std::size_t>(format.bits / 8);
  sound.samples.resize(count);
  for (std::size_t i = 0; i < count; ++i) sound.samples[i] = Sample(bytes, at + i * step, format);
  sound.channels = format.channels;
  sound.sampleRate = format.sampleRate;
}

}  // namespace

bool ReadWav(const std::filesystem::path& file, PcmSound& sound, std::string& error) {
  const std::optional<std::string> data = ReadFileBytes(file, FileLimits::kMediaBytes, error);
  // Decoding starts only if the read succeeded; otherwise `error` stays as the read left it.
  return data && DecodeWav(*data, sound, error);
}

bool DecodeWav(std::string_view data, PcmSound& sound, std::string& error) {
  const Bytes bytes(data);
  // The size test comes first so that both tags lie within the data. The length field at offset 4
  // is not used; the walk is bounded by the real number of bytes.
  if (bytes.Size() < 12 || bytes.Tag(0) != "RIFF" || bytes.Tag(8) != "WAVE") {
    error = "not a RIFF/WAVE file";
    return false;
  }
  std::optional<Format> format;
  // Each pass needs a full 8-byte chunk header, so a shorter remainder ends the walk.
  for (std::size_t at = 12; at + 8 <= bytes.Size();) {
    const std::string_view tag = bytes.Tag(at);
    const std::uint32_t size = bytes.U32(at + 4);
    const std::size_t body = at + 8;
    // The loop condition guarantees that `body` is within the data, so the subtraction cannot
    // wrap, while adding a huge `size` to `body` could where std::size_t has 32 bits.
    if (size > bytes.Size() - body) {
      error = "the '" + std::string(tag) + "' chunk runs past the end of the file";
      return false;
    }
    if (tag == "fmt ") {
      format = ReadFormat(bytes, body, size, error);
      if (!format) return false;
    } else if (tag == "data") {
      // Samples cannot be interpreted without the format, so the fmt chunk has to come first.
      if (!format) {
        error = "the data chunk comes before the fmt chunk";
        return false;
      }
      // The first data chunk ends the walk. `sound` is written only here, so a failed decode
      // leaves it as it was.
      ReadSamples(bytes, body, size, *format, sound);
      return true;
    }
    // A body at 20 with size 5 puts the next header at 26. If the last chunk lacks its padding
    // byte, `at` lands past the end and the loop simply stops.
    at = body + size + (size & 1u);  // chunks are padded to an even length
  }
  error = format ? "no data chunk" : "no fmt chunk";
  return false;
}

}  // namespace Waystrike::Engine
