// Ogg Vorbis through libvorbisenc: the whole stream in memory, pages flushed as they fill.
#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <stdexcept>

#include "tools/assets/DemoAssets.hpp"

namespace Waystrike::Tools {
namespace {

/// The encoder's state, freed in the reverse order of its making.
class VorbisEncoder {
 public:
  // Sets up one mono variable-bitrate stream and queues its three header packets, so `bytes`
  // already holds the Ogg headers before the first Write.
  VorbisEncoder(int sampleRate, float quality) {
    vorbis_info_init(&info_);
    if (vorbis_encode_init_vbr(&info_, 1, sampleRate, quality) != 0) {
      // A constructor that throws gets no destructor call, so what info_ holds is freed here.
      vorbis_info_clear(&info_);
      throw std::runtime_error("libvorbis: no encoder for that rate and quality");
    }
    vorbis_comment_init(&comment_);
    vorbis_analysis_init(&dsp_, &info_);
    vorbis_block_init(&dsp_, &block_);
    ogg_stream_init(&stream_, 0x57534B31);  // a fixed serial number keeps the bytes the same
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&dsp_, &comment_, &header, &comments, &codebooks);
    // Vorbis requires the headers in this order, and the flush below closes their last page so
    // that audio begins on a fresh one.
    for (ogg_packet* packet : {&header, &comments, &codebooks}) ogg_stream_packetin(&stream_, packet);
    ogg_page page;
    while (ogg_stream_flush(&stream_, &page) != 0) Append(page);
  }
  ~VorbisEncoder() {
    ogg_stream_clear(&stream_);
    vorbis_block_clear(&block_);
    vorbis_dsp_clear(&dsp_);
    vorbis_comment_clear(&comment_);
    vorbis_info_clear(&info_);
  }
  // dsp_ and block_ keep pointers to their sibling members, so a plain copy would point into the
  // first object and free its memory twice.
  VorbisEncoder(const VorbisEncoder&) = delete;
  VorbisEncoder& operator=(const VorbisEncoder&) = delete;

  /// Feeds samples; none ends the stream.
  void Write(const float* samples, int count) {
    if (count > 0) std::copy(samples, samples + count, vorbis_analysis_buffer(&dsp_, count)[0]);
    // A count of 0 tells libvorbis that the input has ended, and the loop below then drains the
    // blocks it was still holding back.
    vorbis_analysis_wrote(&dsp_, count);
    ogg_packet packet;
    ogg_page page;
    while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
      vorbis_analysis(&block_, nullptr);
      vorbis_bitrate_addblock(&block_);
      while (vorbis_bitrate_flushpacket(&dsp_, &packet) != 0) {
        ogg_stream_packetin(&stream_, &packet);
        while (ogg_stream_pageout(&stream_, &page) != 0) Append(page);
      }
    }
    while (ogg_stream_flush(&stream_, &page) != 0) Append(page);
  }

  std::string bytes;

 private:
  void Append(const ogg_page& page) {
    // The page points into memory that stream_ reuses, so both parts are copied before the next
    // call on it.
    bytes.append(reinterpret_cast<const char*>(page.header), static_cast<std::size_t>(page.header_len));
    bytes.append(reinterpret_cast<const char*>(page.body), static_cast<std::size_t>(page.body_len));
  }

  vorbis_info info_{};
  vorbis_comment comment_{};
  vorbis_dsp_state dsp_{};
  vorbis_block block_{};
  ogg_stream_state stream_{};
};

}  // namespace

std::string EncodeOggVorbis(int sampleRate, const std::vector<float>& samples, float quality) {
  VorbisEncoder encoder(sampleRate, quality);
  constexpr std::size_t kChunk = 4096;
  // 10000 samples go in as 4096, 4096 and 1808.
  for (std::size_t at = 0; at < samples.size(); at += kChunk) {
    encoder.Write(samples.data() + at, static_cast<int>(std::min(kChunk, samples.size() - at)));
  }
  encoder.Write(nullptr, 0);
  return encoder.bytes;
}

}  // namespace Waystrike::Tools
