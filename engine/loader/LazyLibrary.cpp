/*
 * Resolves library functions by name, opening the library with the first lookup and ending the
 * process when either step fails.
 */
#include "engine/loader/LazyLibrary.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace engine {

void* LazyLibrary::Find(const char* name) {
    // Threads that arrive together wait here until handle is set.
    std::call_once(opened, [this] { handle = dlopen(file, RTLD_NOW | RTLD_LOCAL); });
    if (!handle) {
        std::fprintf(stderr, "[Platform] cannot load %s: %s\n", file, dlerror());
        // _Exit runs no destructors or atexit handlers, which might call into the missing library.
        std::_Exit(127);
    }
    void* function = dlsym(handle, name);
    if (!function) {
        std::fprintf(stderr, "[Platform] no %s in %s: %s\n", name, file, dlerror());
        std::_Exit(127);
    }
    return function;
}

}  // namespace engine
