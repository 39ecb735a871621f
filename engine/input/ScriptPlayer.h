#pragma once
#include <functional>
#include <string_view>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/input/ScriptCommand.h"

namespace engine {

// Plays a parsed script into the input system on unscaled time: touches for tap, hold, drag
// and aim, and the press, screenshot and quit commands. A touch command ends the touch before
// it. `aim` touches 300 reference pixels from the screen position of the object tagged
// "Player" (through the main camera) along (DX, DY), holds, then releases.
class ScriptPlayer : public InputSystem::Feeder {
public:
    // Set by the UI module: clicks the active, interactable button on the object named `name`;
    // false when there is none.
    static inline std::function<bool(std::string_view name)> pressButton;

    static constexpr float kAimDistance = 300.0f;

    explicit ScriptPlayer(std::vector<ScriptCommand> commands);

    bool Finished() const { return next >= commands.size() && !gesture.active; }
    void Feed(InputSystem& input) override;

private:
    struct Gesture {
        bool active = false;
        bool moving = false;
        double start = 0.0;
        double end = 0.0;
        glm::vec2 from{0.0f};
        glm::vec2 to{0.0f};
    };
    void Execute(const ScriptCommand& c, InputSystem& input);
    void Begin(InputSystem& input, glm::vec2 at, double start, double seconds, glm::vec2 to, bool moving);
    void EndGesture(InputSystem& input);

    std::vector<ScriptCommand> commands;
    std::size_t next = 0;
    Gesture gesture;
};

}  // namespace engine
