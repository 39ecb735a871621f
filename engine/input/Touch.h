#pragma once
#include <glm/glm.hpp>

namespace engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

// One finger on the screen this frame. Positions are reference pixels, origin bottom left.
struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    // Movement since the last frame (zero on Began).
    glm::vec2 deltaPosition{0.0f};
    float deltaTime = 0.0f;
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
