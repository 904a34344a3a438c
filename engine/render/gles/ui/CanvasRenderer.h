#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/render/gles/ui/FontFace.h"
#include "engine/render/gles/ui/GlyphAtlas.h"
#include "engine/render/gles/ui/TextLayout.h"
#include "engine/render/gles/ui/UiShader.h"
#include "engine/ui/Canvas.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace engine::gles {

// Draws the interface over whatever the framebuffer holds: every active
// root canvas of the current scene, lowest sorting order first, each back
// to front as the canvas lists it. Images are drawn from their meshes
// (rounded ones through a signed-distance edge), custom graphics' quads as
// they give them, labels as glyphs from the DejaVu Sans atlas; colours are
// the graphics' own times their tint, alpha times their canvas groups'.
// Blending on, depth and culling off while it draws; the enable flags it
// touches are put back afterwards.
//
// One program and one texture serve every element, so a frame is one draw
// call. Buffers are kept from frame to frame and nothing is allocated once
// they have grown to the interface's size.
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
  void Draw(int viewportWidth, int viewportHeight);

  const Stats& lastFrame() const { return _stats; }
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

  void DrawCanvas(const Canvas& canvas, int viewportWidth, int viewportHeight);
  void AddMesh(Graphic& graphic, const Matrix4x4& toPixels, const CanvasDrawItem& item);
  void AddText(Text& text, const Matrix4x4& toPixels, const CanvasDrawItem& item);
  void AddQuad(const Vector2 (&corners)[4], const float (&uv)[4], Color32 color);
  void Upload();
  // The index of the label's font in _fonts.
  int FontFor(const Text& text);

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

  std::vector<CanvasDrawItem> _items;
  std::vector<Vertex> _vertices;
  std::vector<uint32_t> _indices;
  std::vector<Color32> _runColors;
  Stats _stats;
};

}  // namespace engine::gles
