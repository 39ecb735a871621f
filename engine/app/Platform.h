#pragma once
#include <filesystem>
#include <optional>

#include <glm/glm.hpp>

namespace engine {

class Application;
class Window;

struct PlatformOptions {
    bool windowed = false;
    glm::ivec2 size{540, 960};  // the window, or the offscreen frame
    std::optional<std::filesystem::path> script;
    std::optional<std::filesystem::path> screenshot;  // of the next rendered frame
};

// The backends a run needs, made for a window or for a headless run.
class Platform {
public:
    // Adds the input system (with the script, when given), the audio system and the render
    // system to `app`; call it before adding systems that read input. Windowed: an SDL window
    // with OpenGL and sound. Headless: silent audio, and an offscreen OpenGL renderer when pixels
    // are wanted (a screenshot option or a script's screenshot command), else the null renderer.
    // False, with the error logged, for a malformed script or a renderer that cannot be made.
    static bool AddSystems(Application& app, const PlatformOptions& options);

    // Hands the window's pending events to the listeners (WindowEvents), then (unless one took
    // it) to the input system; false once the window has been closed. A windowed frame loop calls it
    // before each Step.
    static bool PumpEvents(Application& app);
    // The window the application draws in, or null (headless).
    static Window* GameWindow(Application& app);

    // Runs a windowed application frame by frame on the real clock, paced to its target frame
    // rate, feeding mouse and touch events to the input system, until the window is closed or
    // the game quits; then shuts it down. Returns the process exit code.
    static int RunWindowed(Application& app);
};

}  // namespace engine
