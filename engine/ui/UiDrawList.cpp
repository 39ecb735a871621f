/*
 * Gathers the meshes of many graphics into shared arrays, with commands that mark runs of indices
 * to draw alike.
 */
#include "engine/ui/UiDrawList.h"

namespace engine {

void UiDrawList::Clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
}

void UiDrawList::Add(const UiMesh& mesh, const glm::mat4& toWorld, glm::vec4 tint, const UiTextureRef& texture,
                     const std::optional<Rect>& clip, bool worldSpace) {
    if (mesh.indices.empty()) return;
    // Mesh indices count from zero, so they are shifted by the vertices already held: after 40,
    // index 2 becomes 42.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    for (const UiVertex& v : mesh.vertices)
        vertices.push_back({glm::vec3(toWorld * glm::vec4(v.position, 1.0f)), v.uv, v.color * tint});
    const auto first = static_cast<std::uint32_t>(indices.size());
    for (std::uint32_t i : mesh.indices) indices.push_back(base + i);
    if (!commands.empty()) {
        UiDrawCommand& last = commands.back();
        // Only the last command may grow; joining an earlier one would change the drawing order.
        // Its indices must also end where the new ones start.
        if (last.texture == texture && last.clip == clip && last.worldSpace == worldSpace &&
            last.firstIndex + last.indexCount == first) {
            last.indexCount += static_cast<std::uint32_t>(mesh.indices.size());
            return;
        }
    }
    commands.push_back({texture, first, static_cast<std::uint32_t>(mesh.indices.size()), clip, worldSpace});
}

}  // namespace engine
