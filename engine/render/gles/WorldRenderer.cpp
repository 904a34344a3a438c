/*
 * Turns a frame snapshot into OpenGL ES draw calls, camera by camera. Init builds two programs and
 * the shared buffers and must succeed before Draw does any work. DrawCamera sets the matrices and
 * camera axes that later steps read, runs DrawMeshes once for opaque and once for see-through
 * meshes, then gathers lines and particles as triangles in _effects for FlushEffects. Mesh draws
 * are sorted so that equal meshes share one instanced call. All steps share GL state, so their
 * order matters, above all for depth writing, blending and polygon offset.
 */
#include "engine/render/gles/WorldRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "engine/core/Log.h"
#include "engine/geometry/Mesh.h"
#include "engine/render/gles/WorldShaders.h"

namespace engine::gles {

namespace {

// Writes `bytes` at the start of the bound array buffer, which holds
// `capacity` bytes: it grows (at least doubling) only when a frame needs
// more, otherwise the frame's data is written over the last frame's.
void StreamIntoBoundBuffer(size_t& capacity, const void* data, size_t bytes) {
  if (bytes > capacity) {
    // A full store of 64 instances at 96 bytes is 6144 bytes; 65 instances need 6240, so it grows
    // to 12288, while a sudden need of 20000 gets exactly 20000. The old contents are lost, which
    // is fine because the write below starts from the beginning.
    capacity = std::max(bytes, capacity * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

// The effect fragment shader tells these apart with thresholds at 0.5 and 1.5, so a new shape
// needs a matching branch there.
constexpr float kShapePlain = 0.0f;
constexpr float kShapeDashed = 1.0f;
constexpr float kShapeDisc = 2.0f;

uint8_t ToByte(float value) {
  // Written as a negated test so that NaN, which fails the comparison, also gives 0 and never
  // reaches the cast. Between the limits, adding a half rounds to nearest: 0.5 becomes 128.
  if (!(value > 0.0f)) return 0;
  if (value >= 1.0f) return 255;
  return static_cast<uint8_t>(value * 255.0f + 0.5f);
}

// The range test comes first because shifting by a negative count or by 32 or more is undefined.
// With mask 20 (binary 10100), layers 2 and 4 pass.
bool OnLayers(int layer, int mask) { return layer >= 0 && layer < 32 && (mask & (1 << layer)) != 0; }

// The unit vector across a direction in the horizontal plane: the ribbon's side.
Vector3 FlatSide(const Vector3& direction) {
  // A quarter turn about the vertical axis: (3, 5, 4) gives (-4, 0, 3), then (-0.8, 0, 0.6). A
  // vertical or zero direction has no side, so the X axis stands in and nothing is divided by
  // zero.
  const Vector3 side(-direction.z, 0.0f, direction.x);
  const float length = glm::length(side);
  return length > 1e-5f ? side / length : Vector3(1.0f, 0.0f, 0.0f);
}

}  // namespace

WorldRenderer::~WorldRenderer() {
  if (!_ready) return;
  _meshes.Clear();
  if (_effectBuffer != 0) glDeleteBuffers(1, &_effectBuffer);
  if (_instanceBuffer != 0) glDeleteBuffers(1, &_instanceBuffer);
  if (_effectArray != 0) glDeleteVertexArrays(1, &_effectArray);
}

bool WorldRenderer::Init() {
  // Both programs come before any buffer is made, so a failure leaves no buffers or arrays to
  // delete, and _ready stays false, which makes Draw return early.
  if (!_meshProgram.Build("world mesh", kMeshVertexShader, kMeshFragmentShader) ||
      !_effectProgram.Build("world effect", kEffectVertexShader, kEffectFragmentShader)) {
    Log::Error("World renderer: the shaders did not build; nothing will be drawn");
    return false;
  }
  _mesh.viewProjection = _meshProgram.Uniform("uViewProjection");
  _mesh.lightDirection = _meshProgram.Uniform("uLightDirection");
  _mesh.cameraPosition = _meshProgram.Uniform("uCameraPosition");
  _mesh.fogRange = _meshProgram.Uniform("uFogRange");
  _mesh.time = _meshProgram.Uniform("uTime");
  _mesh.fogColor = _meshProgram.Uniform("uFogColor");
  _effectViewProjection = _effectProgram.Uniform("uViewProjection");

  glGenBuffers(1, &_instanceBuffer);
  glGenVertexArrays(1, &_effectArray);
  glGenBuffers(1, &_effectBuffer);
  glBindVertexArray(_effectArray);
  // Each attribute pointer records the buffer bound at that moment into the bound vertex array, so
  // both binds must precede the pointers.
  glBindBuffer(GL_ARRAY_BUFFER, _effectBuffer);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(EffectVertex),
                        reinterpret_cast<const void*>(offsetof(EffectVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(EffectVertex),
                        reinterpret_cast<const void*>(offsetof(EffectVertex, shape)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(EffectVertex),
                        reinterpret_cast<const void*>(offsetof(EffectVertex, color)));
  glBindVertexArray(0);
  // Clearing a vector keeps its capacity, so these allocate again only when a frame outgrows the
  // largest one so far.
  _effects.reserve(4096);
  _items.reserve(512);
  _instances.reserve(512);
  _ready = true;
  WarmUp();
  return true;
}

void WorldRenderer::Draw(const FrameSnapshot& frame, int viewportWidth, int viewportHeight) {
  _drawCalls = 0;
  if (!_ready || viewportWidth < 1 || viewportHeight < 1) return;
  glViewport(0, 0, viewportWidth, viewportHeight);
  // glClear leaves depth untouched while depth writing is off, so the mask is opened before any
  // clear.
  glDepthMask(GL_TRUE);
  if (frame.cameras.empty()) {
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }
  for (const FrameSnapshot::Camera& camera : frame.cameras) DrawCamera(frame, camera);
  // The sweep waits until the cameras are drawn, because _items points at cached meshes;
  // DrawMeshes empties that list before using it again.
  _meshes.DropExpired();
  glBindVertexArray(0);
  glUseProgram(0);
}

void WorldRenderer::DrawCamera(const FrameSnapshot& frame, const FrameSnapshot::Camera& camera) {
  glDepthMask(GL_TRUE);
  if (camera.clearsColor) {
    const Color& background = camera.background;
    glClearColor(background.r, background.g, background.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    glClear(GL_DEPTH_BUFFER_BIT);
  }

  _viewProjection = camera.projection * camera.worldToCamera;
  const Matrix4x4& toWorld = camera.cameraToWorld;
  // The columns of the camera-to-world matrix are the right axis, the up axis and, in column 3,
  // the position. Normalising drops any scale, so particles keep their size in world units.
  _cameraRight = glm::normalize(Vector3(toWorld[0]));
  _cameraUp = glm::normalize(Vector3(toWorld[1]));
  _cameraPosition = Vector3(toWorld[3]);

  glUseProgram(_meshProgram.id());
  glUniformMatrix4fv(_mesh.viewProjection, 1, GL_FALSE, &_viewProjection[0][0]);
  // The shader takes a plain dot product with this vector, so lightDirection has to be unit
  // length; a longer one would overbrighten lit facets.
  glUniform3f(_mesh.lightDirection, lightDirection.x, lightDirection.y, lightDirection.z);
  glUniform3f(_mesh.cameraPosition, _cameraPosition.x, _cameraPosition.y, _cameraPosition.z);
  const float far = std::max(camera.farClip, 1.0f);
  // With a far clip of 100, fog runs from 30 to 95. A vertex at 62.5 is halfway, and as the shader
  // squares the fraction it takes 0.25 of the background colour.
  glUniform2f(_mesh.fogRange, far * 0.3f, far * 0.95f);
  glUniform3f(_mesh.fogColor, camera.background.r, camera.background.g, camera.background.b);
  glUniform1f(_mesh.time, frame.time);

  // Opaque meshes first, writing depth (the sea last of them).
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  DrawMeshes(frame, camera, false);

  // Everything after this blends and leaves depth alone, pulled a little
  // towards the eye: blob shadows and lines lie just above what they cover.
  glEnable(GL_BLEND);
  // Alpha has its own factors so that an opaque target stays opaque: source alpha 0.5 over 1 gives
  // 0.5 + 0.5 = 1, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.0f, -4.0f);
  glUseProgram(_meshProgram.id());
  DrawMeshes(frame, camera, true);
  _effects.clear();
  for (uint32_t i = camera.lines.first; i < camera.lines.end(); ++i) AddLine(frame, frame.lines[i]);
  FlushEffects(_viewProjection);
  // The offset covers the see-through meshes and the lines, while particles are tested at their
  // true depth, which is why they need a flush of their own.
  glDisable(GL_POLYGON_OFFSET_FILL);

  _effects.clear();
  AddParticles(frame, camera);
  FlushEffects(_viewProjection);

  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void WorldRenderer::DrawMeshes(const FrameSnapshot& frame, const FrameSnapshot::Camera& camera, bool transparent) {
  _items.clear();
  for (uint32_t i = camera.meshes.first; i < camera.meshes.end(); ++i) {
    const FrameSnapshot::MeshDraw& draw = frame.meshDraws[i];
    // The returned pointers are kept while later Get calls may add entries. This works because an
    // unordered_map does not move its elements on insertion.
    const MeshCache::GpuMesh* gpu = _meshes.Get(draw.mesh, draw.meshId, draw.meshVersion);
    if (gpu == nullptr) continue;
    // The same test with the flag flipped splits the two passes, so a draw lands in exactly one of
    // them. A tint alpha of 0.99 counts as see-through, and 1 as opaque unless the vertex colours
    // say otherwise.
    if ((draw.tint.a < 0.995f || gpu->seeThrough) != transparent) continue;
    _items.push_back(MeshItem{gpu, OnLayers(draw.layer, seaMask), &draw});
  }
  if (_items.empty()) return;
  std::sort(_items.begin(), _items.end(), [](const MeshItem& a, const MeshItem& b) {
    if (a.sea != b.sea) return b.sea;
    return a.mesh < b.mesh;
  });

  _instances.clear();
  for (const MeshItem& item : _items) {
    Instance instance;
    std::memcpy(instance.model, &item.draw->world[0][0], sizeof(instance.model));
    const Color& tint = item.draw->tint;
    instance.tint[0] = tint.r;
    instance.tint[1] = tint.g;
    instance.tint[2] = tint.b;
    instance.tint[3] = tint.a;
    instance.flags[0] = item.sea ? 1.0f : 0.0f;
    instance.flags[1] = instance.flags[2] = instance.flags[3] = 0.0f;
    _instances.push_back(instance);
  }
  glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
  // Instance i belongs to item i, so an item's place in the sorted list is also its place in the
  // buffer.
  StreamIntoBoundBuffer(_instanceCapacity, _instances.data(), _instances.size() * sizeof(Instance));

  for (size_t first = 0; first < _items.size();) {
    size_t end = first + 1;
    while (end < _items.size() && _items[end].mesh == _items[first].mesh) ++end;
    // A run may span plain and sea draws when one mesh ends the first group and starts the second.
    // The result is still right, because the sea flag travels with each instance.
    DrawInstances(*_items[first].mesh, first, end - first);
    first = end;
  }
}

void WorldRenderer::DrawInstances(const MeshCache::GpuMesh& mesh, size_t firstInstance, size_t count) {
  glBindVertexArray(mesh.vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
  // OpenGL ES 3.0 has no base-instance draw, so the run is selected by shifting the attribute
  // pointers, which are set again for each draw. At 96 bytes an instance, a run starting at 5 has
  // base 480, and its tint, after 64 bytes of matrix, starts at 544.
  const size_t base = firstInstance * sizeof(Instance);
  const auto attribute = [&](GLuint location, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<const void*>(base + offset));
    glVertexAttribDivisor(location, 1);
  };
  for (GLuint column = 0; column < 4; ++column) {
    attribute(3 + column, offsetof(Instance, model) + column * 4 * sizeof(float));
  }
  attribute(7, offsetof(Instance, tint));
  attribute(8, offsetof(Instance, flags));
  glDrawArraysInstanced(GL_TRIANGLES, 0, mesh.vertexCount, static_cast<GLsizei>(count));
  ++_drawCalls;
}

void WorldRenderer::WarmUp() {
  // One small triangle through every program and state the frame uses, so
  // the driver builds its variants now instead of in the first frame.
  auto mesh = std::make_shared<Mesh>();
  mesh->vertices({Vector3(0.0f), Vector3(0.001f, 0.0f, 0.0f), Vector3(0.0f, 0.001f, 0.0f)});
  mesh->triangles({0, 1, 2});
  const MeshCache::GpuMesh* gpu = _meshes.Get(mesh, mesh->id(), mesh->version());
  Instance instance{};
  instance.model[0] = instance.model[5] = instance.model[10] = instance.model[15] = 1.0f;
  instance.tint[0] = instance.tint[1] = instance.tint[2] = instance.tint[3] = 1.0f;
  glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
  // Recording the size lets the first frames stream up to 64 instances without reallocating.
  _instanceCapacity = 64 * sizeof(Instance);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceCapacity), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof(Instance), &instance);
  const Matrix4x4 identity(1.0f);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glUseProgram(_meshProgram.id());
  glUniformMatrix4fv(_mesh.viewProjection, 1, GL_FALSE, &identity[0][0]);
  if (gpu != nullptr) DrawInstances(*gpu, 0, 1);

  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  if (gpu != nullptr) DrawInstances(*gpu, 0, 1);
  _effects.clear();
  AddQuad(Vector3(0.0f), Vector3(0.001f, 0.0f, 0.0f), Vector3(0.001f, 0.001f, 0.0f), Vector3(0.0f, 0.001f, 0.0f),
          Vector4(1.0f), kShapeDisc);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // FlushEffects keeps _effects, so the one quad serves both flushes: with the offset, as lines
  // are drawn, then without it, as particles are.
  FlushEffects(identity);
  glDisable(GL_POLYGON_OFFSET_FILL);
  FlushEffects(identity);
  _effects.clear();

  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  glUseProgram(0);
  glFinish();
  _meshes.Clear();
}

// A flat ribbon lying across the line's direction in the horizontal plane
// (the lines of the game lie on the water), its side at each point the
// average of the segments meeting there, solid or dashed.
void WorldRenderer::AddLine(const FrameSnapshot& frame, const FrameSnapshot::Line& line) {
  const int count = static_cast<int>(line.points.count);
  if (count < 2) return;
  const FrameSnapshot::LinePoint* points = &frame.linePoints[line.points.first];
  // A loop's last point repeats its first: the ring has one point fewer.
  const int ring = line.loop ? count - 1 : count;
  // Wraps an index into the ring; adding ring handles negatives, since -1 % 4 is -1. A closed
  // square has 5 points and ring 4, so point(-1) reads 3 and point(5) reads 1.
  const auto point = [&](int index) -> const Vector3& { return points[((index % ring) + ring) % ring].position; };
  const auto sideAt = [&](int index) {
    const bool hasPrevious = line.loop || index > 0;
    const bool hasNext = line.loop || index < count - 1;
    Vector3 direction(0.0f);
    // Raw segments are added, so a longer one has more say in the side. In that square, index 4
    // reads the same neighbours as index 0, so both ends of the loop share one side and the seam
    // closes.
    if (hasNext) direction += point(index + 1) - point(index);
    if (hasPrevious) direction += point(index) - point(index - 1);
    return FlatSide(direction);
  };
  const float shape = line.dashed ? kShapeDashed : kShapePlain;

  Vector3 startSide = sideAt(0);
  for (int s = 0; s + 1 < count; ++s) {
    const FrameSnapshot::LinePoint& start = points[s];
    const FrameSnapshot::LinePoint& end = points[s + 1];
    const Vector3 endSide = sideAt(s + 1);
    const float w0 = start.width * 0.5f;
    const float w1 = end.width * 0.5f;
    // u drives the dashes: the shader keeps a fragment while the fraction of u is at most 0.55, so
    // 2.3 is drawn and 2.7 falls in a gap.
    const auto vertex = [&](const Vector3& p, float u, const Color& c) {
      _effects.push_back(EffectVertex{{p.x, p.y, p.z}, {u, 0.0f, shape},
                                      {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}});
    };
    const Vector3 a = start.position - startSide * w0;
    const Vector3 b = start.position + startSide * w0;
    const Vector3 c = end.position + endSide * w1;
    const Vector3 d = end.position - endSide * w1;
    vertex(a, start.u, start.color);
    vertex(b, start.u, start.color);
    vertex(c, end.u, end.color);
    vertex(a, start.u, start.color);
    vertex(c, end.u, end.color);
    vertex(d, end.u, end.color);
    // The next segment starts on this very edge, so neighbours meet without a crack where the line
    // bends.
    startSide = endSide;
  }
}

void WorldRenderer::AddParticles(const FrameSnapshot& frame, const FrameSnapshot::Camera& camera) {
  for (uint32_t i = camera.particles.first; i < camera.particles.end(); ++i) {
    const FrameSnapshot::Particle& particle = frame.particles[i];
    const float half = particle.size * 0.5f;
    const Vector3 right = _cameraRight * half;
    const Vector3 up = _cameraUp * half;
    const Vector3& center = particle.position;
    const Color& c = particle.color;
    AddQuad(center - right - up, center + right - up, center + right + up, center - right + up,
            Vector4(c.r, c.g, c.b, c.a), kShapeDisc);
  }
}

void WorldRenderer::AddQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
                            const Vector4& color, float shape, float u0, float u1) {
  const uint8_t rgba[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
  const auto vertex = [&](const Vector3& p, float u, float v) {
    _effects.push_back(EffectVertex{{p.x, p.y, p.z}, {u, v, shape}, {rgba[0], rgba[1], rgba[2], rgba[3]}});
  };
  // The default range of -1 to 1 puts the quad's middle at (0, 0), from which the disc shader
  // measures its radius; the corners, at about 1.41, are discarded.
  vertex(a, u0, u0);
  vertex(b, u1, u0);
  vertex(c, u1, u1);
  vertex(a, u0, u0);
  vertex(c, u1, u1);
  vertex(d, u0, u1);
}

// Draws what _effects holds and leaves it there, so callers clear the list before gathering
// something else.
void WorldRenderer::FlushEffects(const Matrix4x4& viewProjection) {
  if (_effects.empty()) return;
  glUseProgram(_effectProgram.id());
  glUniformMatrix4fv(_effectViewProjection, 1, GL_FALSE, &viewProjection[0][0]);
  glBindVertexArray(_effectArray);
  glBindBuffer(GL_ARRAY_BUFFER, _effectBuffer);
  StreamIntoBoundBuffer(_effectCapacity, _effects.data(), _effects.size() * sizeof(EffectVertex));
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_effects.size()));
  ++_drawCalls;
}

}  // namespace engine::gles
