#pragma once

namespace engine {

// The easing curves of the usual tween libraries. Tweens default to OutQuad.
enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InOutSine, OutBack, InBack, OutQuart, OutCubic };

// The eased progress for a linear progress t in [0, 1]: 0 at 0 and 1 at 1; the Back curves
// overshoot in between.
float EaseValue(Ease ease, float t);

}  // namespace engine
