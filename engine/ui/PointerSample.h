#pragma once
#include <glm/glm.hpp>

namespace engine {

enum class PointerPhase { None, Began, Moved, Stationary, Ended, Canceled };

// The first touch of a frame as the UI reads it: its phase and its position in reference
// pixels, origin at the bottom left. `None` when no finger is down.
struct PointerSample {
    PointerPhase phase = PointerPhase::None;
    glm::vec2 position{0.0f};

    // The frame's first touch (engine/input), or None.
    static PointerSample FromFirstTouch();
    // The same, including a touch an overlay took from the game (what that overlay reads).
    static PointerSample FromRawFirstTouch();
};

}  // namespace engine
