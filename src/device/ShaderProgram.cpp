/*
 * Builds GL programs from source text and prepares that text for feature variants. LinkProgram
 * sends both sources through Compile, links the results and reads any driver message through
 * InfoLog; a failure at either stage is logged and gives an empty handle. WithDefines works on
 * text alone, and its result can be passed on as a source.
 */
#include "device/ShaderProgram.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"

namespace device {

namespace {

// The reported length counts the closing zero and may be 0. At least one byte is allocated, and
// trailing zeros and newlines are then stripped, so no message gives an empty string.
std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  std::string log(std::size_t(std::max(length, 1)), '\0');
  if (isProgram) glGetProgramInfoLog(object, length, nullptr, log.data());
  else glGetShaderInfoLog(object, length, nullptr, log.data());
  while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
  return log;
}

GlShader Compile(std::string_view name, GLenum kind, std::string_view source) {
  GlShader shader(glCreateShader(kind));
  const char* text = source.data();
  // A string_view need not end in a zero, so the length is passed explicitly.
  GLint length = GLint(source.size());
  glShaderSource(shader.get(), 1, &text, &length);
  glCompileShader(shader.get());
  GLint ok = GL_FALSE;
  glGetShaderiv(shader.get(), GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    LOG_ERROR("RENDER: {} shader of '{}' does not compile: {}", kind == GL_VERTEX_SHADER ? "vertex" : "fragment",
              name, InfoLog(shader.get(), false));
    return {};
  }
  return shader;
}

}  // namespace

GlProgram LinkProgram(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource) {
  GlShader vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
  GlShader fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  // Checked after both compiles, so errors in the two shaders show up in the same run.
  if (!vs || !fs) return {};
  GlProgram program(glCreateProgram());
  glAttachShader(program.get(), vs.get());
  glAttachShader(program.get(), fs.get());
  glLinkProgram(program.get());
  GLint ok = GL_FALSE;
  glGetProgramiv(program.get(), GL_LINK_STATUS, &ok);
  // A linked program keeps its own executable; once detached, the shader objects are no longer
  // held by it.
  glDetachShader(program.get(), vs.get());
  glDetachShader(program.get(), fs.get());
  if (ok != GL_TRUE) {
    LOG_ERROR("RENDER: program '{}' does not link: {}", name, InfoLog(program.get(), true));
    return {};
  }
  return program;
}

std::string WithDefines(std::string_view source, unsigned features,
                        std::span<const std::pair<unsigned, const char*>> names) {
  // GLSL wants the version line ahead of other code, so the defines go after the first newline.
  // Without a newline, npos + 1 wraps to 0 and they go in front of the text.
  const std::size_t line = source.find('\n') + 1;
  std::string out(source.substr(0, line));
  // With the names {1, "A"} and {4, "B"}, features 5 defines both and features 4 just B.
  for (auto [bit, name] : names)
    if (features & bit) out += std::string("#define ") + name + "\n";
  return out + std::string(source.substr(line));
}

}  // namespace device
