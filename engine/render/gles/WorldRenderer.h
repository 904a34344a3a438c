#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/FrameSnapshot.h"
#include "engine/render/gles/GlesProgram.h"
#include "engine/render/gles/MeshCache.h"

namespace engine::gles {

// Draws a frame snapshot's world with OpenGL ES 3.0: its cameras in order
// (each clearing as the snapshot says: the first to its background colour,
// the others only the depth, drawing on top), each showing what the
// snapshot lists for it. It reads
// the snapshot alone, never the scene. Per camera: opaque meshes, then
// see-through ones (the models' blob shadows fade out through their vertex
// alpha), line ribbons, and particles as soft camera-facing discs.
//
// Meshes are uploaded once (MeshCache); the streamed geometry of lines and
// particles reuses its buffers, so a steady frame allocates nothing. Needs a current GL context from Init on.
class WorldRenderer {
 public:
  // Layers whose meshes get the moving sea tint. The app sets it from the
  // game's layers; the engine knows no layer names.
  int seaMask = 0;
  // Towards the light, world space.
  Vector3 lightDirection = glm::normalize(Vector3(0.35f, 0.85f, -0.45f));

  WorldRenderer() = default;
  ~WorldRenderer();
  WorldRenderer(const WorldRenderer&) = delete;
  WorldRenderer& operator=(const WorldRenderer&) = delete;

  // Builds the shaders and buffers; false (with error lines) when the
  // context cannot run them.
  bool Init();
  // The frame at that many pixels; the snapshot's time moves the sea.
  void Draw(const FrameSnapshot& frame, int viewportWidth, int viewportHeight);

  const MeshCache& meshes() const { return _meshes; }
  int drawCallsLastFrame() const { return _drawCalls; }

 private:
  struct EffectVertex {
    float position[3];
    float shape[3];
    uint8_t color[4];
  };
  // One mesh draw of the snapshot: its GPU mesh and its instance data.
  struct MeshItem {
    const MeshCache::GpuMesh* mesh = nullptr;
    bool sea = false;
    const FrameSnapshot::MeshDraw* draw = nullptr;
  };
  struct Instance {
    float model[16];
    float tint[4];
    float flags[4];
  };

  void DrawCamera(const FrameSnapshot& frame, const FrameSnapshot::Camera& camera);
  // The camera's mesh draws of one kind (opaque or see-through), drawn
  // instanced: one draw per mesh, the sea last so what stands on it hides
  // its pixels before they are shaded.
  void DrawMeshes(const FrameSnapshot& frame, const FrameSnapshot::Camera& camera, bool transparent);
  void DrawInstances(const MeshCache::GpuMesh& mesh, size_t firstInstance, size_t count);
  void WarmUp();
  void AddLine(const FrameSnapshot& frame, const FrameSnapshot::Line& line);
  void AddParticles(const FrameSnapshot& frame, const FrameSnapshot::Camera& camera);
  void AddQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const Vector4& color,
               float shape, float u0 = -1.0f, float u1 = 1.0f);
  void FlushEffects(const Matrix4x4& viewProjection);

  GlesProgram _meshProgram;
  GlesProgram _effectProgram;
  struct MeshUniforms {
    GLint viewProjection = -1, lightDirection = -1, cameraPosition = -1, fogRange = -1, time = -1, fogColor = -1;
  } _mesh;
  GLint _effectViewProjection = -1;

  MeshCache _meshes;
  GLuint _effectArray = 0;
  GLuint _effectBuffer = 0;
  size_t _effectCapacity = 0;
  std::vector<EffectVertex> _effects;
  std::vector<MeshItem> _items;
  std::vector<Instance> _instances;
  GLuint _instanceBuffer = 0;
  size_t _instanceCapacity = 0;
  Vector3 _cameraPosition{0.0f};
  Vector3 _cameraRight{1.0f, 0.0f, 0.0f};
  Vector3 _cameraUp{0.0f, 1.0f, 0.0f};
  Matrix4x4 _viewProjection{1.0f};
  int _drawCalls = 0;
  bool _ready = false;
};

}  // namespace engine::gles
