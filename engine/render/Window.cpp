#include "engine/render/Window.h"

#include <dlfcn.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <SDL.h>

#include "engine/log/Log.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

// Mapping and relocating the OpenGL driver (Mesa's driver and, for the software rasteriser, LLVM)
// is the largest part of opening a window, and it needs nothing from the display: it runs on a
// thread of its own while SDL connects, and the two meet only at the dynamic loader's lock. The
// libraries are those GLVND and Mesa open for a window on X, through EGL or GLX; once the window
// has its context they hold references of their own, and these are dropped, so what stays loaded
// is as before.
class DriverPreload {
public:
    explicit DriverPreload(bool egl) {
        if (const char* display = std::getenv("DISPLAY"); !display || !*display) return;
        if (const char* dirs = std::getenv("LIBGL_DRIVERS_PATH"); dirs && *dirs) {
            const std::string list(dirs);
            driverDir = list.substr(0, list.find(':'));
        }
        loading = std::thread([this, egl] { Load(egl); });
    }
    ~DriverPreload() {
        if (loading.joinable()) loading.join();
        for (auto it = handles.rbegin(); it != handles.rend(); ++it) dlclose(*it);
    }
    DriverPreload(const DriverPreload&) = delete;
    DriverPreload& operator=(const DriverPreload&) = delete;

private:
    void Open(const std::string& file) {
        if (void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL)) handles.push_back(handle);
    }
    void Load(bool egl) {
        if (egl) {
            Open("libEGL.so.1");
            Open("libEGL_mesa.so.0");
        } else {
            Open("libGL.so.1");
            Open("libGLX_mesa.so.0");
        }
        // Mesa keeps its drivers in a "dri" folder beside its own libraries; every driver name there
        // is one file, so the software one stands for whichever the display picks.
        if (driverDir.empty() && !handles.empty()) {
            char origin[PATH_MAX] = {};
            if (dlinfo(handles.back(), RTLD_DI_ORIGIN, origin) == 0) driverDir = std::string(origin) + "/dri";
        }
        if (!driverDir.empty()) Open(driverDir + "/swrast_dri.so");
    }

    std::string driverDir;
    std::vector<void*> handles;
    std::thread loading;
};

}  // namespace

std::unique_ptr<Window> Window::Create(const WindowOptions& o) {
    // On X, SDL reads GLX's extensions through a throwaway context of its own before it makes the
    // window's, and on the software rasteriser that context costs as much as the real one; through
    // EGL it needs none. GLX stays for displays where EGL cannot make the window, and a choice made
    // in the environment stands.
    bool egl = SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1") == SDL_TRUE;
    DriverPreload preload(egl || SDL_GetHintBoolean(SDL_HINT_VIDEO_X11_FORCE_EGL, SDL_FALSE));
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Info(std::string("[Render] no video: ") + SDL_GetError());
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
    std::unique_ptr<Window> w(new Window());
    for (;;) {
        w->window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
        if (w->window) w->context = SDL_GL_CreateContext(w->window);
        if (w->context || !egl) break;
        if (w->window) SDL_DestroyWindow(w->window);
        w->window = nullptr;
        egl = false;
        SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "0");
    }
    if (!w->window) {
        Log::Info(std::string("[Render] cannot open a window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    float diagonalDpi = 0.0f;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(w->window), &diagonalDpi, nullptr, nullptr) == 0) Screen::SetDpi(diagonalDpi);
    if (!w->context) {
        Log::Info(std::string("[Render] no OpenGL 3.3 core context: ") + SDL_GetError());
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window, w->context);
    w->vsyncOn = o.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!o.vsync) SDL_GL_SetSwapInterval(0);
    return w;
}

Window::~Window() {
    if (leftToExit) return;
    if (context) SDL_GL_DeleteContext(context);
    if (window) {
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

glm::ivec2 Window::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return {w, h};
}

glm::ivec2 Window::Size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return {w, h};
}

void Window::MakeCurrent() { SDL_GL_MakeCurrent(window, context); }
void Window::Present() { SDL_GL_SwapWindow(window); }

}  // namespace engine
