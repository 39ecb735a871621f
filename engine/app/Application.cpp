/*
 * Builds the clock, the scene and the engine systems, then takes them through a fixed sequence of
 * phases each frame until the run ends. The static functions work on the current application,
 * which the constructor, Step and Shutdown each set to their own instance, so several can be
 * stepped in turn. Quit and Restart only leave a request in the registry, and Step acts on it
 * after the frame's last phase. Once shut down, an application ignores further steps.
 */
#include "engine/app/Application.h"

#include <cmath>
#include <cstdlib>

#include "engine/anim/AnimSystem.h"
#include "engine/assets/Resources.h"
#include "engine/host/JavaBridge.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/storage/PrefsSystem.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenSystem.h"

namespace engine {
namespace {
Application* current = nullptr;
std::uint64_t session = 0;
int targetFrameRate = -1;
}

void Application::SetTargetFrameRate(int framesPerSecond) { targetFrameRate = framesPerSecond; }
int Application::TargetFrameRate() { return targetFrameRate; }

std::uint64_t Application::Session() { return session; }

Application* Application::Current() { return current; }
bool Application::IsPlaying() { return current && !current->shutDown; }
void Application::Quit() { SystemRegistry::RequestQuit(); }

void Application::Restart(bool clearSavedData) {
    if (!current || current->shutDown) return;
    current->restartRequested = true;
    // The flag is only ever raised: a Restart(false) later in the same frame does not take back an
    // earlier Restart(true).
    current->clearOnShutdown = current->clearOnShutdown || clearSavedData;
    SystemRegistry::RequestQuit();
}

bool Application::DeveloperTools() { return current && current->options.developerTools; }

std::filesystem::path Application::DefaultDataDir() {
    // A variable that is set but empty counts as unset here and below, since it would give a
    // relative path.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "tarrowin";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "tarrowin";
    return std::filesystem::temp_directory_path() / "tarrowin";
}

Application::Application(Options opts) : options(std::move(opts)) {
    if (options.dataDir.empty()) options.dataDir = DefaultDataDir();
    // With an error code the call reports failure instead of throwing, so construction goes on
    // after the logged error.
    std::error_code ec;
    std::filesystem::create_directories(options.dataDir, ec);
    if (ec) Log::Error("[Application] cannot create the data folder " + options.dataDir.string() + ": " + ec.message());
    Time::Reset();
    ++session;
    current = this;
    systems.MakeCurrent();
    systems.SetPersistentDataPath(options.dataDir);
    scene = std::make_unique<Scene>();
    Scene::SetActive(scene.get());
    AddSystem<PrefsSystem>(options.dataDir / KeyValueStore::kFileName);
    AddSystem<PhysicsSystem>();
    AddSystem<TweenSystem>();
    AddSystem<AnimSystem>();
}

Application::~Application() {
    // Must come first, since it uses both the scene and the systems. It does nothing if the
    // application was already shut down.
    Shutdown();
    systems.Clear();
    scene.reset();
    // Another application may have become current since, and its pointer must survive.
    if (current == this) current = nullptr;
}

void Application::Step(double realSeconds) {
    if (shutDown) return;
    current = this;
    systems.MakeCurrent();
    Scene::SetActive(scene.get());
    Time::BeginFrame(realSeconds);
    for (auto& s : systems.All()) s->BeginFrame();
    Resources::Update(options.headless);  // background loads finish here, on the main thread
    JavaBridge::DeliverMessages(*scene);

    scene->RunStarts();
    // Runs as many times as the clock allows, possibly not at all in a short frame. Within one
    // step every system finishes FixedStep before any gets AfterFixedStep.
    while (Time::TakeFixedStep()) {
        scene->RunFixedUpdate();
        for (auto& s : systems.All()) s->FixedStep(Time::FixedDeltaTime());
        for (auto& s : systems.All()) s->AfterFixedStep();
        scene->Tasks().ResumeAfterFixedStep();
    }
    Time::EndFixedSteps();

    // A second pass, for what the messages' starts and the fixed steps have added, before the
    // updates run.
    scene->RunStarts();
    scene->RunUpdate();
    scene->Tasks().ResumeFrame();
    for (auto& s : systems.All()) s->AfterUpdate();
    scene->RunLateUpdate();
    for (auto& s : systems.All()) s->Render();
    scene->Tasks().ResumeEndOfFrame();
    scene->RunDelayedDestroys(Time::TimeAsDouble());
    scene->FlushDestroys();
    for (auto& s : systems.All()) s->EndFrame();

    // Tested last, so a quit requested in the middle of a frame still lets that frame finish.
    if (systems.QuitRequested()) Shutdown();
}

void Application::StepFrames(int frames, double frameSeconds) {
    for (int i = 0; i < frames && !shutDown; ++i) Step(frameSeconds);
}

void Application::StepSeconds(double seconds, double frameSeconds) {
    // Rounds to the nearest whole frame: at 1/60, 1 second is 60 frames, 0.02 seconds (1.2) is 1,
    // and 0.005 (0.3) is none.
    const int frames = static_cast<int>(std::lround(seconds / frameSeconds));
    StepFrames(frames, frameSeconds);
}

void Application::Shutdown() {
    if (shutDown) return;
    current = this;
    systems.MakeCurrent();
    scene->SendApplicationQuit();
    // Set between the two scene calls: quit handlers still see IsPlaying() as true, while code run
    // by Clear sees false.
    shutDown = true;  // from here on the game is no longer playing
    scene->Clear();
    if (clearOnShutdown) {
        if (auto* prefs = GetSystem<PrefsSystem>()) {
            prefs->Store().DeleteAll();
            // A failed save is only logged, so the systems below are still shut down.
            if (!prefs->Store().Save()) Log::Error("[Application] the cleared saved data could not be written");
        }
    }
    // Goes backwards through the registry, the reverse of the order used by the loops in Step.
    for (auto it = systems.All().rbegin(); it != systems.All().rend(); ++it) (*it)->Shutdown();
}

}  // namespace engine
