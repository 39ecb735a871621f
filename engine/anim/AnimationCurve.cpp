#include "engine/anim/AnimationCurve.h"

#include <algorithm>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Key> k, Interpolation i) : keys(std::move(k)), interpolation(i) {}

glm::vec4 AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return glm::vec4(0.0f);
    if (!(time > keys.front().time)) return keys.front().value;  // NaN holds the first key too
    if (time >= keys.back().time) return keys.back().value;
    // The first key after `time`; clips have a handful of keys, so a search is plenty.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    if (interpolation == Interpolation::Stepped) return a.value;
    const float span = b.time - a.time;
    return span > 0.0f ? glm::mix(a.value, b.value, (time - a.time) / span) : b.value;
}

}  // namespace engine
