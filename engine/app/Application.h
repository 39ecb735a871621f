#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SystemRegistry.h"

namespace engine {

struct ApplicationOptions {
    std::filesystem::path dataDir;  // prefs.db and the persistent data folder
    bool headless = true;
    // The testing tools (the debug panel, the check-in's next-day step): off in the shipped
    // game, where they would let a player farm rewards or wipe purchases.
    bool developerTools = false;
};

// The running game: one scene, the clock and the engine systems, stepped frame by frame.
// Tests make one and call Step with exact frame lengths.
class Application {
public:
    using Options = ApplicationOptions;

    Application() : Application(Options{}) {}
    explicit Application(Options options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* Current();
    // True while an application runs (before Shutdown), as game code asks "is the game playing".
    static bool IsPlaying();
    // Ends the application at the end of this frame.
    static void Quit();
    // Ends the application at the end of this frame for its owner to start a fresh one on the
    // same data folder (Restarting()). With `clearSavedData`, every saved key is deleted once
    // the scene is gone, so no component can write an old value back into the emptied store.
    static void Restart(bool clearSavedData);
    bool Restarting() const { return restartRequested; }
    // False without an application.
    static bool DeveloperTools();
    // Counts applications made in this process; statics that must not outlive one run compare it.
    static std::uint64_t Session();
    // The frame rate a window aims for, as game code sets it; 0 or less means 60.
    static void SetTargetFrameRate(int framesPerSecond);
    static int TargetFrameRate();

    Scene& GetScene() { return *scene; }
    const Options& GetOptions() const { return options; }
    const std::filesystem::path& PersistentDataPath() const { return options.dataDir; }

    template <class T, class... Args> T& AddSystem(Args&&... args) {
        return systems.Add<T>(std::forward<Args>(args)...);
    }
    template <class T> T* GetSystem() const { return systems.Get<T>(); }

    // One frame of `realSeconds` (the unscaled frame length).
    void Step(double realSeconds);
    void StepFrames(int frames, double frameSeconds = 1.0 / 60.0);
    void StepSeconds(double seconds, double frameSeconds = 1.0 / 60.0);

    bool QuitRequested() const { return systems.QuitRequested(); }
    // Sends OnApplicationQuit and unloads the scene; safe to call twice.
    void Shutdown();

    static std::filesystem::path DefaultDataDir();

private:
    Options options;
    std::unique_ptr<Scene> scene;
    SystemRegistry systems;
    bool shutDown = false;
    bool restartRequested = false;
    bool clearOnShutdown = false;
};

}  // namespace engine
