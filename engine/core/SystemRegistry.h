#pragma once
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

// The engine systems of the running application, in the order the frame loop drives them, and
// what the modules below the application ask of it: its data folder and a request to quit. The
// application owns one and makes it current, so a module finds its system without knowing the
// frame loop.
class SystemRegistry {
public:
    SystemRegistry() = default;
    ~SystemRegistry();
    SystemRegistry(const SystemRegistry&) = delete;
    SystemRegistry& operator=(const SystemRegistry&) = delete;

    // The running application's registry, or null outside one.
    static SystemRegistry* Current();
    void MakeCurrent();
    // The current registry's system of type T, or null.
    template <class T> static T* Find() {
        const SystemRegistry* registry = Current();
        return registry ? registry->Get<T>() : nullptr;
    }
    // Ends the running application at the end of this frame.
    static void RequestQuit();

    template <class T, class... Args> T& Add(Args&&... args) {
        auto system = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *system;
        systems.push_back(std::move(system));
        return ref;
    }
    template <class T> T* Get() const {
        for (const auto& s : systems)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<EngineSystem>>& All() const { return systems; }
    void Clear() { systems.clear(); }

    bool QuitRequested() const { return quitRequested; }
    const std::filesystem::path& PersistentDataPath() const { return dataPath; }
    void SetPersistentDataPath(std::filesystem::path path) { dataPath = std::move(path); }

private:
    std::vector<std::unique_ptr<EngineSystem>> systems;
    std::filesystem::path dataPath;
    bool quitRequested = false;
};

}  // namespace engine
