#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace engine {
class Mesh;
}

namespace engine::gles {

// The GPU copy of each mesh, made the first time it is drawn. Meshes are
// uploaded flat-shaded: every triangle gets its own three vertices carrying
// the face normal, so the low-poly facets read clearly under one light.
//
// An entry is keyed by the mesh's id and remembers the version it was made
// from and the mesh weakly: a changed mesh (a new version) is uploaded again,
// and an entry whose mesh is gone is freed. Ids are never reused, so a mesh
// made where a freed one lay, or arrays where freed arrays lay, never pass
// for what was uploaded before.
class MeshCache {
 public:
  struct GpuMesh {
    GLuint vertexArray = 0;
    GLsizei vertexCount = 0;
    // Some vertex colour is see-through (a blob shadow's fading rim, say).
    bool seeThrough = false;
  };

  MeshCache() = default;
  ~MeshCache();
  MeshCache(const MeshCache&) = delete;
  MeshCache& operator=(const MeshCache&) = delete;

  // The buffers for the mesh with that id at that version (as a frame
  // snapshot lists them); the mesh's arrays are read only to upload. Null
  // for a mesh with no triangles.
  const GpuMesh* Get(const std::shared_ptr<const Mesh>& mesh, uint64_t id, uint64_t version);
  // Frees the entries whose meshes no longer exist. Cheap; call once a frame.
  void DropExpired();
  // Frees every buffer (the GL context must still be current).
  void Clear();

  size_t size() const { return _entries.size(); }
  // How many uploads have happened, for checking that steady frames upload nothing.
  uint64_t uploadCount() const { return _uploads; }

 private:
  struct Entry {
    std::weak_ptr<const Mesh> mesh;
    uint64_t version = 0;
    GLuint buffer = 0;
    GpuMesh gpu;
  };

  void Upload(Entry& entry, const Mesh& mesh);
  static void Free(Entry& entry);

  std::unordered_map<uint64_t, Entry> _entries;
  uint64_t _uploads = 0;
  int _framesSinceSweep = 0;
};

}  // namespace engine::gles
