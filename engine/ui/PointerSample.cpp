/*
 * Turns the first touch of a frame into the phase and position the UI reads. Both entry points
 * give a default sample, phase None at the origin, when there is no touch, so a caller checks the
 * phase before it uses the position.
 */
#include "engine/ui/PointerSample.h"

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

namespace engine {
namespace {
PointerSample FromTouch(const Touch& touch) {
    PointerSample sample;
    sample.position = touch.position;
    switch (touch.phase) {
        case TouchPhase::Began: sample.phase = PointerPhase::Began; break;
        case TouchPhase::Moved: sample.phase = PointerPhase::Moved; break;
        case TouchPhase::Stationary: sample.phase = PointerPhase::Stationary; break;
        case TouchPhase::Ended: sample.phase = PointerPhase::Ended; break;
        case TouchPhase::Canceled: sample.phase = PointerPhase::Canceled; break;
    }
    return sample;
}
}  // namespace

PointerSample PointerSample::FromFirstTouch() {
    if (Input::TouchCount() == 0) return {};
    return FromTouch(Input::GetTouch(0));
}

PointerSample PointerSample::FromRawFirstTouch() {
    const InputSystem* input = InputSystem::Current();
    // A null system, when no input system is current, counts as no touch.
    if (!input || input->RawTouchCount() == 0) return {};
    return FromTouch(input->CurrentTouch());
}

}  // namespace engine
