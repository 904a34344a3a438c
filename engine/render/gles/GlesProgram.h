#pragma once

#include <GLES3/gl3.h>

namespace engine::gles {

// One linked shader program. Compile and link errors go to the log with the
// driver's message, and leave the program invalid (id 0).
class GlesProgram {
 public:
  GlesProgram() = default;
  ~GlesProgram();
  GlesProgram(const GlesProgram&) = delete;
  GlesProgram& operator=(const GlesProgram&) = delete;

  // `name` labels the log lines. Attribute locations are bound in the
  // shaders themselves (layout qualifiers).
  bool Build(const char* name, const char* vertexSource, const char* fragmentSource);
  GLint Uniform(const char* uniformName) const;
  bool valid() const { return _id != 0; }
  GLuint id() const { return _id; }

 private:
  GLuint _id = 0;
};

}  // namespace engine::gles
