#pragma once
#include <memory>
#include <mutex>

namespace Tarrowin::Framework {

// One shared instance of a plain (non-scene) class T, made on first use. T needs a
// parameterless constructor; it may be private if T befriends Singleton<T>.
template <class T>
class Singleton {
public:
    virtual ~Singleton() = default;

    static T* Instance() {
        if (isShuttingDown) return nullptr;
        if (instance) return instance.get();
        std::lock_guard lock(syncRoot);
        if (!instance) {
            instance = Create();
            if (instance) static_cast<Singleton&>(*instance).OnSingletonInit();
        }
        return instance.get();
    }

    static bool IsInitialized() { return instance != nullptr; }
    static bool TryGet(T*& out) {
        out = instance.get();
        return out != nullptr;
    }
    // Forgets the instance; the next Instance builds a new one.
    static void DisposeInstance() {
        std::lock_guard lock(syncRoot);
        instance.reset();
    }
    static void NotifyApplicationQuit() { isShuttingDown = true; }

protected:
    // Builds the instance to keep; the default builds a further T.
    virtual std::unique_ptr<T> CreateInstance() { return std::unique_ptr<T>(new T()); }
    virtual void OnSingletonInit() {}

private:
    static std::unique_ptr<T> Create() {
        std::unique_ptr<T> first(new T());
        std::unique_ptr<T> made = static_cast<Singleton&>(*first).CreateInstance();
        return made ? std::move(made) : std::move(first);
    }

    static inline std::recursive_mutex syncRoot;
    static inline std::unique_ptr<T> instance;
    static inline bool isShuttingDown = false;
};

}  // namespace Tarrowin::Framework
