#pragma once
#include <glm/vec4.hpp>

namespace engine {

// An RGBA colour, 0..1 per channel. Its own type (not a bare vec4) so that templates can write
// it as "#RRGGBB" or "#RRGGBBAA" as well as [r, g, b, a].
struct Color : glm::vec4 {
    constexpr Color() : glm::vec4(0.0f, 0.0f, 0.0f, 0.0f) {}
    constexpr Color(float red, float green, float blue, float alpha = 1.0f) : glm::vec4(red, green, blue, alpha) {}
    constexpr Color(const glm::vec4& v) : glm::vec4(v) {}
};

}  // namespace engine
