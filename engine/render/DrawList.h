#pragma once
#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/RenderDevice.h"

namespace engine {

class Mesh;
class Texture;
struct Bounds;

// What a renderer needs to know of the camera it is drawn for.
struct CameraView {
    glm::mat4 view{1.0f};
    glm::mat4 viewProjection{1.0f};
    glm::vec3 position{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    bool orthographic = false;

    // Distance along the view direction, used to sort transparent draws back to front.
    float DepthOf(const glm::vec3& world) const { return glm::dot(world - position, forward); }
    // Unit vector from a world point toward the eye (the view direction reversed when orthographic).
    glm::vec3 TowardEye(const glm::vec3& world) const;
    // False when the box, placed in the world by `model`, lies wholly outside the view: drawing
    // it could not touch a pixel.
    bool MayShow(const Bounds& box, const glm::mat4& model) const;
};

// One frame's draws of one camera, filled by renderers and sorted by the render system:
// opaque first by queue, then transparent by queue, sorting order and distance (far first).
class DrawList {
public:
    struct Item {
        const Mesh* mesh = nullptr;  // null: vertices [firstVertex, firstVertex + vertexCount)
        int submesh = 0;
        glm::mat4 model{1.0f};
        MeshDrawParams params;
        std::size_t firstVertex = 0;
        std::size_t vertexCount = 0;
        int queue = 2000;
        int sortingOrder = 0;
        float depth = 0.0f;
        std::size_t sequence = 0;
    };

    void Clear();
    void AddMesh(const Mesh& mesh, int submesh, const glm::mat4& model, const MeshDrawParams& params, int queue, float depth);
    // Room for `count` vertices of alpha-blended, unlit triangles; write them through the pointer
    // before the next Add call.
    Vertex* AddTriangles(std::size_t count, const Texture* texture, BlendMode blend, int queue, int sortingOrder, float depth);
    void Sort();
    // After Sort: opaque meshes lying wholly behind every opaque mesh that follows them are drawn
    // after those instead, so that the depth test spares the rasteriser shading what they cover (a
    // backdrop drawn first under the whole level). Only meshes that write depth are passed, and
    // only those strictly in front, so every pixel keeps the fragment it had.
    void DeferHiddenBackdrops(const glm::mat4& viewProjection);

    const std::vector<Item>& Items() const { return items; }
    const std::vector<Vertex>& Vertices() const { return vertices; }

private:
    std::vector<Item> items;
    std::vector<Vertex> vertices;
};

}  // namespace engine
