#include "engine/ui/PointerSample.h"

#include "engine/input/Input.h"

namespace engine {

PointerSample PointerSample::FromFirstTouch() {
    PointerSample sample;
    if (Input::TouchCount() == 0) return sample;
    const Touch touch = Input::GetTouch(0);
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

}  // namespace engine
