/*
 * Keeps one GPU copy per mesh id and uploads it again when the version changes. Get is the way in:
 * it finds or creates the entry, has Upload expand the triangles into flat-shaded vertices, and
 * returns the entry's GPU data. Entries do not keep their mesh alive; DropExpired, meant to be
 * called once per frame, frees those whose mesh has gone. Uploading and freeing, also from the
 * destructor, need the current GL context.
 */
#include "engine/render/gles/MeshCache.h"

#include <algorithm>
#include <vector>

#include "engine/geometry/Mesh.h"

namespace engine::gles {

namespace {

// One vertex as the world shader reads it.
struct FlatVertex {
  float position[3];
  float normal[3];
  uint8_t color[4];
};

uint8_t ToByte(float value) {
  // Written as a negated test so that NaN also becomes 0. The 0.5 added below rounds to nearest:
  // 0.5 becomes 128.
  if (!(value > 0.0f)) return 0;
  if (value >= 1.0f) return 255;
  return static_cast<uint8_t>(value * 255.0f + 0.5f);
}

constexpr int kSweepInterval = 120;

}  // namespace

MeshCache::~MeshCache() { Clear(); }

const MeshCache::GpuMesh* MeshCache::Get(const std::shared_ptr<const Mesh>& mesh, uint64_t id, uint64_t version) {
  if (!mesh) return nullptr;
  // Creates an empty entry for a new id; its zero buffer forces the first upload even if the
  // versions happen to match.
  Entry& entry = _entries[id];
  if (entry.version != version || entry.buffer == 0) {
    entry.mesh = mesh;
    entry.version = version;
    Upload(entry, *mesh);
  }
  // A mesh without triangles keeps its buffer and version, so it yields null without being
  // uploaded again on each call.
  return entry.gpu.vertexCount > 0 ? &entry.gpu : nullptr;
}

void MeshCache::Upload(Entry& entry, const Mesh& mesh) {
  ++_uploads;

  const std::vector<Vector3>& positions = mesh.vertices();
  const std::vector<Color>& colors = mesh.colors();
  const std::vector<Vector3>& normals = mesh.normals();
  const std::vector<int>& indices = mesh.triangles();
  entry.gpu.seeThrough =
      std::any_of(colors.begin(), colors.end(), [](const Color& color) { return color.a < 0.995f; });
  // Corners are not shared, because each triangle needs its own normal on all three: a cube of 8
  // vertices and 36 indices becomes 36 vertices, drawn without an index buffer.
  std::vector<FlatVertex> vertices;
  vertices.reserve(indices.size());
  // One or two indices left over at the end are ignored.
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const Vector3& a = positions[static_cast<size_t>(indices[i])];
    const Vector3& b = positions[static_cast<size_t>(indices[i + 1])];
    const Vector3& c = positions[static_cast<size_t>(indices[i + 2])];
    // The face normal by the engine's winding (as Mesh::RecalculateNormals),
    // turned to agree with the mesh's own normals where it has them.
    Vector3 normal = glm::cross(b - a, c - a);
    const float length = glm::length(normal);
    // A triangle with no area has no direction to normalize, so it points up instead of dividing
    // by zero.
    normal = length > 1e-12f ? normal / length : Vector3(0.0f, 1.0f, 0.0f);
    if (!normals.empty()) {
      const Vector3 given = normals[static_cast<size_t>(indices[i])] + normals[static_cast<size_t>(indices[i + 1])] +
                            normals[static_cast<size_t>(indices[i + 2])];
      // Only the sign of the dot product counts, so the sum of the three normals needs no
      // averaging.
      if (glm::dot(given, normal) < 0.0f) normal = -normal;
    }
    for (size_t k = 0; k < 3; ++k) {
      const size_t index = static_cast<size_t>(indices[i + k]);
      const Vector3& p = positions[index];
      const Color color = colors.empty() ? Color(1.0f, 1.0f, 1.0f, 1.0f) : colors[index];
      vertices.push_back(FlatVertex{{p.x, p.y, p.z},
                                    {normal.x, normal.y, normal.z},
                                    {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)}});
    }
  }

  // Existing GL names are kept on a repeated upload; only the contents are replaced.
  if (entry.gpu.vertexArray == 0) glGenVertexArrays(1, &entry.gpu.vertexArray);
  if (entry.buffer == 0) glGenBuffers(1, &entry.buffer);
  glBindVertexArray(entry.gpu.vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, entry.buffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(FlatVertex)), vertices.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(FlatVertex),
                        reinterpret_cast<const void*>(offsetof(FlatVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(FlatVertex),
                        reinterpret_cast<const void*>(offsetof(FlatVertex, normal)));
  glEnableVertexAttribArray(2);
  // GL_TRUE maps the bytes 0 to 255 back to 0 to 1 for the shader.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(FlatVertex),
                        reinterpret_cast<const void*>(offsetof(FlatVertex, color)));
  glBindVertexArray(0);
  entry.gpu.vertexCount = static_cast<GLsizei>(vertices.size());
}

void MeshCache::Free(Entry& entry) {
  if (entry.buffer != 0) glDeleteBuffers(1, &entry.buffer);
  if (entry.gpu.vertexArray != 0) glDeleteVertexArrays(1, &entry.gpu.vertexArray);
  // Zeroed names mark the entry as not uploaded, so Get would fill it again.
  entry.buffer = 0;
  entry.gpu = GpuMesh{};
}

void MeshCache::DropExpired() {
  // 119 calls out of 120 return here, so a dead mesh's buffers may linger for up to 120 calls.
  if (++_framesSinceSweep < kSweepInterval) return;
  _framesSinceSweep = 0;
  for (auto it = _entries.begin(); it != _entries.end();) {
    if (it->second.mesh.expired()) {
      Free(it->second);
      // erase returns the next entry, so the loop must not advance here as well.
      it = _entries.erase(it);
    } else {
      ++it;
    }
  }
}

void MeshCache::Clear() {
  for (auto& [mesh, entry] : _entries) Free(entry);
  _entries.clear();
}

}  // namespace engine::gles
