#pragma once
#include <memory>
#include <string>

#include "engine/render/GlSurface.h"

struct SDL_Window;

namespace engine {

struct WindowOptions {
    std::string title = "Tarrowin";
    int width = 540;
    int height = 960;
    bool resizable = true;
    bool hidden = false;  // for an offscreen fallback under a virtual display
    bool vsync = true;
};

// An SDL window with an OpenGL 3.3 core context. The game's window is portrait; the reference
// screen is scaled to fit it whatever its size.
class Window : public GlSurface {
public:
    // Null (with the reason logged) when no display or no suitable context is available.
    static std::unique_ptr<Window> Create(const WindowOptions& options);
    ~Window() override;

    glm::ivec2 DrawableSize() const override;
    unsigned Framebuffer() const override { return 0; }
    void MakeCurrent() override;
    void Present() override;

    // Window size in screen points (what mouse events are measured in).
    glm::ivec2 Size() const;
    bool VsyncOn() const { return vsyncOn; }
    // For code that draws with its own SDL/OpenGL backends (the debug GUI).
    SDL_Window* Handle() const { return window; }
    void* GlContext() const { return context; }
    // For a process about to end: the context, the window and the display connection are left to
    // its exit, which ends the rasteriser's threads, gives their memory back and has the display
    // server drop the window, as closing them one by one would, only sooner.
    void LeaveToProcessExit() { leftToExit = true; }

private:
    Window() = default;
    SDL_Window* window = nullptr;
    void* context = nullptr;
    bool vsyncOn = false;
    bool leftToExit = false;
};

}  // namespace engine
