#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/matrix_access.hpp>

#include "engine/core/Bounds.h"
#include "engine/render/Mesh.h"

namespace engine {

glm::vec3 CameraView::TowardEye(const glm::vec3& world) const {
    if (orthographic) return -forward;
    const glm::vec3 d = position - world;
    const float len = glm::length(d);
    return len > 1e-6f ? d / len : -forward;
}

bool CameraView::MayShow(const Bounds& box, const glm::mat4& model) const {
    const glm::mat4 m = viewProjection * model;
    const glm::vec4 x = glm::row(m, 0), y = glm::row(m, 1), z = glm::row(m, 2), w = glm::row(m, 3);
    // Inside the clip volume, -w <= x, y, z <= w: a box wholly on the wrong side of one of those
    // six planes is wholly outside.
    for (const glm::vec4& plane : {w + x, w - x, w + y, w - y, w + z, w - z}) {
        const glm::vec3 a(plane);
        const float centre = glm::dot(a, box.center) + plane.w;
        const float reach = glm::dot(glm::abs(a), box.extents);
        // The driver rounds its own vertex maths differently: a box grazing a plane stays drawn.
        const float margin = 1e-3f * (glm::dot(glm::abs(a), glm::abs(box.center)) + std::abs(plane.w) + reach);
        if (centre + reach < -margin) return false;
    }
    return true;
}

void DrawList::Clear() {
    items.clear();
    vertices.clear();
}

void DrawList::AddMesh(const Mesh& mesh, int submesh, const glm::mat4& model, const MeshDrawParams& params, int queue, float depth) {
    Item item;
    item.mesh = &mesh;
    item.submesh = submesh;
    item.model = model;
    item.params = params;
    item.queue = queue;
    item.depth = depth;
    item.sequence = items.size();
    items.push_back(item);
}

Vertex* DrawList::AddTriangles(std::size_t count, const Texture* texture, BlendMode blend, int queue, int sortingOrder, float depth) {
    Item item;
    item.params.texture = texture;
    item.params.blend = blend;
    item.params.lit = false;
    item.params.depthWrite = false;
    item.firstVertex = vertices.size();
    item.vertexCount = count;
    item.queue = queue;
    item.sortingOrder = sortingOrder;
    item.depth = depth;
    item.sequence = items.size();
    items.push_back(item);
    vertices.resize(vertices.size() + count);
    return vertices.data() + item.firstVertex;
}

void DrawList::Sort() {
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        const bool ta = a.queue > 2500, tb = b.queue > 2500;
        if (ta != tb) return tb;
        if (a.queue != b.queue) return a.queue < b.queue;
        if (!ta) return a.sequence < b.sequence;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.sequence < b.sequence;
    });
}

namespace {

// How far apart (normalised device depth) two draws must be to count as one behind the other:
// far above the depth buffer's steps and the driver's own rounding of depth across a triangle.
constexpr float kDepthGap = 1e-3f;

bool WritesOpaqueDepth(const DrawList::Item& item) {
    return item.mesh && item.params.blend == BlendMode::Opaque && item.params.depthWrite;
}

// The range of normalised device depth a mesh's fragments can have, from the corners of its
// bounds (depth over a box is extreme at a corner, also in perspective); false when part of the
// box lies at or behind the eye.
bool DepthRange(const DrawList::Item& item, const glm::mat4& viewProjection, float& nearest, float& farthest) {
    const Bounds& box = item.mesh->GetBounds();
    const glm::mat4 m = viewProjection * item.model;
    nearest = std::numeric_limits<float>::infinity();
    farthest = -nearest;
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f, (corner & 4) ? 1.0f : -1.0f);
        const glm::vec4 clip = m * glm::vec4(box.center + sign * box.extents, 1.0f);
        if (!(clip.w > 0.0f)) return false;
        const float z = clip.z / clip.w;
        nearest = std::min(nearest, z);
        farthest = std::max(farthest, z);
    }
    return std::isfinite(nearest) && std::isfinite(farthest);
}

}  // namespace

void DrawList::DeferHiddenBackdrops(const glm::mat4& viewProjection) {
    const auto opaqueEnd = std::find_if(items.begin(), items.end(), [](const Item& i) { return i.queue > 2500; });
    struct Span {
        float nearest, farthest;
        bool known;
    };
    std::vector<Span> spans;
    // Each run of depth-writing opaque meshes on its own: nothing moves past another kind of draw.
    for (auto runBegin = items.begin(); runBegin != opaqueEnd;) {
        if (!WritesOpaqueDepth(*runBegin)) {
            ++runBegin;
            continue;
        }
        const auto runEnd = std::find_if_not(runBegin, opaqueEnd, WritesOpaqueDepth);
        const auto count = static_cast<std::size_t>(runEnd - runBegin);
        spans.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            Span& s = spans[i];
            s.known = DepthRange(runBegin[static_cast<std::ptrdiff_t>(i)], viewProjection, s.nearest, s.farthest);
        }
        // From the back of the run: a draw is deferred when it lies behind every draw after it that
        // stays put; deferred draws keep their order among themselves.
        std::vector<bool> deferred(count, false);
        float frontOfRest = -std::numeric_limits<float>::infinity();
        bool restKnown = true;
        bool any = false;
        for (std::size_t i = count; i-- > 0;) {
            const Span& s = spans[i];
            if (i + 1 < count && s.known && restKnown && s.nearest > frontOfRest + kDepthGap) {
                deferred[i] = any = true;
                continue;
            }
            restKnown = restKnown && s.known;
            frontOfRest = std::max(frontOfRest, s.farthest);
        }
        if (any) {
            std::vector<Item> moved;
            std::size_t kept = 0;
            for (std::size_t i = 0; i < count; ++i) {
                Item& item = runBegin[static_cast<std::ptrdiff_t>(i)];
                if (deferred[i]) moved.push_back(item);
                else runBegin[static_cast<std::ptrdiff_t>(kept++)] = item;
            }
            std::copy(moved.begin(), moved.end(), runBegin + static_cast<std::ptrdiff_t>(kept));
        }
        runBegin = runEnd;
    }
}

}  // namespace engine
