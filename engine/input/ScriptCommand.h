#pragma once
#include <string>

#include <glm/glm.hpp>

namespace engine {

enum class ScriptCommandKind { Tap, Hold, Drag, Aim, Press, Screenshot, Quit };

// One line of a play script: at `time` seconds of unscaled time since start, do `kind`.
struct ScriptCommand {
    int line = 0;
    double time = 0.0;
    ScriptCommandKind kind = ScriptCommandKind::Quit;
    glm::vec2 from{0.0f};  // tap, hold, drag start; the direction of aim
    glm::vec2 to{0.0f};    // drag end
    double seconds = 0.0;  // hold, drag, aim
    std::string text;      // press: the object name; screenshot: the file

    bool operator==(const ScriptCommand&) const = default;
};

}  // namespace engine
