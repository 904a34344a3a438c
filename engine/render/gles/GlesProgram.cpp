/*
 * Builds a GL program from two shader sources and owns it until the next Build or destruction.
 * Build compiles both stages, links them and stores the id only when everything succeeded, so a
 * nonzero id means a linked program. All of it, the destructor included, needs the GL context to
 * be current.
 */
#include "engine/render/gles/GlesProgram.h"

#include <string>

#include "engine/core/Log.h"

namespace engine::gles {

namespace {

// The driver's log of a shader or a program, read with that object's pair of
// query functions.
template <class GetParameter, class GetLog>
std::string InfoLog(GLuint object, GetParameter getParameter, GetLog getLog) {
  GLint length = 0;
  getParameter(object, GL_INFO_LOG_LENGTH, &length);
  // Holds at least one byte, so an empty log still reads as a terminated string.
  std::string text(static_cast<size_t>(length > 0 ? length : 1), '\0');
  getLog(object, length, nullptr, text.data());
  // Going through the C string cuts the text at its first zero byte, which drops the terminator
  // counted in length.
  return text.c_str();
}

std::string ShaderLog(GLuint shader) { return InfoLog(shader, glGetShaderiv, glGetShaderInfoLog); }
std::string ProgramLog(GLuint program) { return InfoLog(program, glGetProgramiv, glGetProgramInfoLog); }

GLuint Compile(const char* name, GLenum stage, const char* source) {
  GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    Log::Error(std::string("GL shader '") + name + "' (" + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
               ") did not compile: " + ShaderLog(shader));
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GlesProgram::~GlesProgram() {
  if (_id != 0) glDeleteProgram(_id);
}

bool GlesProgram::Build(const char* name, const char* vertexSource, const char* fragmentSource) {
  // The old program goes first, so a failed rebuild leaves none instead of the previous one.
  if (_id != 0) glDeleteProgram(_id);
  _id = 0;
  GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
  GLuint fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  // Tested after both stages were compiled, so errors in both reach the log in one go.
  if (vertex == 0 || fragment == 0) {
    if (vertex != 0) glDeleteShader(vertex);
    if (fragment != 0) glDeleteShader(fragment);
    return false;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // GL only marks an attached shader for deletion and frees it along with the program, so this
  // covers a failed link too.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    Log::Error(std::string("GL program '") + name + "' did not link: " + ProgramLog(program));
    glDeleteProgram(program);
    return false;
  }
  _id = program;
  return true;
}

GLint GlesProgram::Uniform(const char* uniformName) const {
  // GL ignores uniform writes to location -1, so callers may set a uniform that the program lacks.
  return _id != 0 ? glGetUniformLocation(_id, uniformName) : -1;
}

}  // namespace engine::gles
