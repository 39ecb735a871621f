#pragma once
#include <algorithm>

#include <glm/glm.hpp>

namespace engine {

// An axis-aligned rectangle: its lower-left corner and its size (y up).
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    static Rect MinMax(glm::vec2 min, glm::vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    glm::vec2 Min() const { return {x, y}; }
    glm::vec2 Max() const { return {x + width, y + height}; }
    glm::vec2 Size() const { return {width, height}; }
    glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges included, so that a point on the border of a button still presses it.
    bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    Rect Intersect(const Rect& o) const {
        const glm::vec2 lo = glm::max(Min(), o.Min());
        const glm::vec2 hi = glm::max(lo, glm::min(Max(), o.Max()));
        return MinMax(lo, hi);
    }
    bool operator==(const Rect&) const = default;
};

}  // namespace engine
