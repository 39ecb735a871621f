#pragma once

namespace engine {

// A component that draws with the immediate-mode GUI (Dear ImGui) implements this next to
// engine::Component; the GUI system calls OnGUI once a frame while the component is active
// and enabled, between the frame's begin and end.
class GuiDrawer {
public:
    virtual ~GuiDrawer() = default;
    virtual void OnGUI() = 0;
    // False while the drawer has nothing to show: a run whose drawers all say so runs no GUI
    // frame (and bakes no font).
    virtual bool WantsGui() const { return true; }
};

}  // namespace engine
