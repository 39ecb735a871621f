#pragma once
#include <functional>

union SDL_Event;

namespace engine {

// The listeners that see every window event before the game does (the debug GUI). The frame
// loop dispatches each event it polls; a listener returning true keeps it from the game.
class WindowEvents {
public:
    // The id removes the listener again.
    static int AddListener(std::function<bool(const SDL_Event&)> listener);
    static void RemoveListener(int id);
    // True when a listener took the event.
    static bool Dispatch(const SDL_Event& event);
};

}  // namespace engine
