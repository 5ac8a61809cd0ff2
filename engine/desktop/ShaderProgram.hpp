// A linked GL shader program made from vertex and fragment source, with its uniforms by name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Waystrike::Engine {

class ShaderProgram {
 public:
  /// `header` is the context's version line; `name` appears in compile errors.
  ShaderProgram(std::string_view name, const std::string& header, std::string_view vertex, std::string_view fragment);
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  /// False when compiling or linking failed (logged); drawing with it then does nothing.
  bool Valid() const { return program_ != 0; }
  void Use() const;
  int Uniform(const char* name) const;

 private:
  std::uint32_t program_ = 0;
};

}  // namespace Waystrike::Engine
