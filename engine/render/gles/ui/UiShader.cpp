#include "engine/render/gles/ui/UiShader.h"

#include <string>

#include "engine/core/Log.h"

namespace engine::gles {

namespace {

// Positions arrive in framebuffer pixels, +y up from the lower-left corner.
constexpr const char* kVertexSource = R"(#version 300 es
uniform vec2 uViewport;
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aShape;
layout(location = 4) in vec2 aShading;
out vec4 vColor;
out vec2 vUv;
out vec4 vShape;
out vec2 vShading;
void main() {
  vColor = aColor;
  vUv = aUv;
  vShape = aShape;
  vShading = aShading;
  gl_Position = vec4(aPosition / uViewport * 2.0 - 1.0, 0.0, 1.0);
}
)";

// vShape: the point relative to the rectangle's centre and the rectangle's
// half size, in its own units; vShading: corner radius and shading kind.
constexpr const char* kFragmentSource = R"(#version 300 es
precision highp float;
uniform sampler2D uAtlas;
in vec4 vColor;
in vec2 vUv;
in vec4 vShape;
in vec2 vShading;
out vec4 fragColor;
void main() {
  float coverage = 1.0;
  if (vShading.y > 1.5) {
    coverage = texture(uAtlas, vUv).r;
  } else if (vShading.y > 0.5) {
    float radius = vShading.x;
    vec2 q = abs(vShape.xy) - vShape.zw + vec2(radius);
    float distance = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
    float pixel = max(fwidth(distance), 1e-4);
    coverage = clamp(0.5 - distance / pixel, 0.0, 1.0);
  }
  fragColor = vec4(vColor.rgb, vColor.a * coverage);
}
)";

GLuint Compile(GLenum kind, const char* source) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  char log[1024] = {};
  glGetShaderInfoLog(shader, sizeof log, nullptr, log);
  Log::Error(std::string("UI shader: the ") + (kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
             " shader does not compile: " + log);
  glDeleteShader(shader);
  return 0;
}

}  // namespace

UiShader::~UiShader() {
  if (_program != 0) glDeleteProgram(_program);
}

bool UiShader::Init() {
  if (_program != 0) return true;
  const GLuint vertex = Compile(GL_VERTEX_SHADER, kVertexSource);
  const GLuint fragment = Compile(GL_FRAGMENT_SHADER, kFragmentSource);
  if (vertex == 0 || fragment == 0) {
    if (vertex != 0) glDeleteShader(vertex);
    if (fragment != 0) glDeleteShader(fragment);
    return false;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    char log[1024] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    Log::Error(std::string("UI shader: the program does not link: ") + log);
    glDeleteProgram(program);
    return false;
  }
  _program = program;
  _viewport = glGetUniformLocation(program, "uViewport");
  _atlas = glGetUniformLocation(program, "uAtlas");
  return true;
}

void UiShader::Use(float viewportWidth, float viewportHeight) const {
  glUseProgram(_program);
  glUniform2f(_viewport, viewportWidth, viewportHeight);
  glUniform1i(_atlas, 0);
}

}  // namespace engine::gles
