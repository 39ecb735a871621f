#pragma once
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// Keyed values over a clip's seconds: up to four numbers a key (a position, Euler angles in
// degrees, a scale or a colour). Between keys the value runs straight from one to the next, or,
// stepped, holds until the next key; before the first and after the last key it holds.
class AnimationCurve {
public:
    enum class Interpolation { Linear, Stepped };
    struct Key {
        float time = 0.0f;  // seconds
        glm::vec4 value{0.0f};
    };

    AnimationCurve() = default;
    // Keys in rising time order (the reader checks it).
    AnimationCurve(std::vector<Key> keys, Interpolation interpolation);

    glm::vec4 Evaluate(float time) const;
    const std::vector<Key>& Keys() const { return keys; }
    Interpolation GetInterpolation() const { return interpolation; }

private:
    std::vector<Key> keys;
    Interpolation interpolation = Interpolation::Linear;
};

}  // namespace engine
