#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/render/FrameSnapshot.h"
#include "engine/render/gles/ui/FontFace.h"
#include "engine/render/gles/ui/GlyphAtlas.h"
#include "engine/render/gles/ui/TextLayout.h"
#include "engine/render/gles/ui/UiShader.h"

namespace engine::gles {

// Draws a frame snapshot's interface over whatever the framebuffer holds:
// its canvases in order, each stretched over the viewport and drawn back to
// front as the snapshot lists it. Shapes are drawn from their vertices
// (rounded ones through a signed-distance edge), labels laid out here and
// drawn as glyphs from the DejaVu Sans atlas. It reads the snapshot alone,
// never the scene.
// Blending on, depth and culling off while it draws; the enable flags it
// touches are put back afterwards.
//
// One program and one texture serve every element, so a frame is one draw
// call, or one per stretch of the draw list under one clip rectangle
// (drawn through the scissor). Buffers are kept from frame to frame and
// nothing is allocated once they have grown to the interface's size.
class CanvasRenderer {
 public:
  // What the last Draw sent.
  struct Stats {
    int drawCalls = 0;
    int triangles = 0;
    int glyphs = 0;
  };

  CanvasRenderer();
  ~CanvasRenderer();
  CanvasRenderer(const CanvasRenderer&) = delete;
  CanvasRenderer& operator=(const CanvasRenderer&) = delete;

  // With the GL context current. False and an error line when the font or
  // the GL objects cannot be made; with a bad font the shapes are still
  // drawn and the labels left out.
  bool Init(const std::filesystem::path& fontPath);
  // A further font for the labels whose `font` is `name` (DejaVu Sans Bold
  // as "Bold", say); false and an error line when it cannot be loaded.
  // Labels naming a font never added are drawn in the default one.
  bool AddFont(std::string name, const std::filesystem::path& path);
  void Draw(const FrameSnapshot& frame, int viewportWidth, int viewportHeight);

  const Stats& lastFrame() const { return _stats; }
  const GlyphAtlas& atlas() const { return _atlas; }
  // The default font, which labels with no font name are drawn in.
  const FontFace& font() const { return *_fonts.front().face; }

 private:
  struct Vertex {
    float x, y;
    Color32 color;
    float u, v;
    // Relative to the shape's centre, and the shape's half size.
    float shapeX, shapeY, halfWidth, halfHeight;
    float radius, shading;
  };

  void AddShape(const FrameSnapshot& frame, const FrameSnapshot::UiShape& shape, const Vector2& toPixels);
  void AddLabel(const FrameSnapshot& frame, const FrameSnapshot::UiLabel& label, const Matrix4x4& toPixels);
  void AddQuad(const Vector2 (&corners)[4], const float (&uv)[4], Color32 color);
  // Starts a new batch when the item's clip differs from the last one's.
  void UseClip(const FrameSnapshot& frame, uint16_t clip, const Vector2& toPixels);
  void Upload();
  // The index of the font of that name in _fonts.
  int FontFor(std::string_view name);

  struct NamedFont {
    std::string name;
    std::unique_ptr<FontFace> face;
  };
  std::vector<NamedFont> _fonts;
  std::vector<std::string> _unknownFonts;
  GlyphAtlas _atlas;
  UiShader _shader;
  TextLayout _layout;
  GLuint _vertexArray = 0;
  GLuint _vertexBuffer = 0;
  GLuint _indexBuffer = 0;
  size_t _vertexCapacity = 0;
  size_t _indexCapacity = 0;
  bool _ready = false;

  std::vector<Vertex> _vertices;
  std::vector<uint32_t> _indices;
  std::vector<TextLayout::Run> _runs;
  // Stretches of _indices drawn under one scissor (or none).
  struct Batch {
    size_t firstIndex = 0;
    bool clipped = false;
    GLint scissor[4] = {0, 0, 0, 0};
  };
  std::vector<Batch> _batches;
  Stats _stats;
};

}  // namespace engine::gles
