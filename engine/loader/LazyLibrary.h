#pragma once
#include <mutex>

namespace engine {

// A shared library opened with the first call into it, for the ones a headless run seldom or
// never needs: loading them all before main cost more than the rest of its start-up work.
// A missing library or function stops the game with the reason, as the loader did before main.
class LazyLibrary {
public:
    explicit LazyLibrary(const char* soname) : file(soname) {}
    void* Find(const char* name);

private:
    const char* file;
    std::once_flag opened;
    void* handle = nullptr;
};

}  // namespace engine

// Defines the library function `name` with the header's own signature (the compiler checks
// `params` against it) and forwards each call to the library's definition.
#define TARROWIN_FORWARD(library, result, name, params, args)                              \
    extern "C" result name params {                                                        \
        static const auto real = reinterpret_cast<decltype(&name)>(library().Find(#name)); \
        return real args;                                                                  \
    }
