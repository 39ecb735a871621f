#include "engine/render/DrawList.h"

#include <algorithm>

namespace engine {

glm::vec3 CameraView::TowardEye(const glm::vec3& world) const {
    if (orthographic) return -forward;
    const glm::vec3 d = position - world;
    const float len = glm::length(d);
    return len > 1e-6f ? d / len : -forward;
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
