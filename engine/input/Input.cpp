/*
 * Answers touch and mouse queries from the current input system, looked up on each call, with
 * zero, false or a default touch when there is none.
 */
#include "engine/input/Input.h"

#include <string>

#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"

namespace engine {

int Input::TouchCount() {
    const InputSystem* s = InputSystem::Current();
    return s ? s->TouchCount() : 0;
}

// Only index 0 can pass, as the count is 0 or 1. The message asks the static TouchCount() because
// s may be null.
Touch Input::GetTouch(int index) {
    const InputSystem* s = InputSystem::Current();
    if (!s || index < 0 || index >= s->TouchCount()) {
        Log::Error("[Input] GetTouch(" + std::to_string(index) + ") with " + std::to_string(TouchCount()) + " touches");
        return Touch{};
    }
    return s->CurrentTouch();
}

bool Input::GetMouseButtonDown(int button) {
    const InputSystem* s = InputSystem::Current();
    return button == 0 && s && s->PointerWentDown();
}

bool Input::GetMouseButton(int button) {
    const InputSystem* s = InputSystem::Current();
    return button == 0 && s && s->PointerPressed();
}

bool Input::GetMouseButtonUp(int button) {
    const InputSystem* s = InputSystem::Current();
    return button == 0 && s && s->PointerWentUp();
}

// Unlike the touch and button queries, the position is not held back while an overlay has the
// touch.
glm::vec3 Input::MousePosition() {
    const InputSystem* s = InputSystem::Current();
    return s ? glm::vec3(s->PointerPosition(), 0.0f) : glm::vec3(0.0f);
}

}  // namespace engine
