// WAV decoding from the bytes of a file.
#include "engine/audio/WavFile.hpp"
#include "fuzz/FuzzFiles.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Waystrike::Engine::PcmSound sound;
  std::string error;
  Waystrike::Engine::DecodeWav(Waystrike::Fuzz::AsText(data, size), sound, error);
  return 0;
}
