#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Starts `argv` with stderr silenced and waits for it; false when it could not start or failed.
bool RunToExit(char* const argv[]) {
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const bool started = posix_spawn(&child, argv[0], &quiet, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&quiet);
    if (!started) return false;
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::filesystem::path ScratchFolder(const char* kind) {
    return std::filesystem::temp_directory_path() / ("tarrowin-" + std::string(kind) + "-" + std::to_string(::getpid()));
}

// From process start to the end of the first frame of the headless game: the executable runs one
// frame of the game scene on a fresh data folder and exits.
void BM_HeadlessGameToItsFirstFrame(benchmark::State& state) {
    const auto data = ScratchFolder("start");
    std::string program = TARROWIN_HEADLESS;
    std::string frames = "--frames", one = "1", dir = "--data-dir", path = data.string();
    char* argv[] = {program.data(), frames.data(), one.data(), dir.data(), path.data(), nullptr};
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(data);
        state.ResumeTiming();
        if (!RunToExit(argv)) {
            state.SkipWithError("the headless game failed");
            break;
        }
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_HeadlessGameToItsFirstFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

// From process start to its exit after the windowed game has shown one frame, on the display
// there is (Xvfb will do) and a data folder a first run has made, as a player starts it again:
// opening the window and its OpenGL context, loading the scene, drawing and presenting the frame,
// and the teardown after it.
void BM_WindowedGameToItsFirstFrame(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("no DISPLAY: the windowed game needs one (try Xvfb)");
        return;
    }
    const auto data = ScratchFolder("window");
    std::string program = TARROWIN_WINDOWED;
    std::string frames = "--frames", one = "1", dir = "--data-dir", path = data.string();
    char* argv[] = {program.data(), frames.data(), one.data(), dir.data(), path.data(), nullptr};
    std::filesystem::remove_all(data);
    if (!RunToExit(argv)) {
        state.SkipWithError("the windowed game failed on its first run");
        std::filesystem::remove_all(data);
        return;
    }
    for (auto _ : state) {
        if (!RunToExit(argv)) {
            state.SkipWithError("the windowed game failed");
            break;
        }
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_WindowedGameToItsFirstFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

}  // namespace
