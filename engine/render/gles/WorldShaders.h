#pragma once

namespace engine::gles {

// GLSL ES 3.00 sources of the world pass. Meshes: flat-shaded facets under
// one directional light and a sky fill, fading into the camera's background
// with distance; the sea layer gets a slow moving tint. Effects (lines,
// particles, blob shadows): coloured vertices shaped per vertex as a plain
// ribbon, a dashed ribbon or a soft disc.
extern const char* const kMeshVertexShader;
extern const char* const kMeshFragmentShader;
extern const char* const kEffectVertexShader;
extern const char* const kEffectFragmentShader;

}  // namespace engine::gles
