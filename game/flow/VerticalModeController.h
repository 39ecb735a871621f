#pragma once
#include "engine/tasks/Task.h"
#include "foundation/MonoSingleton.h"

namespace engine {
class TypeRegistry;
}

namespace Tarrowin::Managers {

// Switches the game between the normal levels and the climbing mode with one flag.
class VerticalModeController : public Framework::MonoSingleton<VerticalModeController> {
public:
    void EnterVerticalMode();
    void ExitVerticalMode();
    void RestartVerticalMode();
    // Clears the flag only: the level loader has already stopped the mode.
    void ResetState() { m_IsInVerticalMode = false; }
    bool IsInVerticalMode() const { return m_IsInVerticalMode; }

    static void Register(engine::TypeRegistry& registry);

private:
    engine::Task EnterSequence();
    engine::Task RestartSequence();

    bool m_IsInVerticalMode = false;
};

}  // namespace Tarrowin::Managers
