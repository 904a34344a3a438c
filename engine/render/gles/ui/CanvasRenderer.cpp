/*
 * Draws a snapshot's UI canvases over what the framebuffer already holds. Draw first walks the
 * items in order and gathers their geometry, in pixels, into _vertices and _indices, while UseClip
 * starts a new batch wherever the clip changes. Then come one upload and one draw call per batch
 * that has indices, so later items cover earlier ones. AddShape copies ready-made triangles;
 * AddLabel lays out text and makes glyph quads from the atlas. Init must have set up the shader,
 * atlas and buffers beforehand.
 */
#include "engine/render/gles/ui/CanvasRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "engine/core/Log.h"

namespace engine::gles {

namespace {

Vector2 ToPixels(const Matrix4x4& m, const Vector2& p) {
  // The resulting w is dropped, so the matrix must be affine; a perspective one would put points
  // in the wrong place.
  const Vector4 out = m * Vector4(p.x, p.y, 0.0f, 1.0f);
  return {out.x, out.y};
}

// Whether the mapping only scales and moves (no rotation, no mirroring),
// so glyph bitmaps can sit exactly on the pixel grid.
bool IsAxisAligned(const Matrix4x4& m) {
  constexpr float kEpsilon = 1e-4f;
  // glm indexes by column, so the first two terms are the off-diagonal ones that rotation or shear
  // fills. A half turn leaves both at zero, which is why the signs of the diagonal are tested too.
  return std::abs(m[0][1]) < kEpsilon && std::abs(m[1][0]) < kEpsilon && m[0][0] > 0.0f && m[1][1] > 0.0f;
}

// Restores the enable flags the renderer changes, whatever they were.
class EnableFlags {
 public:
  // Saves the flags on construction and puts them back when the scope ends. Only these enable bits
  // are covered: blend factors, viewport, program and bindings stay as the renderer leaves them.
  EnableFlags() {
    for (size_t i = 0; i < kFlags.size(); ++i) _was[i] = glIsEnabled(kFlags[i]) == GL_TRUE;
  }
  ~EnableFlags() {
    for (size_t i = 0; i < kFlags.size(); ++i) {
      if (_was[i]) {
        glEnable(kFlags[i]);
      } else {
        glDisable(kFlags[i]);
      }
    }
  }
  EnableFlags(const EnableFlags&) = delete;
  EnableFlags& operator=(const EnableFlags&) = delete;

 private:
  static constexpr std::array<GLenum, 4> kFlags{GL_BLEND, GL_DEPTH_TEST, GL_CULL_FACE, GL_SCISSOR_TEST};
  std::array<bool, 4> _was{};
};

}  // namespace

// Slot 0 is the default font and exists from the start, so FontFor can return 0 before any file is
// loaded.
CanvasRenderer::CanvasRenderer() { _fonts.push_back(NamedFont{"", std::make_unique<FontFace>()}); }

CanvasRenderer::~CanvasRenderer() {
  if (_vertexArray != 0) glDeleteVertexArrays(1, &_vertexArray);
  if (_vertexBuffer != 0) glDeleteBuffers(1, &_vertexBuffer);
  if (_indexBuffer != 0) glDeleteBuffers(1, &_indexBuffer);
}

bool CanvasRenderer::Init(const std::filesystem::path& fontPath) {
  // A font that fails to load does not stop the setup, and the result is only reported at the end.
  // False can therefore come back from a renderer that is ready and still draws shapes.
  const bool fontLoaded = _fonts.front().face->Load(fontPath);
  if (!_shader.Init()) return false;
  if (!_atlas.Init()) {
    Log::Error("UI renderer: the glyph atlas texture cannot be made");
    return false;
  }
  // The zero tests let Init run again without making a second set of objects.
  if (_vertexArray == 0) glGenVertexArrays(1, &_vertexArray);
  if (_vertexBuffer == 0) glGenBuffers(1, &_vertexBuffer);
  if (_indexBuffer == 0) glGenBuffers(1, &_indexBuffer);
  glBindVertexArray(_vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
  // The element buffer binding is stored in the vertex array, so it is made while that array is
  // bound. Upload relies on this and binds only the vertex buffer itself.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  const auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
  glEnableVertexAttribArray(UiShader::kPosition);
  glVertexAttribPointer(UiShader::kPosition, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, x)));
  glEnableVertexAttribArray(UiShader::kColor);
  glVertexAttribPointer(UiShader::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(Vertex, color)));
  glEnableVertexAttribArray(UiShader::kUv);
  glVertexAttribPointer(UiShader::kUv, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, u)));
  glEnableVertexAttribArray(UiShader::kShape);
  glVertexAttribPointer(UiShader::kShape, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, shapeX)));
  glEnableVertexAttribArray(UiShader::kShading);
  glVertexAttribPointer(UiShader::kShading, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, radius)));
  glBindVertexArray(0);
  const GLenum error = glGetError();
  if (error != GL_NO_ERROR) {
    Log::Error("UI renderer: GL error " + std::to_string(error) + " while making its buffers");
    return false;
  }
  _ready = true;
  return fontLoaded;
}

bool CanvasRenderer::AddFont(std::string name, const std::filesystem::path& path) {
  auto face = std::make_unique<FontFace>();
  // Loaded before the list is touched, so a bad file leaves a font already under that name in
  // place. Replacing the face within its slot keeps the font's index.
  if (!face->Load(path)) return false;
  for (NamedFont& font : _fonts) {
    if (font.name == name) {
      font.face = std::move(face);
      return true;
    }
  }
  _fonts.push_back(NamedFont{std::move(name), std::move(face)});
  return true;
}

int CanvasRenderer::FontFor(std::string_view name) {
  if (name.empty()) return 0;
  for (size_t i = 0; i < _fonts.size(); ++i) {
    if (_fonts[i].name == name) return static_cast<int>(i);
  }
  // Remembering the name keeps the log to one warning per unknown font, though labels ask every
  // frame. A later AddFont still takes effect, because the loaded fonts are searched first.
  if (std::find(_unknownFonts.begin(), _unknownFonts.end(), name) == _unknownFonts.end()) {
    Log::Warning("UI renderer: no font \"" + Log::Escape(name) + "\" was added; labels naming it are drawn in the "
                 "default font");
    _unknownFonts.emplace_back(name);
  }
  return 0;
}

void CanvasRenderer::Draw(const FrameSnapshot& frame, int viewportWidth, int viewportHeight) {
  _stats = Stats{};
  if (!_ready || viewportWidth <= 0 || viewportHeight <= 0) return;
  _vertices.clear();
  _indices.clear();
  _batches.clear();
  _atlas.BeginFrame();
  for (const FrameSnapshot::UiCanvas& canvas : frame.uiCanvases) {
    // Canvas points to framebuffer pixels: the canvas covers the viewport.
    const Vector2 toPixels(static_cast<float>(viewportWidth) / canvas.size.x,
                           static_cast<float>(viewportHeight) / canvas.size.y);
    // The canvas size was a divisor above, so neither side may be zero. A 960 by 540 canvas on a
    // 1920 by 1080 viewport scales by 2 both ways.
    const Matrix4x4 labelToPixels = glm::scale(Matrix4x4(1.0f), Vector3(toPixels, 1.0f));
    for (uint32_t i = canvas.items.first; i < canvas.items.end(); ++i) {
      const FrameSnapshot::UiItem& item = frame.uiItems[i];
      // Must come before the item's geometry, because a new batch starts at the current end of
      // _indices.
      UseClip(frame, item.clip, toPixels);
      if (item.kind == FrameSnapshot::UiItem::Kind::Shape) {
        AddShape(frame, frame.uiShapes[item.index], toPixels);
      } else {
        const FrameSnapshot::UiLabel& label = frame.uiLabels[item.index];
        AddLabel(frame, label, labelToPixels * label.toCanvas);
      }
    }
  }
  if (_indices.empty()) return;

  // Lives to the end of Draw, so it also undoes the scissor switching in the batch loop.
  const EnableFlags restore;
  glViewport(0, 0, viewportWidth, viewportHeight);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  _shader.Use(static_cast<float>(viewportWidth), static_cast<float>(viewportHeight));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, _atlas.texture());
  glBindVertexArray(_vertexArray);
  Upload();
  // One draw call per stretch of the draw list under one clip.
  for (size_t b = 0; b < _batches.size(); ++b) {
    const Batch& batch = _batches[b];
    // A batch ends where the next begins: with starts 0 and 6 and 24 indices in all, the second
    // draws 18 from byte offset 24. A batch is empty when the items after a clip change made no
    // geometry.
    const size_t end = b + 1 < _batches.size() ? _batches[b + 1].firstIndex : _indices.size();
    if (end == batch.firstIndex) continue;
    if (batch.clipped) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(batch.scissor[0], batch.scissor[1], batch.scissor[2], batch.scissor[3]);
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(end - batch.firstIndex), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(batch.firstIndex * sizeof(uint32_t)));
    ++_stats.drawCalls;
  }
  glBindVertexArray(0);
  _stats.triangles = static_cast<int>(_indices.size() / 3);
}

void CanvasRenderer::UseClip(const FrameSnapshot& frame, uint16_t clip, const Vector2& toPixels) {
  Batch batch;
  batch.firstIndex = _indices.size();
  // Clip 0 means none, and an index past the list is treated the same way.
  batch.clipped = clip != 0 && clip < frame.uiClips.size();
  if (batch.clipped) {
    // The clip in whole framebuffer pixels, every pixel it touches.
    const FrameSnapshot::UiClip& rect = frame.uiClips[clip];
    // Rounded outwards: 10.2 to 20.1 becomes 10 to 21, a width of 11.
    const Vector2 lo = glm::floor(rect.min * toPixels);
    const Vector2 hi = glm::ceil(rect.max * toPixels);
    batch.scissor[0] = static_cast<GLint>(lo.x);
    batch.scissor[1] = static_cast<GLint>(lo.y);
    // An inverted clip gets size 0 and hides its items, as glScissor rejects negative sizes.
    batch.scissor[2] = static_cast<GLsizei>(std::max(0.0f, hi.x - lo.x));
    batch.scissor[3] = static_cast<GLsizei>(std::max(0.0f, hi.y - lo.y));
  }
  if (!_batches.empty()) {
    const Batch& last = _batches.back();
    // Compares pixel rectangles and not clip indices, so different clips covering the same pixels
    // share a draw call, even across canvases. The scissor values of unclipped batches are
    // ignored.
    const bool same = last.clipped == batch.clipped &&
                      (!batch.clipped || std::equal(std::begin(last.scissor), std::end(last.scissor), batch.scissor));
    if (same) return;
  }
  _batches.push_back(batch);
}

void CanvasRenderer::Upload() {
  const size_t vertexBytes = _vertices.size() * sizeof(Vertex);
  const size_t indexBytes = _indices.size() * sizeof(uint32_t);
  glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
  // A fresh store each frame, so the driver need not wait for the last
  // frame's drawing to finish with the old one.
  _vertexCapacity = std::max(_vertexCapacity, vertexBytes);
  // The store keeps the largest size reached so far, so its size settles instead of following each
  // frame's content.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertexCapacity), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertexBytes), _vertices.data());
  _indexCapacity = std::max(_indexCapacity, indexBytes);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_indexCapacity), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexBytes), _indices.data());
}

void CanvasRenderer::AddShape(const FrameSnapshot& frame, const FrameSnapshot::UiShape& shape,
                              const Vector2& toPixels) {
  const bool rounded = shape.cornerRadius > 0.0f;
  const float shading = rounded ? UiShader::kShadeRounded : UiShader::kShadePlain;
  // Shape indices count from the shape's own first vertex. With 40 vertices already gathered, its
  // index 2 becomes 42.
  const auto base = static_cast<uint32_t>(_vertices.size());
  for (uint32_t i = shape.vertices.first; i < shape.vertices.end(); ++i) {
    const FrameSnapshot::UiVertex& v = frame.uiVertices[i];
    // Only the position is scaled to pixels; the offset, half size and radius pass on as the
    // snapshot gives them.
    const Vector2 pixel = v.position * toPixels;
    _vertices.push_back(Vertex{pixel.x, pixel.y, v.color, v.uv.x, v.uv.y, v.offset.x, v.offset.y, shape.halfSize.x,
                               shape.halfSize.y, shape.cornerRadius, shading});
  }
  for (uint32_t i = shape.indices.first; i < shape.indices.end(); ++i) _indices.push_back(base + frame.uiIndices[i]);
}

void CanvasRenderer::AddQuad(const Vector2 (&corners)[4], const float (&uv)[4], Color32 color) {
  // Corners: top-left, top-right, bottom-right, bottom-left; uv: u0 v0 u1 v1.
  const auto base = static_cast<uint32_t>(_vertices.size());
  const float us[4] = {uv[0], uv[2], uv[2], uv[0]};
  const float vs[4] = {uv[1], uv[1], uv[3], uv[3]};
  for (int i = 0; i < 4; ++i) {
    _vertices.push_back(
        Vertex{corners[i].x, corners[i].y, color, us[i], vs[i], 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, UiShader::kShadeGlyph});
  }
  // Two triangles that share the diagonal between corners 0 and 2.
  for (const uint32_t index : {0u, 1u, 2u, 2u, 3u, 0u}) _indices.push_back(base + index);
}

void CanvasRenderer::AddLabel(const FrameSnapshot& frame, const FrameSnapshot::UiLabel& label,
                              const Matrix4x4& toPixels) {
  const int fontId = FontFor(frame.TextOf(label.font));
  const FontFace& font = *_fonts[static_cast<size_t>(fontId)].face;
  if (!font.loaded() || label.runs.count == 0) return;
  _runs.clear();
  for (uint32_t i = label.runs.first; i < label.runs.end(); ++i) {
    const FrameSnapshot::UiTextRun& run = frame.uiRuns[i];
    _runs.push_back(TextLayout::Run{frame.TextOf(run.text), run.size});
  }

  _layout.Layout(font, _runs, label.fontSize, label.alignment,
                 Rect(label.rectMin.x, label.rectMin.y, label.rectSize.x, label.rectSize.y));
  // Framebuffer pixels per canvas unit along the label's vertical axis.
  const float pixelsPerUnit = glm::length(Vector2(toPixels[1]));
  const bool axisAligned = IsAxisAligned(toPixels);
  for (const TextLayout::Glyph& glyph : _layout.glyphs()) {
    // pixelsPerUnit is the length of a matrix column, so rotation does not change it: a label
    // scaled by 2 and turned still gives 2, and a glyph of size 20 wants 40 pixels. Glyphs under
    // one pixel are skipped.
    const float wanted = glyph.size * pixelsPerUnit;
    if (wanted < 1.0f) continue;
    const int pixelSize = GlyphAtlas::RasterSize(wanted);
    const GlyphAtlas::Entry* entry = _atlas.Find(font, fontId, glyph.glyph, pixelSize);
    if (entry == nullptr || entry->width == 0) continue;
    const float uv[4] = {entry->u0, entry->v0, entry->u1, entry->v1};
    // _runs was filled in the label's order, so glyph.run counts from the label's first run.
    const Color32 color = frame.uiRuns[label.runs.first + static_cast<uint32_t>(glyph.run)].color;
    Vector2 corners[4];
    // A wanted size of 23.6 rounds to 24, so a bitmap made at 24 is shown unscaled and stays
    // sharp, at the price of a slightly larger glyph.
    if (axisAligned && pixelSize == std::lround(wanted)) {
      // Texel for pixel: the pen snapped to the pixel grid, the bitmap at
      // exactly the size it was made.
      const Vector2 pen = glm::round(ToPixels(toPixels, glyph.pen));
      const float left = pen.x + entry->x0;
      // Pixel y grows upwards while y0 counts downwards from the pen: y0 of -12 with height 15
      // puts the top 12 above the pen and the bottom 3 below it.
      const float top = pen.y - entry->y0;
      const float right = left + entry->width;
      const float bottom = top - entry->height;
      corners[0] = {left, top};
      corners[1] = {right, top};
      corners[2] = {right, bottom};
      corners[3] = {left, bottom};
    } else {
      // Rotated, mirrored or made at another size: the bitmap is placed in
      // the label's own units and follows its transform.
      const float unitsPerTexel = glyph.size / static_cast<float>(pixelSize);
      const float left = glyph.pen.x + entry->x0 * unitsPerTexel;
      const float top = glyph.pen.y - entry->y0 * unitsPerTexel;
      const float right = left + entry->width * unitsPerTexel;
      const float bottom = top - entry->height * unitsPerTexel;
      corners[0] = ToPixels(toPixels, {left, top});
      corners[1] = ToPixels(toPixels, {right, top});
      corners[2] = ToPixels(toPixels, {right, bottom});
      corners[3] = ToPixels(toPixels, {left, bottom});
    }
    AddQuad(corners, uv, color);
    ++_stats.glyphs;
  }
}

}  // namespace engine::gles
