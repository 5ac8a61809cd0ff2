// Compiles and links shaders, reporting the driver's log under the program's name.
#include "engine/desktop/ShaderProgram.hpp"

#include <epoxy/gl.h>

#include <algorithm>

#include "engine/base/Log.hpp"

namespace Waystrike::Engine {
namespace {

// Turns two GLSL sources into one program and keeps 0 as the mark of failure at every stage. Each
// source is compiled on its own, so errors in both are logged in one run, and linking is tried
// only when both succeed. After a failure program_ stays 0, which Valid() reports to the caller.
std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  (isProgram ? glGetProgramiv : glGetShaderiv)(object, GL_INFO_LOG_LENGTH, &length);
  std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
  (isProgram ? glGetProgramInfoLog : glGetShaderInfoLog)(object, length, nullptr, log.data());
  return log;
}

GLuint Compile(std::string_view name, GLenum stage, const std::string& header, std::string_view body) {
  // GLSL wants the version line before anything else, so the header goes in front of the body.
  const std::string source = header + std::string(body);
  const char* text = source.c_str();
  const GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  Log::Error("desktop: the {} shader of \"{}\" does not compile: {}", stage == GL_VERTEX_SHADER ? "vertex" : "fragment",
             name, InfoLog(shader, false));
  glDeleteShader(shader);
  return 0;
}

}  // namespace

ShaderProgram::ShaderProgram(std::string_view name, const std::string& header, std::string_view vertex,
                             std::string_view fragment) {
  const GLuint vertexShader = Compile(name, GL_VERTEX_SHADER, header, vertex);
  const GLuint fragmentShader = Compile(name, GL_FRAGMENT_SHADER, header, fragment);
  if (vertexShader != 0 && fragmentShader != 0) {
    program_ = glCreateProgram();
    glAttachShader(program_, vertexShader);
    glAttachShader(program_, fragmentShader);
    glLinkProgram(program_);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
      Log::Error("desktop: the shaders of \"{}\" do not link: {}", name, InfoLog(program_, true));
      glDeleteProgram(program_);
      program_ = 0;
    }
  }
  // Attached shaders live on until the program is deleted, so they can be let go here; GL ignores
  // the 0 of a failed compile.
  glDeleteShader(vertexShader);
  glDeleteShader(fragmentShader);
}

// Deleting program 0 after a failed build does nothing.
ShaderProgram::~ShaderProgram() { glDeleteProgram(program_); }

void ShaderProgram::Use() const { glUseProgram(program_); }

int ShaderProgram::Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

}  // namespace Waystrike::Engine
