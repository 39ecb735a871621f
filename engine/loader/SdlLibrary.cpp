// SDL2 and SDL2_ttf bring some fifty libraries (X11, Wayland, PulseAudio, the sound file codecs,
// HarfBuzz and GLib) that a headless run, which never opens a window, a font or a sound device,
// would otherwise map and relocate before its first frame. Each function the engine and Dear
// ImGui's SDL backend call is defined here and forwards to the library's.
#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/loader/LazyLibrary.h"

namespace {

// Serves every SDL_ forwarder below, so they all resolve against one handle and the library is
// opened at most once. A function-local static is built with its first use and so is ready even if
// a static initialiser elsewhere calls an SDL function. LazyLibrary never closes its handle, so
// the addresses the forwarders keep stay valid until the process ends.
engine::LazyLibrary& Sdl() {
    static engine::LazyLibrary library("libSDL2-2.0.so.0");
    return library;
}

// Kept apart from Sdl() so that a run which opens a window but no font never loads SDL2_ttf. That
// library depends on SDL2 itself, and the dynamic loader keeps one copy for a given soname.
// Objects can therefore cross between the two: SDL_RWFromConstMem makes the source that
// TTF_OpenFontIndexRW reads, and the surface from TTF_RenderGlyph32_Blended is released with
// SDL_FreeSurface.
engine::LazyLibrary& Ttf() {
    // As with SDL2, the name carries the ABI number, so the loader finds the runtime library
    // without the unversioned link that development packages add. A missing library ends the
    // process inside Find; a caller of TTF_Init sees an error code only for failures that SDL2_ttf
    // itself reports.
    static engine::LazyLibrary library("libSDL2_ttf-2.0.so.0");
    return library;
}

}  // namespace

// Each line needs the parameter list twice, typed and then as bare names. The compiler compares
// the first with the header but cannot check the order of the second where types agree: (window,
// h, w) in SDL_GetWindowSize would compile and swap width and height. Parentheses hold each list
// together as one macro argument despite its commas, and a function without parameters takes
// (void) and (). A variadic function cannot be forwarded this way, as its extra arguments have no
// names to pass on. SDL_LoadWAV is a header macro over SDL_LoadWAV_RW and SDL_RWFromFile, so those
// two are what must be defined.
TARROWIN_FORWARD(Sdl, int, SDL_CaptureMouse, (SDL_bool enabled), (enabled))
TARROWIN_FORWARD(Sdl, SDL_Cursor*, SDL_CreateSystemCursor, (SDL_SystemCursor id), (id))
TARROWIN_FORWARD(Sdl, SDL_Window*, SDL_CreateWindow, (const char* title, int x, int y, int w, int h, Uint32 flags),
                 (title, x, y, w, h, flags))
TARROWIN_FORWARD(Sdl, void, SDL_DestroyWindow, (SDL_Window * window), (window))
TARROWIN_FORWARD(Sdl, void, SDL_FreeCursor, (SDL_Cursor * cursor), (cursor))
TARROWIN_FORWARD(Sdl, void, SDL_FreeSurface, (SDL_Surface * surface), (surface))
TARROWIN_FORWARD(Sdl, void, SDL_FreeWAV, (Uint8 * buffer), (buffer))
TARROWIN_FORWARD(Sdl, SDL_GLContext, SDL_GL_CreateContext, (SDL_Window * window), (window))
TARROWIN_FORWARD(Sdl, void, SDL_GL_DeleteContext, (SDL_GLContext context), (context))
TARROWIN_FORWARD(Sdl, void, SDL_GL_GetDrawableSize, (SDL_Window * window, int* w, int* h), (window, w, h))
TARROWIN_FORWARD(Sdl, int, SDL_GL_MakeCurrent, (SDL_Window * window, SDL_GLContext context), (window, context))
TARROWIN_FORWARD(Sdl, int, SDL_GL_SetAttribute, (SDL_GLattr attr, int value), (attr, value))
TARROWIN_FORWARD(Sdl, int, SDL_GL_SetSwapInterval, (int interval), (interval))
TARROWIN_FORWARD(Sdl, void, SDL_GL_SwapWindow, (SDL_Window * window), (window))
TARROWIN_FORWARD(Sdl, Sint16, SDL_GameControllerGetAxis, (SDL_GameController * pad, SDL_GameControllerAxis axis), (pad, axis))
TARROWIN_FORWARD(Sdl, Uint8, SDL_GameControllerGetButton, (SDL_GameController * pad, SDL_GameControllerButton button),
                 (pad, button))
TARROWIN_FORWARD(Sdl, SDL_GameController*, SDL_GameControllerOpen, (int index), (index))
TARROWIN_FORWARD(Sdl, char*, SDL_GetClipboardText, (void), ())
TARROWIN_FORWARD(Sdl, const char*, SDL_GetCurrentVideoDriver, (void), ())
TARROWIN_FORWARD(Sdl, int, SDL_GetDisplayDPI, (int display, float* ddpi, float* hdpi, float* vdpi), (display, ddpi, hdpi, vdpi))
TARROWIN_FORWARD(Sdl, const char*, SDL_GetError, (void), ())
TARROWIN_FORWARD(Sdl, Uint32, SDL_GetGlobalMouseState, (int* x, int* y), (x, y))
TARROWIN_FORWARD(Sdl, SDL_bool, SDL_GetHintBoolean, (const char* name, SDL_bool default_value), (name, default_value))
TARROWIN_FORWARD(Sdl, SDL_Window*, SDL_GetKeyboardFocus, (void), ())
TARROWIN_FORWARD(Sdl, SDL_Keymod, SDL_GetModState, (void), ())
TARROWIN_FORWARD(Sdl, SDL_Window*, SDL_GetMouseFocus, (void), ())
TARROWIN_FORWARD(Sdl, Uint32, SDL_GetMouseState, (int* x, int* y), (x, y))
TARROWIN_FORWARD(Sdl, Uint64, SDL_GetPerformanceCounter, (void), ())
TARROWIN_FORWARD(Sdl, Uint64, SDL_GetPerformanceFrequency, (void), ())
TARROWIN_FORWARD(Sdl, int, SDL_GetWindowDisplayIndex, (SDL_Window * window), (window))
TARROWIN_FORWARD(Sdl, Uint32, SDL_GetWindowFlags, (SDL_Window * window), (window))
TARROWIN_FORWARD(Sdl, SDL_Window*, SDL_GetWindowFromID, (Uint32 id), (id))
TARROWIN_FORWARD(Sdl, void, SDL_GetWindowPosition, (SDL_Window * window, int* x, int* y), (window, x, y))
TARROWIN_FORWARD(Sdl, void, SDL_GetWindowSize, (SDL_Window * window, int* w, int* h), (window, w, h))
TARROWIN_FORWARD(Sdl, int, SDL_InitSubSystem, (Uint32 flags), (flags))
TARROWIN_FORWARD(Sdl, void*, SDL_LoadFunction, (void* handle, const char* name), (handle, name))
TARROWIN_FORWARD(Sdl, void*, SDL_LoadObject, (const char* file), (file))
TARROWIN_FORWARD(Sdl, SDL_AudioSpec*, SDL_LoadWAV_RW,
                 (SDL_RWops * source, int freeSource, SDL_AudioSpec* spec, Uint8** buffer, Uint32* length),
                 (source, freeSource, spec, buffer, length))
TARROWIN_FORWARD(Sdl, int, SDL_PollEvent, (SDL_Event * event), (event))
TARROWIN_FORWARD(Sdl, void, SDL_QuitSubSystem, (Uint32 flags), (flags))
TARROWIN_FORWARD(Sdl, SDL_RWops*, SDL_RWFromConstMem, (const void* memory, int size), (memory, size))
TARROWIN_FORWARD(Sdl, SDL_RWops*, SDL_RWFromFile, (const char* file, const char* mode), (file, mode))
TARROWIN_FORWARD(Sdl, int, SDL_SetClipboardText, (const char* text), (text))
TARROWIN_FORWARD(Sdl, void, SDL_SetCursor, (SDL_Cursor * cursor), (cursor))
TARROWIN_FORWARD(Sdl, SDL_bool, SDL_SetHint, (const char* name, const char* value), (name, value))
TARROWIN_FORWARD(Sdl, int, SDL_ShowCursor, (int toggle), (toggle))
TARROWIN_FORWARD(Sdl, void, SDL_WarpMouseInWindow, (SDL_Window * window, int x, int y), (window, x, y))
TARROWIN_FORWARD(Sdl, void, SDL_free, (void* memory), (memory))

TARROWIN_FORWARD(Ttf, void, TTF_CloseFont, (TTF_Font * font), (font))
TARROWIN_FORWARD(Ttf, int, TTF_FontAscent, (const TTF_Font* font), (font))
TARROWIN_FORWARD(Ttf, int, TTF_FontDescent, (const TTF_Font* font), (font))
TARROWIN_FORWARD(Ttf, int, TTF_FontLineSkip, (const TTF_Font* font), (font))
TARROWIN_FORWARD(Ttf, int, TTF_GetFontKerningSizeGlyphs32, (TTF_Font * font, Uint32 previous, Uint32 ch), (font, previous, ch))
TARROWIN_FORWARD(Ttf, int, TTF_GlyphIsProvided32, (TTF_Font * font, Uint32 ch), (font, ch))
TARROWIN_FORWARD(Ttf, int, TTF_GlyphMetrics32,
                 (TTF_Font * font, Uint32 ch, int* minx, int* maxx, int* miny, int* maxy, int* advance),
                 (font, ch, minx, maxx, miny, maxy, advance))
TARROWIN_FORWARD(Ttf, int, TTF_Init, (void), ())
TARROWIN_FORWARD(Ttf, TTF_Font*, TTF_OpenFontIndex, (const char* file, int size, long index), (file, size, index))
TARROWIN_FORWARD(Ttf, TTF_Font*, TTF_OpenFontIndexRW, (SDL_RWops * source, int freeSource, int size, long index),
                 (source, freeSource, size, index))
TARROWIN_FORWARD(Ttf, void, TTF_Quit, (void), ())
TARROWIN_FORWARD(Ttf, SDL_Surface*, TTF_RenderGlyph32_Blended, (TTF_Font * font, Uint32 ch, SDL_Color colour), (font, ch, colour))
TARROWIN_FORWARD(Ttf, void, TTF_SetFontStyle, (TTF_Font * font, int style), (font, style))
