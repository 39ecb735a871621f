/*
 * Queues pointer events and turns them into one touch per BeginFrame. A frame first lets the
 * feeders push their events, then takes from the queue up to the next change of touch, settles
 * whether an overlay owns a touch that just began, and last fills in the touch that the getters
 * hand out. What it leaves in the queue waits for the next frame.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>

#include "engine/time/Time.h"

namespace engine {
namespace {
InputSystem* current = nullptr;
}

InputSystem::InputSystem() { current = this; }
InputSystem::~InputSystem() {
    // A newer system may have taken over, and must stay current when an older one goes.
    if (current == this) current = nullptr;
}
InputSystem* InputSystem::Current() { return current; }

void InputSystem::PointerDown(glm::vec2 p) { queue.push_back({Kind::Down, p}); }
void InputSystem::PointerMove(glm::vec2 p) { queue.push_back({Kind::Move, p}); }
void InputSystem::PointerUp(glm::vec2 p) { queue.push_back({Kind::Up, p}); }
void InputSystem::PointerCancel() { queue.push_back({Kind::Cancel, position}); }

InputSystem::Feeder& InputSystem::AddFeeder(std::unique_ptr<Feeder> f) {
    feeders.push_back(std::move(f));
    return *feeders.back();
}

int InputSystem::AddCapture(CaptureTest covers) {
    const int id = nextCapture++;
    captures.emplace(id, std::move(covers));
    return id;
}

void InputSystem::RemoveCapture(int id) { captures.erase(id); }

void InputSystem::BeginFrame() {
    current = this;
    // By index, because a Feed that adds a feeder may reallocate the vector.
    for (std::size_t i = 0; i < feeders.size(); ++i) feeders[i]->Feed(*this);

    const glm::vec2 startPosition = position;
    bool began = false, ended = false, canceled = false;
    wentDown = wentUp = false;
    // Take events until one would hide a change already made this frame; the rest wait.
    while (!queue.empty()) {
        const Event e = queue.front();
        // Down, Up, Down queued together take three frames: Began, Ended, Began.
        if (ended || canceled) break;  // the Ended frame keeps its position; the rest is next frame's
        if (e.kind == Kind::Down) {
            // A Down while already down just moves the pointer.
            if (!down) {
                down = true;
                began = true;
            }
            position = e.position;
        } else if (e.kind == Kind::Move) {
            position = e.position;
        } else {  // Up or Cancel
            if (began) break;  // keep the Began frame visible
            if (down) {
                down = false;
                (e.kind == Kind::Up ? ended : canceled) = true;
                if (e.kind == Kind::Up) position = e.position;
            }
        }
        queue.pop_front();
    }
    wentDown = began;
    wentUp = ended || canceled;

    hasTouch = began || ended || canceled || down;
    // Tested once, where the touch begins, so sliding on or off an overlay changes nothing until
    // the touch has ended.
    if (began) {
        captured = false;
        for (const auto& [id, covers] : captures)
            if (covers && covers(position)) captured = true;
    } else if (!hasTouch) {
        captured = false;
    }
    touch.fingerId = 0;
    touch.position = position;
    touch.deltaTime = Time::UnscaledDeltaTime();
    // The jump from the last touch to a new one is not movement.
    touch.deltaPosition = began ? glm::vec2(0.0f) : position - startPosition;
    touch.tapCount = 1;
    if (began) touch.phase = TouchPhase::Began;
    else if (ended) touch.phase = TouchPhase::Ended;
    else if (canceled) touch.phase = TouchPhase::Canceled;
    else touch.phase = position != startPosition ? TouchPhase::Moved : TouchPhase::Stationary;
}

}  // namespace engine
