#pragma once

#include <GLES3/gl3.h>

#include "engine/render/gles/GlesProgram.h"

namespace engine::gles {

// The one program every canvas element is drawn with, so a whole canvas
// goes out in as few draw calls as its textures allow. Each vertex says how
// its fragment is shaded:
//   kShadePlain    its colour (custom graphics' quads, square images);
//   kShadeRounded  its colour inside a rounded rectangle, the edge
//                  anti-aliased by the rectangle's signed distance;
//   kShadeGlyph    its colour times the coverage the glyph atlas holds.
class UiShader {
 public:
  static constexpr float kShadePlain = 0.0f;
  static constexpr float kShadeRounded = 1.0f;
  static constexpr float kShadeGlyph = 2.0f;

  // Attribute locations, bound before linking.
  static constexpr GLuint kPosition = 0;
  static constexpr GLuint kColor = 1;
  static constexpr GLuint kUv = 2;
  static constexpr GLuint kShape = 3;
  static constexpr GLuint kShading = 4;

  UiShader() = default;
  UiShader(const UiShader&) = delete;
  UiShader& operator=(const UiShader&) = delete;

  // Compiles and links (GL context current); false and an error line with
  // the compiler's log when that fails.
  bool Init();
  void Use(float viewportWidth, float viewportHeight) const;

 private:
  GlesProgram _program;
  GLint _viewport = -1;
  GLint _atlas = -1;
};

}  // namespace engine::gles
