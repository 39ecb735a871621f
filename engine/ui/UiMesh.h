/*
 * Collects the vertices of a graphic and the indices that join them, three to a triangle.
 */
#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct UiVertex {
    glm::vec3 position{0.0f};
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f};
};

// Triangles of one UI graphic in its rectangle's local space.
class UiMesh {
public:
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    // Returns the new vertex's index, which AddTriangle expects and which holds until Clear.
    std::uint32_t AddVertex(glm::vec2 position, glm::vec2 uv, glm::vec4 color) {
        vertices.push_back({glm::vec3(position, 0.0f), uv, color});
        return static_cast<std::uint32_t>(vertices.size() - 1);
    }
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) { indices.insert(indices.end(), {a, b, c}); }
    // An axis-aligned quad with its texture coordinates.
    void AddQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color) {
        // The corners run bottom left, top left, top right, bottom right when y points up. Both
        // triangles share the diagonal from a to c and wind the same way.
        const auto a = AddVertex(min, uvMin, color);
        const auto b = AddVertex({min.x, max.y}, {uvMin.x, uvMax.y}, color);
        const auto c = AddVertex(max, uvMax, color);
        const auto d = AddVertex({max.x, min.y}, {uvMax.x, uvMin.y}, color);
        AddTriangle(a, b, c);
        AddTriangle(c, d, a);
    }
};

}  // namespace engine
