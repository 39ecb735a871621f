#pragma once
#include <functional>

#include "engine/tween/TweenNode.h"

namespace engine::detail {

// Drives one value from wherever it stands when the tween starts to `end`. T is anything with
// + and - and scaling by a float: float, glm::vec2, glm::vec3, glm::vec4.
template <class T>
class ValueTweenNode : public TweenNode {
public:
    ValueTweenNode(std::function<T()> get, std::function<void(T)> set, T endValue, float seconds)
        : getter(std::move(get)), setter(std::move(set)), end(endValue), duration(seconds > 0.0f ? seconds : 0.0f) {}

    double CycleDuration() const override { return duration; }

protected:
    bool Move(double s0, double s1, bool) override {
        if (s0 == s1) return !Dead();
        if (hasTarget && !target) {
            TargetLost();
            return false;
        }
        if (s1 < 0.0) {
            if (begun) setter(start);
        } else {
            if (!begun) {
                start = getter();
                begun = true;
            }
            const float t = duration > 0.0f ? static_cast<float>(s1 / duration) : 1.0f;
            setter(start + (end - start) * EaseValue(ease, t));
        }
        return !Dead();
    }

private:
    std::function<T()> getter;
    std::function<void(T)> setter;
    T end;
    T start{};
    float duration;
    bool begun = false;  // start captured
};

}  // namespace engine::detail
