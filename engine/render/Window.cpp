#include "engine/render/Window.h"

#include <SDL.h>

#include "engine/log/Log.h"
#include "engine/render/Screen.h"

namespace engine {

std::unique_ptr<Window> Window::Create(const WindowOptions& o) {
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
    w->window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    if (!w->window) {
        Log::Info(std::string("[Render] cannot open a window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    float diagonalDpi = 0.0f;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(w->window), &diagonalDpi, nullptr, nullptr) == 0) Screen::SetDpi(diagonalDpi);
    w->context = SDL_GL_CreateContext(w->window);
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
