#include "engine/render/gles/ui/UiShader.h"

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

}  // namespace

bool UiShader::Init() {
  if (_program.valid()) return true;
  if (!_program.Build("UI shader", kVertexSource, kFragmentSource)) return false;
  _viewport = _program.Uniform("uViewport");
  _atlas = _program.Uniform("uAtlas");
  return true;
}

void UiShader::Use(float viewportWidth, float viewportHeight) const {
  glUseProgram(_program.id());
  glUniform2f(_viewport, viewportWidth, viewportHeight);
  glUniform1i(_atlas, 0);
}

}  // namespace engine::gles
