/*
 * Maps linear progress to eased progress with one closed formula per curve, after clamping the
 * input to 0 to 1.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

float EaseValue(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    constexpr float kBack = 1.70158f;  // the customary overshoot, about 10%
    const float u = 1.0f - t;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1.0f - u * u;
        // The halves meet at t = 0.5, where both give 0.5.
        case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * u * u;
        case Ease::InOutSine: return 0.5f * (1.0f - std::cos(std::numbers::pi_v<float> * t));
        // The mirror image of InBack, 1 - InBack(u): it rises above 1 before settling, where
        // InBack first dips below 0.
        case Ease::OutBack: return 1.0f + (kBack + 1.0f) * -u * u * u + kBack * u * u;
        case Ease::InBack: return (kBack + 1.0f) * t * t * t - kBack * t * t;
        case Ease::OutQuart: return 1.0f - u * u * u * u;
        case Ease::OutCubic: return 1.0f - u * u * u;
    }
    return t;
}

}  // namespace engine
