/*
 * Generates the built-in shapes and keeps mesh geometry, including combines that are baked only
 * when the result is read. A deferred combine is linked both ways: the target owns its sources
 * through pendingSources, and each source lists the target in waiting. Readers go through Resolve,
 * which bakes what is pending. Writers call BeforeChange first, so that dependants still read the
 * old geometry, and then raise revision. GetBounds compares that counter with its own to know when
 * its box is stale.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

// Atomic, so that meshes created at once on different threads still get different ids.
std::atomic<std::uint64_t> nextId{1};

// Collects vertices and triangles, winding every triangle so that its front faces outward
// (along the vertex normals), whatever order the generator produced.
struct Builder {
    std::vector<glm::vec3> p, n;
    std::vector<glm::vec2> uv;
    std::vector<std::uint32_t> tri;

    std::uint32_t Vertex(glm::vec3 position, glm::vec3 normal, glm::vec2 texcoord) {
        p.push_back(position);
        n.push_back(normal);
        uv.push_back(texcoord);
        return static_cast<std::uint32_t>(p.size() - 1);
    }
    // The cross product follows the winding, so a negative dot with the summed normals means the
    // triangle faces inward, and swapping two corners turns it. For the cube's front face the
    // edges (1,0,0) and (1,1,0) give (0,0,1) against a normal of (0,0,-1), so a, b, c is stored as
    // a, c, b. The vertices must already have been added, with normals that point outward.
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const glm::vec3 face = glm::cross(p[b] - p[a], p[c] - p[a]);
        // The squared length is compared, so the limit is a cross product about 1e-7 long. A
        // dropped triangle leaves its vertices in the lists, which keeps the indices already
        // handed out valid.
        if (glm::dot(face, face) < 1e-14f) return;  // pole slivers
        if (glm::dot(face, n[a] + n[b] + n[c]) < 0.0f) std::swap(b, c);
        tri.insert(tri.end(), {a, b, c});
    }
    // The corners must go round the outline, since the split runs along the diagonal from a to c.
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    // A rectangle from a corner and two edges, normal outward.
    void Face(glm::vec3 corner, glm::vec3 u, glm::vec3 v, glm::vec3 normal) {
        const auto a = Vertex(corner, normal, {0, 0});
        const auto b = Vertex(corner + u, normal, {1, 0});
        const auto c = Vertex(corner + u + v, normal, {1, 1});
        const auto d = Vertex(corner + v, normal, {0, 1});
        Quad(a, b, c, d);
    }
    // Moves the lists into the mesh, so a builder makes one mesh and is empty afterwards.
    std::shared_ptr<Mesh> Make(const char* name) {
        auto m = Mesh::Create();
        m->SetName(name);
        m->SetVertices(std::move(p));
        m->SetNormals(std::move(n));
        m->SetUvs(std::move(uv));
        m->SetTriangles(std::move(tri));
        return m;
    }
};

std::shared_ptr<Mesh> MakeCube() {
    Builder b;
    const float h = 0.5f;
    b.Face({-h, -h, -h}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1});  // front, toward a camera at -z
    b.Face({h, -h, h}, {-1, 0, 0}, {0, 1, 0}, {0, 0, 1});
    b.Face({-h, -h, h}, {0, 0, -1}, {0, 1, 0}, {-1, 0, 0});
    b.Face({h, -h, -h}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0});
    b.Face({-h, h, -h}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0});
    b.Face({-h, -h, h}, {1, 0, 0}, {0, 0, -1}, {0, -1, 0});
    return b.Make("Cube");
}

// A sphere of radius r whose upper half is raised by `stretch` and lower half lowered by it
// (a capsule when stretch > 0).
std::shared_ptr<Mesh> MakeRoundBody(const char* name, float r, float stretch) {
    Builder b;
    const int rings = 16, segments = 24;
    std::vector<std::uint32_t> grid;
    // Two rows at the equator when stretched, so the straight part gets its own band.
    std::vector<std::pair<float, float>> rows;  // (theta, y offset)
    // A sphere gets 17 rows. A capsule gets 18, because row 8 is entered twice with the same
    // normals, once raised and once lowered, and the quads between the two form the straight wall.
    for (int i = 0; i <= rings; ++i) {
        const float theta = glm::pi<float>() * static_cast<float>(i) / rings;
        if (stretch > 0.0f && i == rings / 2) {
            rows.push_back({theta, stretch});
            rows.push_back({theta, -stretch});
        } else {
            rows.push_back({theta, i < rings / 2 ? stretch : -stretch});
        }
    }
    const float totalHeight = 2.0f * (r + stretch);
    for (const auto& [theta, offset] : rows) {
        // The last column repeats the first one's position with u = 1 instead of 0. Sharing one
        // vertex there would squeeze the whole texture backwards into the last segment.
        for (int j = 0; j <= segments; ++j) {
            const float phi = glm::two_pi<float>() * static_cast<float>(j) / segments;
            const glm::vec3 n{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
            const glm::vec3 pos = n * r + glm::vec3(0, offset, 0);
            // The v coordinate follows height, not angle. For the capsule (r 0.5, stretch 0.5) the
            // total height is 2, so the top at y = 1 gets v = 1 and the upper equator row at y =
            // 0.5 gets 0.75.
            grid.push_back(b.Vertex(pos, n, {static_cast<float>(j) / segments, pos.y / totalHeight + 0.5f}));
        }
    }
    const int cols = segments + 1;
    for (std::size_t i = 0; i + 1 < rows.size(); ++i)
        for (int j = 0; j < segments; ++j) {
            const auto row = static_cast<std::uint32_t>(i * cols);
            const auto next = static_cast<std::uint32_t>((i + 1) * cols);
            // In the first and last bands one edge of the quad shrinks to a point at the pole.
            // Triangle drops that half and keeps the other.
            b.Quad(grid[row + j], grid[row + j + 1], grid[next + j + 1], grid[next + j]);
        }
    return b.Make(name);
}

std::shared_ptr<Mesh> MakeCylinder() {
    Builder b;
    const int segments = 24;
    const float r = 0.5f, h = 1.0f;
    for (int j = 0; j < segments; ++j) {
        const float a0 = glm::two_pi<float>() * static_cast<float>(j) / segments;
        const float a1 = glm::two_pi<float>() * static_cast<float>(j + 1) / segments;
        const glm::vec3 n0{std::cos(a0), 0, std::sin(a0)}, n1{std::cos(a1), 0, std::sin(a1)};
        const float u0 = static_cast<float>(j) / segments, u1 = static_cast<float>(j + 1) / segments;
        // The arguments may be evaluated in any order, which changes only how the vertices are
        // numbered, since each call returns its own index. The side normals are radial, so
        // neighbouring segments shade as one round surface.
        b.Quad(b.Vertex(n0 * r + glm::vec3(0, -h, 0), n0, {u0, 0}), b.Vertex(n1 * r + glm::vec3(0, -h, 0), n1, {u1, 0}),
               b.Vertex(n1 * r + glm::vec3(0, h, 0), n1, {u1, 1}), b.Vertex(n0 * r + glm::vec3(0, h, 0), n0, {u0, 1}));
        // The caps need vertices of their own, as their normals point along y. Their UVs map the
        // unit circle from -1..1 to 0..1, with the centre at 0.5.
        for (float y : {h, -h}) {
            const glm::vec3 up{0, y > 0 ? 1.0f : -1.0f, 0};
            b.Triangle(b.Vertex({0, y, 0}, up, {0.5f, 0.5f}),
                       b.Vertex(n0 * r + glm::vec3(0, y, 0), up, glm::vec2(n0.x, n0.z) * 0.5f + 0.5f),
                       b.Vertex(n1 * r + glm::vec3(0, y, 0), up, glm::vec2(n1.x, n1.z) * 0.5f + 0.5f));
        }
    }
    return b.Make("Cylinder");
}

std::shared_ptr<Mesh> MakePlane() {
    Builder b;
    const int cells = 10;
    for (int i = 0; i < cells; ++i)
        for (int j = 0; j < cells; ++j) {
            const glm::vec3 corner{-5.0f + static_cast<float>(i), 0, -5.0f + static_cast<float>(j)};
            const glm::vec3 up{0, 1, 0};
            // Both coordinates run against the axes: the corner at (-5, -5) gets (1, 1) and the
            // one at (5, 5) gets (0, 0).
            auto uvAt = [](glm::vec3 p) { return glm::vec2(0.5f - p.x / 10.0f, 0.5f - p.z / 10.0f); };
            const glm::vec3 c1 = corner + glm::vec3(1, 0, 0), c2 = corner + glm::vec3(1, 0, 1), c3 = corner + glm::vec3(0, 0, 1);
            b.Quad(b.Vertex(corner, up, uvAt(corner)), b.Vertex(c1, up, uvAt(c1)), b.Vertex(c2, up, uvAt(c2)),
                   b.Vertex(c3, up, uvAt(c3)));
        }
    return b.Make("Plane");
}

std::shared_ptr<Mesh> MakeQuad() {
    Builder b;
    b.Face({-0.5f, -0.5f, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1});
    return b.Make("Quad");
}

}  // namespace

// A mesh has at least one submesh from here on: Clear and Combine keep one, and SetTriangles only
// adds to the list.
Mesh::Mesh() : id(nextId++) { submeshes.emplace_back(); }

// The constructor is private, which std::make_shared could not call.
std::shared_ptr<Mesh> Mesh::Create() { return std::shared_ptr<Mesh>(new Mesh()); }

// The enum value is the array index, so a new shape needs a larger array as well as a case; a
// value outside the array gives null. Callers share one mesh per shape, so an edit to it shows
// everywhere that shape is used.
std::shared_ptr<Mesh> Mesh::Primitive(PrimitiveType type) {
    static std::array<std::shared_ptr<Mesh>, 6> made;
    const auto index = static_cast<std::size_t>(type);
    if (index >= made.size()) return nullptr;
    if (!made[index]) {
        switch (type) {
            case PrimitiveType::Sphere: made[index] = MakeRoundBody("Sphere", 0.5f, 0.0f); break;
            case PrimitiveType::Capsule: made[index] = MakeRoundBody("Capsule", 0.5f, 0.5f); break;
            case PrimitiveType::Cylinder: made[index] = MakeCylinder(); break;
            case PrimitiveType::Cube: made[index] = MakeCube(); break;
            case PrimitiveType::Plane: made[index] = MakePlane(); break;
            case PrimitiveType::Quad: made[index] = MakeQuad(); break;
        }
    }
    return made[index];
}

// A mesh that others wait on cannot get here, because they own it through pendingSources. Only its
// own entries in its sources' waiting lists are left to remove, or they would dangle.
Mesh::~Mesh() { Forget(); }

// An index out of range gives a shared empty list. SubMeshCount resolves first, so the range check
// already sees the baked submeshes.
const std::vector<std::uint32_t>& Mesh::Triangles(int submesh) const {
    static const std::vector<std::uint32_t> none;
    if (submesh < 0 || submesh >= SubMeshCount()) return none;
    return submeshes[static_cast<std::size_t>(submesh)];
}

const Bounds& Mesh::GetBounds() const {
    // Baking does not raise revision, since CombineMeshes has already done so. It has to happen
    // before the vertices are read, or the box of the old geometry would be stored as current.
    Resolve();
    if (boundsRevision == revision) return bounds;
    boundsRevision = revision;
    if (vertices.empty()) {
        bounds = {};
        return bounds;
    }
    glm::vec3 lo = vertices.front(), hi = vertices.front();
    for (const glm::vec3& v : vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    bounds = Bounds::FromMinMax(lo, hi);
    return bounds;
}

void Mesh::SetVertices(std::vector<glm::vec3> value) {
    // Only one list is replaced, so a pending combine of this mesh is baked first. Left pending,
    // it would overwrite the new list at the next read.
    BeforeChange(false);
    vertices = std::move(value);
    ++revision;
}
void Mesh::SetNormals(std::vector<glm::vec3> value) {
    BeforeChange(false);
    normals = std::move(value);
    ++revision;
}
void Mesh::SetUvs(std::vector<glm::vec2> value) {
    BeforeChange(false);
    uvs = std::move(value);
    ++revision;
}

void Mesh::SetTriangles(std::vector<std::uint32_t> indices, int submesh) {
    if (submesh < 0) return;
    BeforeChange(false);
    // A gap is filled with empty submeshes: setting submesh 2 on a mesh that has one leaves
    // submesh 1 without indices.
    if (submesh >= SubMeshCount()) submeshes.resize(static_cast<std::size_t>(submesh) + 1);
    submeshes[static_cast<std::size_t>(submesh)] = std::move(indices);
    ++revision;
}

void Mesh::Clear() {
    BeforeChange(true);
    vertices.clear();
    normals.clear();
    uvs.clear();
    submeshes.assign(1, {});
    ++revision;
}

// Drops a pending combine without baking it. std::erase removes every entry of this mesh, so a
// source used by several parts is cleared at its first turn.
void Mesh::Forget() {
    for (const auto& source : pendingSources) std::erase(const_cast<Mesh&>(*source).waiting, this);
    pendingSources.clear();
    pendingParts.clear();
}

// Dependants go first, even when this mesh's own combine is about to be dropped, since their bake
// resolves this mesh and reads the result. Each bake takes the dependant off the list, which ends
// the loop. It also keeps pending combines free of cycles: a mesh about to receive sources has
// nothing left waiting on it.
void Mesh::BeforeChange(bool replaced) {
    while (!waiting.empty()) waiting.back()->BakePending();
    if (pendingSources.empty()) return;
    if (replaced) Forget();
    else BakePending();
}

void Mesh::BakePending() {
    // Sources may have combines of their own pending, so a chain of them is baked from its far
    // end.
    for (const auto& source : pendingSources) source->Resolve();
    for (const auto& source : pendingSources) std::erase(const_cast<Mesh&>(*source).waiting, this);
    // Moved out before the bake, so that this mesh reads as baked; they live until it is done.
    std::vector<std::shared_ptr<const Mesh>> sources;
    sources.swap(pendingSources);
    Combine(pendingParts);
    pendingParts.clear();
}

void Mesh::CombineMeshes(const std::vector<CombineInstance>& parts) {
    BeforeChange(true);
    bool deferred = true;
    // A deferred source must be owned by a shared_ptr so that it can be kept alive. A mesh that is
    // its own source would keep itself alive for ever.
    for (const CombineInstance& part : parts)
        if (part.mesh == this || (part.mesh && part.mesh->weak_from_this().expired())) deferred = false;
    if (deferred) {
        // Null parts get no link, and Combine skips them later. When no part has a mesh, nothing
        // is deferred and the direct path below empties this mesh.
        for (const CombineInstance& part : parts) {
            if (!part.mesh) continue;
            pendingSources.push_back(part.mesh->shared_from_this());
            const_cast<Mesh*>(part.mesh)->waiting.push_back(this);
        }
        if (!pendingSources.empty()) {
            pendingParts.assign(parts.begin(), parts.end());
            // Raised now although nothing is baked yet, so that whoever compares revisions notices
            // the change and reads the geometry, which triggers the bake.
            ++revision;
            return;
        }
    }
    Combine(parts);
    ++revision;
}

// Combine reads the parts' fields directly, past the accessors that would resolve them, so their
// pending combines have to be baked here.
std::size_t Mesh::ResolveParts(const std::vector<CombineInstance>& parts) const {
    std::size_t total = 0;
    for (const CombineInstance& part : parts) {
        if (!part.mesh || part.mesh == this) continue;
        part.mesh->Resolve();
        total += part.mesh->vertices.size();
    }
    return total;
}

void Mesh::Combine(const std::vector<CombineInstance>& parts) {
    // clear keeps the capacity, and the index lists below are reused in the same way.
    vertices.clear();
    normals.clear();
    uvs.clear();
    const std::size_t total = ResolveParts(parts);
    vertices.reserve(total);
    normals.reserve(total);
    uvs.reserve(total);
    std::size_t used = 0;
    for (const CombineInstance& part : parts) {
        if (!part.mesh) continue;
        const Mesh& source = *part.mesh;
        // Indices are shifted by the vertices already written: after a 24-vertex cube, index 3 of
        // the next part becomes 27.
        const auto base = static_cast<std::uint32_t>(vertices.size());
        // The inverse transpose keeps normals perpendicular under uneven scale. With x scaled by
        // 2, a normal along (1, 1, 0) becomes (0.5, 1, 0) before it is normalised, not (2, 1, 0).
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(part.transform)));
        const std::size_t count = source.vertices.size();
        for (std::size_t i = 0; i < count; ++i) {
            vertices.push_back(glm::vec3(part.transform * glm::vec4(source.vertices[i], 1.0f)));
            const glm::vec3 n = i < source.normals.size() ? normalMatrix * source.normals[i] : glm::vec3(0.0f);
            const float length = glm::length(n);
            // A missing or zero normal stays zero instead of being divided by its length.
            normals.push_back(length > 1e-8f ? n / length : n);
            uvs.push_back(i < source.uvs.size() ? source.uvs[i] : glm::vec2(0.0f));
        }
        if (submeshes.size() <= used) submeshes.emplace_back();
        std::vector<std::uint32_t>& indices = submeshes[used++];
        indices.clear();
        indices.reserve(source.Triangles(0).size());
        for (std::uint32_t index : source.Triangles(0))
            if (index < count) indices.push_back(base + index);
    }
    // Submeshes left from a larger earlier combine are cut off. With no parts the one that stays
    // may still hold old indices, so it is cleared.
    submeshes.resize(std::max<std::size_t>(used, 1));
    if (used == 0) submeshes[0].clear();
}

}  // namespace engine
