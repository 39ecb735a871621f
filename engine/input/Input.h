#pragma once
#include <glm/glm.hpp>

#include "engine/input/Touch.h"

namespace engine {

// Touches and the mouse as game code reads them, from the frame's InputSystem. A mouse and a
// finger drive the same single pointer: its touch is touch 0, and mouse button 0 follows it.
// Without an input system there are no touches.
class Input {
public:
    static int TouchCount();
    // Touch 0 while TouchCount() is 1; a default touch (and an error) for any other index.
    static Touch GetTouch(int index);
    static bool TouchSupported() { return true; }

    // Button 0 only: the pointer.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    // Reference pixels; z is 0.
    static glm::vec3 MousePosition();
};

}  // namespace engine
