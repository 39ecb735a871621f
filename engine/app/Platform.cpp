/*
 * Chooses the input, audio and drawing backends of a run, and turns SDL events into the moves of a
 * single pointer. AddSystems makes the backends from the options and joins the UI and the GUI to
 * the renderer. RunWindowed then repeats PumpEvents, Step and a sleep until the window closes or
 * the game quits. Event positions pass through Screen into reference coordinates before they reach
 * InputSystem.
 */
#include "engine/app/Platform.h"

#include <chrono>
#include <thread>

#include <SDL.h>

#include "engine/app/Application.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/OpeningAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/gui/GuiSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptParser.h"
#include "engine/input/ScriptPlayer.h"
#include "engine/log/Log.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "engine/render/WindowEvents.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// Finger events carry fractions of the window, mouse events carry window coordinates. In a 540 by
// 960 window a finger at (0.5, 0.25) becomes (270, 240). If the window no longer exists, size
// stays zero and a finger's point becomes (0, 0).
glm::vec2 EventWindowPoint(Uint32 windowId, float x, float y, bool normalised, glm::ivec2& size) {
    size = {0, 0};
    if (SDL_Window* w = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(w, &size.x, &size.y);
    if (normalised) return {x * static_cast<float>(size.x), y * static_cast<float>(size.y)};
    return {x, y};
}

glm::vec2 ToReference(Uint32 windowId, float x, float y, bool normalised = false) {
    glm::ivec2 size;
    const glm::vec2 p = EventWindowPoint(windowId, x, y, normalised, size);
    return Screen::WindowToReference(p, size);
}

// Mouse and the first finger drive the one pointer; SDL's mouse copies of touches are skipped.
void Forward(const SDL_Event& e, InputSystem& input, SDL_FingerID& finger, bool& running) {
    switch (e.type) {
        case SDL_QUIT: running = false; break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                input.PointerDown(ToReference(e.button.windowID, static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                input.PointerUp(ToReference(e.button.windowID, static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                input.PointerMove(ToReference(e.motion.windowID, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_FINGERDOWN:
            // A negative value means that no finger holds the pointer. While one does, further
            // fingers are ignored, and their moves and releases fail the id tests below.
            if (finger < 0) {
                finger = e.tfinger.fingerId;
                input.PointerDown(ToReference(e.tfinger.windowID, e.tfinger.x, e.tfinger.y, true));
            }
            break;
        case SDL_FINGERMOTION:
            if (e.tfinger.fingerId == finger) input.PointerMove(ToReference(e.tfinger.windowID, e.tfinger.x, e.tfinger.y, true));
            break;
        case SDL_FINGERUP:
            if (e.tfinger.fingerId == finger) {
                input.PointerUp(ToReference(e.tfinger.windowID, e.tfinger.x, e.tfinger.y, true));
                finger = -1;
            }
            break;
        case SDL_WINDOWEVENT:
            // The release may never arrive once focus is gone. Cancelling ends the press, and
            // freeing the finger lets the next touch in, which the test above would otherwise keep
            // refusing.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                input.PointerCancel();
                finger = -1;
            }
            break;
        default: break;
    }
}

}  // namespace

bool Platform::AddSystems(Application& app, const PlatformOptions& options) {
    std::vector<ScriptCommand> commands;
    bool scriptShoots = false;
    // The script is parsed before any system is added, so a malformed one leaves the application
    // as it was.
    if (options.script) {
        auto parsed = ScriptParser::ParseFile(*options.script);
        if (!parsed.Ok()) {
            Log::Error("[Script] " + parsed.error);
            return false;
        }
        commands = std::move(parsed.commands);
        // One screenshot command anywhere in the script is enough to need a real renderer in a
        // headless run. This has to be worked out before the commands are moved into the player.
        for (const auto& c : commands) scriptShoots = scriptShoots || c.kind == ScriptCommandKind::Screenshot;
    }

    auto& input = app.AddSystem<InputSystem>();
    if (options.script) input.AddFeeder(std::make_unique<ScriptPlayer>(std::move(commands)));
    // Right after input, so that touches reach the UI in the frame they happen.
    auto& ui = app.AddSystem<UiSystem>();
    ScriptPlayer::pressButton = [](std::string_view name) { return PressButton(name); };

    std::unique_ptr<RenderDevice> device;
    OpeningAudioBackend* sound = nullptr;
    if (options.windowed) {
        // Stops SDL from making finger events out of mouse input. Forward filters only the
        // opposite copies, so a click could otherwise arrive as both.
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        WindowOptions window;
        window.width = options.size.x;
        window.height = options.size.y;
        device = GlRenderDevice::CreateForWindow(window);
        if (!device) {
            Log::Error("[Platform] cannot open the game window (is there a display?)");
            return false;
        }
        auto opening = AudioSystem::CreateDeviceBackend();
        // The audio system takes ownership on the next line; this plain pointer is kept only to
        // open the device at the end of the function.
        sound = opening.get();
        app.AddSystem<AudioSystem>(std::move(opening));
    } else {
        app.AddSystem<AudioSystem>(std::make_unique<SilentAudioBackend>());
        // Pixels are wanted, so a real OpenGL renderer is needed even without a window.
        if (options.screenshot || scriptShoots) {
            device = GlRenderDevice::CreateOffscreen(options.size);
            if (!device) {
                Log::Error("[Platform] screenshots need OpenGL: no EGL context and no X display (try xvfb-run)");
                return false;
            }
        } else {
            device = std::make_unique<NullRenderDevice>(options.size, NullRenderDevice::Mode::Discard);
            // Nothing reads a picture's pixels when nothing is drawn.
            Texture::SetDecodeOnFirstUse(true);
        }
    }
    auto& render = app.AddSystem<RenderSystem>(std::move(device));
    if (options.screenshot) render.RequestScreenshot(*options.screenshot);
    // The UI system was added before the renderer existed, so it is joined to it only now.
    ui.AttachRenderer(render);
    auto& gui = app.AddSystem<GuiSystem>();
    gui.AttachRenderer(render);
    // GameWindow gives null for the offscreen and null renderers, so the GUI is tied to a window
    // only in a windowed run.
    if (Window* window = GameWindow(app)) gui.AttachWindow(window->Handle(), window->GlContext());
    // Only now: loading the mixer's libraries holds the dynamic loader's lock, and the GUI's first
    // calls into SDL above look their functions up under it.
    if (sound) sound->Open();
    return true;
}

bool Platform::PumpEvents(Application& app) {
    // The finger that drives the pointer, kept between frames.
    static SDL_FingerID finger = -1;
    // May be null. Events are then still drained and offered to the listeners, and a quit is still
    // noticed.
    InputSystem* input = app.GetSystem<InputSystem>();
    bool running = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Listeners see each event first, even a quit, and what they take is withheld from the
        // game, releases apart.
        const bool taken = WindowEvents::Dispatch(e);
        if (e.type == SDL_QUIT) running = false;
        // A release always reaches the game, so a touch it saw begin never hangs.
        else if (input && (!taken || e.type == SDL_MOUSEBUTTONUP || e.type == SDL_FINGERUP)) Forward(e, *input, finger, running);
    }
    return running;
}

// Two casts decide: the null renderer fails the first, and an OpenGL device whose surface is not a
// Window fails the second.
Window* Platform::GameWindow(Application& app) {
    RenderSystem* render = app.GetSystem<RenderSystem>();
    auto* gl = render ? dynamic_cast<GlRenderDevice*>(&render->Device()) : nullptr;
    return gl ? dynamic_cast<Window*>(&gl->Surface()) : nullptr;
}

int Platform::RunWindowed(Application& app) {
    using Clock = std::chrono::steady_clock;
    // Each step gets the time from the previous frame's start to this one's, so the work and the
    // sleep in between are both counted.
    auto last = Clock::now();
    while (!app.QuitRequested()) {
        if (!PumpEvents(app)) break;
        const auto start = Clock::now();
        app.Step(std::chrono::duration<double>(start - last).count());
        last = start;
        // Vsync usually holds the pace; this keeps 60 where it does not (or runs faster).
        const int fps = Application::TargetFrameRate() > 0 ? Application::TargetFrameRate() : 60;
        // Aims half a millisecond short of the full frame: at 60 that is 16.67 - 0.5 = 16.17 ms
        // after start. After a slow frame this moment has passed and the sleep returns at once.
        // Since it is counted from this frame's own start, lost time is not made up by rushing
        // later frames.
        const auto due = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps - 0.0005));
        std::this_thread::sleep_until(due);
    }
    // Needed when the window was closed. After a quit, Step has already shut the application down
    // and this call does nothing.
    app.Shutdown();
    return 0;
}

}  // namespace engine
