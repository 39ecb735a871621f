/*
 * Builds a quad from two triangles that share the min-to-max diagonal and hands them to the
 * device's own DrawTriangles2D, so a backend needs no quad code.
 */
#include "engine/render/RenderDevice.h"

#include <array>

namespace engine {

void RenderDevice::DrawQuad2D(glm::vec2 min, glm::vec2 max, const glm::vec4& color, const Texture* texture, const glm::vec4& uv) {
    const std::array<Vertex2D, 6> v{{
        {{min.x, min.y}, {uv.x, uv.y}, color},
        {{max.x, min.y}, {uv.z, uv.y}, color},
        {{max.x, max.y}, {uv.z, uv.w}, color},
        {{min.x, min.y}, {uv.x, uv.y}, color},
        {{max.x, max.y}, {uv.z, uv.w}, color},
        {{min.x, max.y}, {uv.x, uv.w}, color},
    }};
    DrawTriangles2D(v, texture);
}

}  // namespace engine
