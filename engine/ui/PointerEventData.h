#pragma once
#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

// The pointer as the UI handlers see it. Positions are screen points (reference pixels, origin
// at the bottom left).
struct PointerEventData {
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};        // since the previous event
    glm::vec2 pressPosition{0.0f};
    Ref<GameObject> pointerCurrentRaycast;  // the topmost UI object under the pointer
    Ref<GameObject> pointerPressRaycast;    // the one under it when it went down
    Ref<GameObject> pointerPress;           // the object that took the press (and may take the click)
    Ref<GameObject> pointerDrag;            // the object that takes the drag
    bool dragging = false;
    bool eligibleForClick = false;

    bool IsPointerMoving() const { return delta != glm::vec2(0.0f); }
};

}  // namespace engine
