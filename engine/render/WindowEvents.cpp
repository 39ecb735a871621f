/*
 * Keeps one process-wide list of event callbacks and offers each dispatched event to them in the
 * order they were added, telling the caller whether one claimed it.
 */
#include "engine/render/WindowEvents.h"

#include <utility>
#include <vector>

namespace engine {
namespace {

struct Listener {
    int id;
    std::function<bool(const SDL_Event&)> call;
};
std::vector<Listener> listeners;
int nextListener = 1;

}  // namespace

int WindowEvents::AddListener(std::function<bool(const SDL_Event&)> listener) {
    listeners.push_back({nextListener, std::move(listener)});
    return nextListener++;
}

void WindowEvents::RemoveListener(int id) {
    std::erase_if(listeners, [id](const Listener& l) { return l.id == id; });
}

bool WindowEvents::Dispatch(const SDL_Event& event) {
    // The call stands left of the ||, so an event already taken still reaches the later listeners.
    bool taken = false;
    // A copy, as a listener may add or remove listeners.
    for (const auto& l : std::vector<Listener>(listeners)) taken = l.call(event) || taken;
    return taken;
}

}  // namespace engine
