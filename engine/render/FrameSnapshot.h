#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/ui/TextAlignment.h"

namespace engine {

class Mesh;

// A stretch of one of the snapshot's arrays.
struct SnapshotRange {
  uint32_t first = 0;
  uint32_t count = 0;
  uint32_t end() const { return first + count; }
};

// A size or position in one of the snapshot's arrays, which stay far below
// 2^32 entries.
inline uint32_t SnapshotIndex(size_t size) { return static_cast<uint32_t>(size); }

// What one frame shows, written at the end of the frame from the scene and
// read by the renderers, which touch no engine object while they draw: every
// value they need is copied here as plain data. The one thing shared rather
// than copied is the mesh geometry: a renderer reads a mesh's arrays only
// when its id or version is one it has not uploaded yet.
//
// The arrays keep their capacity from frame to frame: once they have grown
// to the scene's size, writing a frame allocates nothing.
struct FrameSnapshot {
  // A camera's view and what it sees, in the order they are drawn (lowest
  // depth first; the first clears the colour, the others only the depth).
  struct Camera {
    Matrix4x4 worldToCamera{1.0f};
    Matrix4x4 projection{1.0f};
    Matrix4x4 cameraToWorld{1.0f};
    Color background;
    float farClip = 1000.0f;
    int cullingMask = -1;
    float depth = 0.0f;
    // Clears the picture to the background colour first (the first camera);
    // else only the depth, drawing over what the cameras before it drew.
    bool clearsColor = false;
    // Ranges of meshDraws, lines and particles: what lies in its view on the
    // layers of its culling mask.
    SnapshotRange meshes;
    SnapshotRange lines;
    SnapshotRange particles;
  };

  // One mesh renderer: the mesh by id and version, and how it is placed.
  // See-through draws (a tint with alpha, or a mesh whose vertex colours fade,
  // as the blob shadows under every model) are told apart by the renderer.
  struct MeshDraw {
    std::shared_ptr<const Mesh> mesh;
    uint64_t meshId = 0;
    uint64_t meshVersion = 0;
    Matrix4x4 world{1.0f};
    Color tint;
    int layer = 0;
  };

  // A point of a line, in world space, with what the line has there.
  struct LinePoint {
    Vector3 position{0.0f};
    float width = 1.0f;
    Color color;
    // The texture coordinate along the line (dashes).
    float u = 0.0f;
  };
  // A ribbon through its points; a loop's last point is its first again
  // (with the width, colour and u the line has at its end).
  struct Line {
    SnapshotRange points;
    bool loop = false;
    // Drawn as dashes of period 1 in u; solid otherwise.
    bool dashed = false;
  };

  // A particle as a camera-facing disc.
  struct Particle {
    Vector3 position{0.0f};
    float size = 1.0f;
    Color color;
  };

  // The interface, in canvas units (origin at the canvas' lower-left corner,
  // +y up); a renderer stretches each canvas over its viewport.
  struct UiVertex {
    Vector2 position{0.0f};
    Color32 color;
    Vector2 uv{0.0f};
    // Where the vertex lies from the shape's centre, in the graphic's units.
    Vector2 offset{0.0f};
  };
  // One graphic's triangles (an image's quad, a custom graphic's quads),
  // colours final (tint and group alpha applied).
  struct UiShape {
    SnapshotRange vertices;
    SnapshotRange indices;  // into uiIndices, relative to the first vertex
    // Half the size of the rectangle the vertices span, and its corner
    // radius (0: square corners), in the graphic's units.
    Vector2 halfSize{0.0f};
    float cornerRadius = 0.0f;
  };
  // A stretch of a label drawn in one size and colour.
  struct UiTextRun {
    SnapshotRange text;  // bytes of uiText (UTF-8)
    float size = 0.0f;   // em size in the label's units
    Color32 color;
  };
  // A label: its runs laid out in its rect, then carried to the canvas.
  struct UiLabel {
    Matrix4x4 toCanvas{1.0f};
    Vector2 rectMin{0.0f};
    Vector2 rectSize{0.0f};
    TextAlignment alignment = TextAlignment::MiddleCenter;
    float fontSize = 36.0f;
    SnapshotRange font;  // bytes of uiText: the font's name, empty for the default
    SnapshotRange runs;
  };
  // One entry of a canvas' draw list, back to front.
  struct UiItem {
    enum class Kind : uint8_t { Shape, Label };
    Kind kind = Kind::Shape;
    // Index into uiClips; 0 is the whole canvas.
    uint16_t clip = 0;
    uint32_t index = 0;  // into uiShapes or uiLabels
  };
  // A clip rectangle in canvas units.
  struct UiClip {
    Vector2 min{0.0f};
    Vector2 max{0.0f};
  };
  // A root canvas, lowest sorting order first.
  struct UiCanvas {
    Vector2 size{0.0f};
    SnapshotRange items;
  };

  // Game time at the end of the frame, seconds (the sea moves with it).
  float time = 0.0f;
  uint64_t frame = 0;

  std::vector<Camera> cameras;
  std::vector<MeshDraw> meshDraws;
  std::vector<Line> lines;
  std::vector<LinePoint> linePoints;
  std::vector<Particle> particles;

  std::vector<UiCanvas> uiCanvases;
  std::vector<UiItem> uiItems;
  std::vector<UiClip> uiClips;
  std::vector<UiShape> uiShapes;
  std::vector<UiVertex> uiVertices;
  std::vector<uint32_t> uiIndices;
  std::vector<UiLabel> uiLabels;
  std::vector<UiTextRun> uiRuns;
  std::string uiText;

  // Empties every list, keeping the storage.
  void Clear();
  void ClearWorld();
  void ClearInterface();

  std::string_view TextOf(SnapshotRange range) const { return std::string_view(uiText).substr(range.first, range.count); }
  // Appends text to uiText and gives its range.
  SnapshotRange AddText(std::string_view text);
};

}  // namespace engine
