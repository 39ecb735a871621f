/*
 * Turns the stored points into a strip of alpha-blended triangles turned to the view, built afresh
 * on each Collect. Collect brings the points into world space, finds a sideways unit vector at
 * each, then writes two triangles per segment into the space the draw list returns.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"

namespace engine {

// A negative count becomes 0 before the cast, which would otherwise wrap it to a huge size.
void LineRenderer::SetPositionCount(int count) { positions.resize(static_cast<std::size_t>(std::max(0, count)), glm::vec3(0.0f)); }

glm::vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= PositionCount()) return glm::vec3(0.0f);
    return positions[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPosition(int index, const glm::vec3& position) {
    if (index < 0 || index >= PositionCount()) {
        Log::Error("[LineRenderer] position index " + std::to_string(index) + " out of range (" + std::to_string(PositionCount()) + ")");
        return;
    }
    positions[static_cast<std::size_t>(index)] = position;
}

void LineRenderer::Collect(DrawList& list, const CameraView& view) {
    const std::size_t n = positions.size();
    // Below two points there is no segment, and n - 1 would be zero as a divisor or wrap.
    if (n < 2) return;
    const glm::mat4& m = GetTransform().LocalToWorldMatrix();
    std::vector<glm::vec3> world(n);
    for (std::size_t i = 0; i < n; ++i) world[i] = useWorldSpace ? positions[i] : glm::vec3(m * glm::vec4(positions[i], 1.0f));

    const auto material = SharedMaterial();
    const glm::vec4 tint = material ? material->Color() : glm::vec4(1.0f);
    const Texture* texture = material ? material->MainTexture().get() : nullptr;
    // Each point gets a side offset across the line, perpendicular to the eye direction.
    std::vector<glm::vec3> side(n);
    for (std::size_t i = 0; i < n; ++i) {
        // Inner points take the direction between both neighbours, end points that of their one
        // segment: with three points, 1-0, 2-0, 2-1.
        glm::vec3 along = world[std::min(i + 1, n - 1)] - world[i == 0 ? 0 : i - 1];
        if (glm::dot(along, along) < 1e-12f) along = glm::vec3(1, 0, 0);
        glm::vec3 s = glm::cross(along, view.TowardEye(world[i]));
        const float len = glm::length(s);
        // A line running straight at the eye has a near-zero cross product, so a fixed side avoids
        // dividing by it.
        side[i] = len > 1e-8f ? s / len : glm::vec3(0, 1, 0);
    }
    glm::vec3 centre(0.0f);
    for (const auto& p : world) centre += p;
    centre /= static_cast<float>(n);
    Vertex* v = list.AddTriangles((n - 1) * 6, texture, BlendMode::Alpha, 3000, sortingOrder, view.DepthOf(centre));
    auto edge = [&](std::size_t i, float sign) {
        const float t = static_cast<float>(i) / static_cast<float>(n - 1);
        // Half the width goes each way: widths 0.2 and 0.4 at t 0.5 offset by 0.15. t follows the
        // point index, not the length.
        const float w = (startWidth + (endWidth - startWidth) * t) * widthMultiplier * 0.5f;
        return Vertex{world[i] + side[i] * (w * sign), {t, sign > 0 ? 1.0f : 0.0f}, (startColor + (endColor - startColor) * t) * tint};
    };
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const Vertex a = edge(i, -1), b = edge(i, 1), c = edge(i + 1, 1), d = edge(i + 1, -1);
        *v++ = a;
        *v++ = b;
        *v++ = c;
        *v++ = a;
        *v++ = c;
        *v++ = d;
    }
}

}  // namespace engine
