#include "engine/render/gles/WorldShaders.h"

namespace engine::gles {

const char* const kMeshVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform vec4 uTint;
uniform vec3 uLightDirection;
uniform vec3 uCameraPosition;
uniform vec2 uFogRange;
out vec4 vColor;
out vec3 vWorld;
out float vFog;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vec3 normal = normalize(mat3(uModel) * aNormal);
  float sun = max(dot(normal, uLightDirection), 0.0);
  float sky = 0.5 + 0.5 * normal.y;
  vec4 base = aColor * uTint;
  vColor = vec4(base.rgb * (0.42 + 0.22 * sky + 0.48 * sun), base.a);
  vWorld = world.xyz;
  float distanceToEye = length(world.xyz - uCameraPosition);
  vFog = clamp((distanceToEye - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
  gl_Position = uViewProjection * world;
}
)";

const char* const kMeshFragmentShader = R"(#version 300 es
precision mediump float;
in vec4 vColor;
in vec3 vWorld;
in float vFog;
uniform float uSeaTint;
uniform float uTime;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
  vec3 color = vColor.rgb;
  if (uSeaTint > 0.5) {
    // Two slow crossing swells brighten and deepen the water a little.
    float swell = sin(vWorld.x * 0.21 + uTime * 0.7) * sin(vWorld.z * 0.17 - uTime * 0.5);
    float ripple = sin((vWorld.x + vWorld.z) * 0.6 + uTime * 1.3);
    color *= 1.0 + 0.07 * swell + 0.025 * ripple;
  }
  color = mix(color, uFogColor, vFog * vFog);
  fragColor = vec4(color, vColor.a);
}
)";

const char* const kEffectVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aShape;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
out vec3 vShape;
void main() {
  vColor = aColor;
  vShape = aShape;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// vShape.z picks the look: 0 plain, 1 dashed along vShape.x, 2 a soft disc
// with vShape.xy running -1..1 across it.
const char* const kEffectFragmentShader = R"(#version 300 es
precision mediump float;
in vec4 vColor;
in vec3 vShape;
out vec4 fragColor;
void main() {
  float alpha = vColor.a;
  if (vShape.z > 1.5) {
    float d = length(vShape.xy);
    if (d > 1.0) discard;
    alpha *= 1.0 - smoothstep(0.45, 1.0, d);
  } else if (vShape.z > 0.5) {
    if (fract(vShape.x) > 0.55) discard;
  }
  fragColor = vec4(vColor.rgb, alpha);
}
)";

}  // namespace engine::gles
