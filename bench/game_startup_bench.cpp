#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// From process start to the end of the first frame of the headless game: the executable runs one
// frame of the game scene on a fresh data folder and exits.
void BM_HeadlessGameToItsFirstFrame(benchmark::State& state) {
    const auto data = std::filesystem::temp_directory_path() / ("tarrowin-start-" + std::to_string(::getpid()));
    std::string program = TARROWIN_HEADLESS;
    std::string frames = "--frames", one = "1", dir = "--data-dir", path = data.string();
    char* argv[] = {program.data(), frames.data(), one.data(), dir.data(), path.data(), nullptr};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(data);
        state.ResumeTiming();
        pid_t child = 0;
        if (posix_spawn(&child, program.c_str(), &quiet, nullptr, argv, environ) != 0) {
            state.SkipWithError("cannot start the headless game");
            break;
        }
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the headless game failed");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&quiet);
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_HeadlessGameToItsFirstFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

}  // namespace
