#include "engine/render/WorldSnapshotWriter.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

const std::shared_ptr<Mesh>* SharedMeshOf(const MeshRenderer& renderer) {
  if (renderer.mesh) return &renderer.mesh;
  const MeshFilter* filter = renderer.GetComponent<MeshFilter>();
  return filter != nullptr && filter->sharedMesh ? &filter->sharedMesh : nullptr;
}

bool InScene(const Component& component, const Scene& scene) { return component.gameObject()->scene() == &scene; }

}  // namespace

void WorldSnapshotWriter::Write(const Scene& scene, FrameSnapshot& out) {
  out.ClearWorld();
  out.time = Time::time();
  out.frame = static_cast<uint64_t>(Time::frameCount());
  _cameras.clear();
  for (const Camera* camera : RenderSystem::cameras()) {
    if (camera->isActiveAndEnabled() && InScene(*camera, scene)) _cameras.push_back(camera);
  }
  // By depth, ties in the order enabled: an insertion sort, as a scene has
  // a camera or two and std::stable_sort takes a buffer from the heap.
  for (size_t i = 1; i < _cameras.size(); ++i) {
    const Camera* camera = _cameras[i];
    size_t at = i;
    for (; at > 0 && camera->depth < _cameras[at - 1]->depth; --at) _cameras[at] = _cameras[at - 1];
    _cameras[at] = camera;
  }
  for (const Camera* camera : _cameras) WriteCamera(scene, *camera, out);
}

void WorldSnapshotWriter::WriteCamera(const Scene& scene, const Camera& camera, FrameSnapshot& out) {
  FrameSnapshot::Camera view;
  view.worldToCamera = camera.worldToCameraMatrix();
  view.projection = camera.projectionMatrix();
  view.cameraToWorld = camera.cameraToWorldMatrix();
  view.background = camera.backgroundColor;
  view.farClip = camera.farClipPlane;
  view.cullingMask = camera.cullingMask;
  view.depth = camera.depth;
  view.clearsColor = out.cameras.empty();

  view.meshes.first = SnapshotIndex(out.meshDraws.size());
  view.lines.first = SnapshotIndex(out.lines.size());
  for (const Renderer* renderer : RenderSystem::renderers()) {
    if (!InScene(*renderer, scene) || !renderer->IsVisibleFrom(camera)) continue;
    if (renderer->kind() == Renderer::Kind::Line) {
      AddLine(static_cast<const LineRenderer&>(*renderer), out);
      continue;
    }
    if (renderer->kind() != Renderer::Kind::Mesh) continue;
    const auto& meshRenderer = static_cast<const MeshRenderer&>(*renderer);
    const std::shared_ptr<Mesh>* mesh = SharedMeshOf(meshRenderer);
    if (mesh == nullptr || (*mesh)->triangles().empty()) continue;
    FrameSnapshot::MeshDraw& draw = out.meshDraws.emplace_back();
    draw.mesh = *mesh;
    draw.meshId = (*mesh)->id();
    draw.meshVersion = (*mesh)->version();
    draw.world = meshRenderer.transform()->localToWorldMatrix();
    draw.tint = meshRenderer.color;
    draw.layer = meshRenderer.gameObject()->layer();
  }
  view.meshes.count = SnapshotIndex(out.meshDraws.size()) - view.meshes.first;
  view.lines.count = SnapshotIndex(out.lines.size()) - view.lines.first;

  view.particles.first = SnapshotIndex(out.particles.size());
  for (const ParticleSystem* system : RenderSystem::particleSystems()) {
    if (system->particleCount() == 0 || !InScene(*system, scene) || !system->IsVisibleFrom(camera)) continue;
    AddParticles(*system, out);
  }
  view.particles.count = SnapshotIndex(out.particles.size()) - view.particles.first;
  out.cameras.push_back(view);
}

void WorldSnapshotWriter::AddLine(const LineRenderer& line, FrameSnapshot& out) {
  const int count = line.positionCount();
  if (count < 2) return;
  FrameSnapshot::Line record;
  record.loop = line.loop && count > 2;
  // The line's texture is a dash of period 1, drawn when the line repeats
  // it: tiled, or stretched more than once along its length. A line that
  // stretches it once (the default) is solid.
  record.dashed = line.textureMode == LineRenderer::TextureMode::Tile || line.textureScale.x > 1.0f + 1e-4f;
  record.points.first = SnapshotIndex(out.linePoints.size());
  // Width and colour blend from the first point to the last over the
  // segments; a loop ends with its first point again, at the blend's end.
  const int segments = record.loop ? count : count - 1;
  for (int i = 0; i <= segments; ++i) {
    const float fraction = static_cast<float>(i) / static_cast<float>(segments);
    FrameSnapshot::LinePoint& point = out.linePoints.emplace_back();
    point.position = line.WorldPosition(i % count);
    point.width = line.WidthAt(fraction);
    point.color = line.ColorAt(fraction);
    point.u = record.dashed ? line.TextureCoordinate(i % count) : 0.0f;
  }
  if (record.loop && record.dashed) {
    // The closing segment goes on along the texture instead of back to 0.
    FrameSnapshot::LinePoint& last = out.linePoints.back();
    const FrameSnapshot::LinePoint& before = out.linePoints[out.linePoints.size() - 2];
    last.u = before.u + glm::length(last.position - before.position) * line.textureScale.x;
  }
  record.points.count = SnapshotIndex(segments + 1);
  out.lines.push_back(record);
}

void WorldSnapshotWriter::AddParticles(const ParticleSystem& system, FrameSnapshot& out) {
  for (const ParticleSystem::Particle& particle : system.particles()) {
    out.particles.push_back(FrameSnapshot::Particle{system.WorldPosition(particle), particle.size, particle.color});
  }
}

}  // namespace engine
