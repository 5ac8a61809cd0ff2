// The source-place scanner that labels printed load errors: the first line is a JSON pointer,
// the rest a file's text, which by the time an error is printed may be anything at all.
#include "engine/io/SourcePlace.hpp"
#include "fuzz/FuzzFiles.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = Waystrike::Fuzz::AsText(data, size);
  const std::size_t lineEnd = std::min(input.find('\n'), input.size());
  const std::string_view pointer = input.substr(0, lineEnd);
  const std::string_view text = input.substr(std::min(lineEnd + 1, input.size()));
  Waystrike::Engine::PlaceOf(text, pointer);
  const std::string object = Waystrike::Engine::ObjectPointer(pointer);
  Waystrike::Engine::TextAt(text, object + "/id");
  Waystrike::Engine::TextAt(text, pointer);
  return 0;
}
