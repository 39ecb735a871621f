#include "GameMain.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <iostream>
#include <thread>

#include "GameOptions.h"
#include "GameTypes.h"
#include "engine/app/Application.h"
#include "engine/app/EngineTypes.h"
#include "engine/app/Platform.h"
#include "engine/app/SceneDump.h"
#include "engine/assets/Resources.h"
#include "engine/core/EngineSystem.h"
#include "engine/host/SimulatedAndroidHost.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Window.h"
#include "engine/time/Calendar.h"
#include "engine/time/Random.h"

namespace tarrowin {
namespace {

constexpr double kHeadlessFrame = 1.0 / 60.0;
constexpr const char* kGameScene = "scenes/Game";

std::atomic<bool> stopRequested{false};

extern "C" void RequestStop(int) { stopRequested = true; }

// Ctrl-C or a kill ends the run cleanly: OnApplicationQuit is sent and the dump is written.
class StopSignals {
public:
    StopSignals() {
        stopRequested = false;
        previousInt = std::signal(SIGINT, RequestStop);
        previousTerm = std::signal(SIGTERM, RequestStop);
    }
    ~StopSignals() {
        std::signal(SIGINT, previousInt);
        std::signal(SIGTERM, previousTerm);
    }

private:
    void (*previousInt)(int);
    void (*previousTerm)(int);
};

// Writes the dump once, at the end of the last frame: when the game quits by itself the scene is
// unloaded right after that frame, so waiting for the loop to end would dump an empty scene.
class DumpAtExit : public engine::EngineSystem {
public:
    DumpAtExit(engine::Application& application, std::filesystem::path dumpFile) : app(application), file(std::move(dumpFile)) {}
    void EndFrame() override {
        if (app.QuitRequested()) Write();
    }
    // False when the file could not be written (the error is logged).
    bool Write() {
        if (written || file.empty()) return ok;
        written = true;
        std::string error;
        ok = engine::SceneDump::Write(app.GetScene(), file, error);
        if (!ok) engine::Log::Error("[GameMain] " + error);
        return ok;
    }

private:
    engine::Application& app;
    std::filesystem::path file;
    bool written = false;
    bool ok = true;
};

bool ShouldRun(const engine::Application& app) { return !stopRequested && !app.QuitRequested(); }

// `done` counts the frames (and `elapsed` the seconds) run so far, across restarts.
void RunHeadless(engine::Application& app, const GameOptions& options, int& done) {
    int frames = -1;  // unbounded: until the game quits or a signal comes
    if (options.frames) frames = *options.frames;
    if (options.seconds) frames = static_cast<int>(std::lround(*options.seconds / kHeadlessFrame));
    for (; (frames < 0 || done < frames) && ShouldRun(app); ++done) app.Step(kHeadlessFrame);
}

void RunRealtime(engine::Application& app, const GameOptions& options, int& done, double& elapsed) {
    using Clock = std::chrono::steady_clock;
    const auto frameLength = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kHeadlessFrame));
    // The first frame is shown at once, as the frame that ends one frame's length after the
    // start; waiting that length first would only keep the window blank.
    const auto start = Clock::now();
    auto last = start - frameLength;
    auto next = start;
    for (; ShouldRun(app) && engine::Platform::PumpEvents(app); ++done) {
        if (options.frames && done >= *options.frames) break;
        if (options.seconds && elapsed >= *options.seconds) break;
        std::this_thread::sleep_until(next);
        const auto now = Clock::now();
        next = std::max(next + frameLength, now);
        const double delta = std::chrono::duration<double>(now - last).count();
        last = now;
        elapsed += delta;
        app.Step(delta);
    }
}

// What a run starts from.
struct RunSetup {
    const engine::Application::Options& appOptions;
    const GameOptions& options;
    bool windowed;
    bool first;
    const char* program;
};

// Frames and seconds run so far, across restarts.
struct Progress {
    int frames = 0;
    double seconds = 0.0;
};

// One run of the game in a fresh application: its exit code, and in `again` whether the game asked
// to start over.
int PlayOnce(const RunSetup& run, Progress& progress, bool& again) {
    again = false;  // only a run that started and asked for it goes again
    int exitCode = 0;
    engine::Application app(run.appOptions);
    engine::PlatformOptions platform;
    platform.windowed = run.windowed;
    if (run.first && !run.options.scriptFile.empty()) platform.script = run.options.scriptFile;
    if (run.first && !run.options.screenshotFile.empty()) platform.screenshot = run.options.screenshotFile;
    if (!engine::Platform::AddSystems(app, platform)) {
        std::cerr << run.program << ": cannot start the platform (see the log)\n";
        exitCode = 1;
    } else if (!engine::Resources::LoadScene(app.GetScene(), kGameScene)) {
        std::cerr << run.program << ": the game scene '" << kGameScene << "' failed to load\n";
        exitCode = 1;
    } else {
        auto& dump = app.AddSystem<DumpAtExit>(app, run.options.dumpFile);
        if (run.windowed) RunRealtime(app, run.options, progress.frames, progress.seconds);
        else RunHeadless(app, run.options, progress.frames);
        again = app.Restarting() && !stopRequested;
        if (!again && !dump.Write()) exitCode = 1;
        // Nothing runs in the window after this last run: closing it is left to the exit.
        if (auto* window = engine::Platform::GameWindow(app); window && !again) window->LeaveToProcessExit();
    }
    app.Shutdown();
    if (again) {
        engine::Resources::Clear();
        engine::Log::Info("[GameMain] the game restarts");
    }
    return exitCode;
}

}  // namespace

int RunGame(int argc, char** argv, bool windowed) {
    const char* program = windowed ? "tarrowin" : "tarrowin-headless";
    GameOptions options;
    std::string error;
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (!GameOptions::Parse(args, options, error)) {
        std::cerr << program << ": " << error << "\n" << GameOptions::Parser(options).Usage(program);
        return 2;
    }

    if (options.date) engine::Calendar::SetToday(*options.date);
    if (options.seed) {
        engine::Random::InitState(*options.seed);
    } else if (!windowed) {
        engine::Random::InitState(GameOptions::kHeadlessSeed);
    }

    engine::RegisterEngineTypes(engine::TypeRegistry::Instance());
    Tarrowin::RegisterGameTypes(engine::TypeRegistry::Instance());

    // No Android device here: the simulated host answers the SDK as a device would.
    auto host = engine::SimulatedAndroidHost::Install();
    if (!options.hostLog.empty() && !host->OpenLog(options.hostLog)) {
        std::cerr << program << ": cannot write the host log " << options.hostLog << "\n";
        engine::JavaBridge::SetHost(nullptr);
        return 2;
    }

    engine::Application::Options appOptions;
    appOptions.dataDir = options.dataDir.empty() ? engine::Application::DefaultDataDir() : options.dataDir;
    appOptions.headless = !windowed;
    appOptions.developerTools = options.developerTools;
    int exitCode = 0;
    Progress progress;
    StopSignals signals;
    // A restart asked by the game (after its saved data was cleared) starts a fresh application
    // on the same data folder; the script and the screenshot belong to the first run only.
    for (bool first = true, again = true; again && exitCode == 0; first = false)
        exitCode = PlayOnce({appOptions, options, windowed, first, program}, progress, again);
    engine::Resources::Clear();
    engine::JavaBridge::SetHost(nullptr);
    return exitCode;
}

}  // namespace tarrowin
