#include "engine/render/gles/WorldShaders.h"

namespace engine::gles {

// Per instance: the model matrix (locations 3..6), the tint (7) and flags
// (8: x = 1 for the sea). Everything is lit per vertex: every vertex of a
// facet has the facet's normal, so the facets stay flat and the fragment
// work stays a copy, which keeps a software rasteriser fast at full size.
const char* const kMeshVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aTint;
layout(location = 8) in vec4 aFlags;
uniform mat4 uViewProjection;
uniform vec3 uLightDirection;
uniform vec3 uCameraPosition;
uniform vec2 uFogRange;
uniform vec3 uFogColor;
uniform float uTime;
out vec4 vColor;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  vec3 normal = normalize(mat3(model) * aNormal);
  float sun = max(dot(normal, uLightDirection), 0.0);
  float sky = 0.5 + 0.5 * normal.y;
  vec4 base = aColor * aTint;
  vec3 color = base.rgb * (0.42 + 0.22 * sky + 0.48 * sun);
  if (aFlags.x > 0.5) {
    // Two slow crossing swells brighten and deepen the water a little.
    float swell = sin(world.x * 0.21 + uTime * 0.7) * sin(world.z * 0.17 - uTime * 0.5);
    float drift = sin((world.x - world.z) * 0.09 + uTime * 0.4);
    color *= 1.0 + 0.07 * swell + 0.03 * drift;
  }
  float distanceToEye = length(world.xyz - uCameraPosition);
  float fog = clamp((distanceToEye - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
  vColor = vec4(mix(color, uFogColor, fog * fog), base.a);
  gl_Position = uViewProjection * world;
}
)";

const char* const kMeshFragmentShader = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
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
