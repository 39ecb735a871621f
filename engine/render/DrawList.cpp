#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_access.hpp>

#include "engine/core/Bounds.h"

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

}  // namespace engine
