#pragma once
#include <string>
#include <string_view>

namespace engine {

// Where a layer of an animator stands: which state, how far into it, how long it lasts.
struct AnimatorStateInfo {
    std::string name;       // "Attack"
    std::string layerName;  // "Base Layer"
    // Loops counted: 1.5 is halfway through the second loop (or past the end of a one-shot clip).
    float normalizedTime = 0.0f;
    float length = 0.0f;  // seconds, at the state's speed
    float speed = 1.0f;
    bool loop = false;

    // The state's name, or "Layer.State".
    bool IsName(std::string_view state) const {
        if (name.empty()) return false;
        if (state == name) return true;
        return state.size() == layerName.size() + 1 + name.size() && state.substr(0, layerName.size()) == layerName &&
               state[layerName.size()] == '.' && state.substr(layerName.size() + 1) == name;
    }
};

}  // namespace engine
