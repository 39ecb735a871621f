#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/input/Touch.h"

namespace engine {

// Turns pointer events (from SDL in a window, or from a script) into the frame's touch, at the
// start of each frame. Events queue up between frames; a frame shows at most one change of
// touch, so a press and release inside one frame still give a Began frame and an Ended frame.
class InputSystem : public EngineSystem {
public:
    // Something that pushes events at the start of each frame, before they are read (a script).
    class Feeder {
    public:
        virtual ~Feeder() = default;
        virtual void Feed(InputSystem& input) = 0;
    };

    InputSystem();
    ~InputSystem() override;
    static InputSystem* Current();

    // Positions in reference pixels, origin bottom left.
    void PointerDown(glm::vec2 position);
    void PointerMove(glm::vec2 position);
    void PointerUp(glm::vec2 position);
    void PointerCancel();

    // The system keeps the feeder for its own lifetime.
    Feeder& AddFeeder(std::unique_ptr<Feeder> feeder);

    // An overlay over the game and its UI (the immediate-mode GUI) takes the touches that
    // begin on it: `covers` answers whether it shows at a position (reference pixels). Such a
    // touch, to its end, is hidden from game code and the UI; the overlay reads it raw.
    using CaptureTest = std::function<bool(glm::vec2 position)>;
    int AddCapture(CaptureTest covers);
    void RemoveCapture(int id);

    // This frame's state, as game code and the UI see it.
    int TouchCount() const { return hasTouch && !captured ? 1 : 0; }
    const Touch& CurrentTouch() const { return touch; }
    bool PointerPressed() const { return down && !captured; }
    bool PointerWentDown() const { return wentDown && !captured; }
    bool PointerWentUp() const { return wentUp && !captured; }
    glm::vec2 PointerPosition() const { return position; }
    // The touch whether or not an overlay took it.
    int RawTouchCount() const { return hasTouch ? 1 : 0; }
    bool TouchCaptured() const { return hasTouch && captured; }

    void BeginFrame() override;

private:
    enum class Kind { Down, Move, Up, Cancel };
    struct Event {
        Kind kind;
        glm::vec2 position;
    };

    std::deque<Event> queue;
    std::vector<std::unique_ptr<Feeder>> feeders;
    Touch touch;
    bool hasTouch = false;
    bool down = false;
    bool wentDown = false;
    bool wentUp = false;
    glm::vec2 position{0.0f};
    bool captured = false;  // the touch began on an overlay
    std::map<int, CaptureTest> captures;
    int nextCapture = 1;
};

}  // namespace engine
