#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Bounds.h"

namespace engine {

// The built-in shapes, with the usual engines' sizes: a unit cube, a sphere of diameter 1, a
// capsule and a cylinder 2 high and 1 wide along y, a 1x1 quad facing -z, a 10x10 plane facing +y.
enum class PrimitiveType { Sphere = 0, Capsule = 1, Cylinder = 2, Cube = 3, Plane = 4, Quad = 5 };

class Mesh;

// One part of a combined mesh: a mesh (its first submesh) placed by a matrix.
struct CombineInstance {
    const Mesh* mesh = nullptr;
    glm::mat4 transform{1.0f};
};

// Triangle geometry: positions, normals and UVs, one index list per submesh (each submesh is
// drawn with the renderer's material of the same index). Always held by shared_ptr: the
// renderer frees its GPU copy when the last owner lets go.
class Mesh : public std::enable_shared_from_this<Mesh> {
public:
    static std::shared_ptr<Mesh> Create();
    // The shared mesh of a built-in shape, made on first use.
    static std::shared_ptr<Mesh> Primitive(PrimitiveType type);

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

    const std::vector<glm::vec3>& Vertices() const {
        Resolve();
        return vertices;
    }
    const std::vector<glm::vec3>& Normals() const {
        Resolve();
        return normals;
    }
    const std::vector<glm::vec2>& Uvs() const {
        Resolve();
        return uvs;
    }
    const std::vector<std::uint32_t>& Triangles(int submesh = 0) const;
    int SubMeshCount() const {
        Resolve();
        return static_cast<int>(submeshes.size());
    }
    // The box around the vertices, in the mesh's own space (empty at the origin without vertices).
    const Bounds& GetBounds() const;

    // Normals and UVs missing or of the wrong length are filled with zeros when drawn.
    void SetVertices(std::vector<glm::vec3> value);
    void SetNormals(std::vector<glm::vec3> value);
    void SetUvs(std::vector<glm::vec2> value);
    // Indices past the vertex list are dropped with the whole submesh when drawn.
    void SetTriangles(std::vector<std::uint32_t> indices, int submesh = 0);
    void Clear();
    // Replaces the geometry with the parts, each its own submesh, reusing this mesh's storage, so
    // that a mesh rebuilt every few frames (a baked pose) allocates nothing once warmed up. The
    // parts are baked when the geometry is first read: a headless run never reads a baked pose.
    // Until then the part meshes are kept, and a change to one of them bakes this first.
    void CombineMeshes(const std::vector<CombineInstance>& parts);
    // A hint that the mesh changes often; our renderer streams every mesh the same way.
    void MarkDynamic() {}

    std::uint64_t Id() const { return id; }
    unsigned Revision() const { return revision; }

    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;
    ~Mesh();

private:
    Mesh();

    void Resolve() const {
        if (!pendingSources.empty()) const_cast<Mesh*>(this)->BakePending();
    }
    void BakePending();
    // Bakes the meshes waiting on this one; then bakes (or, when `replaced`, drops) this one's own.
    void BeforeChange(bool replaced);
    void Forget();
    void Combine(const std::vector<CombineInstance>& parts);
    // Bakes the parts' own pending combines; their vertex count.
    std::size_t ResolveParts(const std::vector<CombineInstance>& parts) const;

    std::string name;
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<std::vector<std::uint32_t>> submeshes;
    std::uint64_t id;
    unsigned revision = 1;
    // Made when first asked for after a change: renderers ask every frame, meshes change rarely.
    mutable Bounds bounds;
    mutable unsigned boundsRevision = 0;
    // A combine not baked yet: its parts, and their meshes kept alive (empty when none waits).
    std::vector<CombineInstance> pendingParts;
    std::vector<std::shared_ptr<const Mesh>> pendingSources;
    // The meshes whose pending combine reads this one (once per part).
    std::vector<Mesh*> waiting;
};

}  // namespace engine
