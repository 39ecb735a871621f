#pragma once
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "engine/time/Calendar.h"

namespace tarrowin {

// What the command line of both executables asks for. A new option adds its member here and
// its line in Parser.
struct GameOptions {
    std::optional<int> frames;                 // run this many frames, then quit
    std::optional<double> seconds;             // run this long, then quit
    std::filesystem::path dataDir;             // empty: Application::DefaultDataDir()
    std::filesystem::path dumpFile;            // empty: no dump
    std::filesystem::path scriptFile;          // empty: no scripted play
    std::filesystem::path screenshotFile;      // empty: no screenshot
    std::filesystem::path hostLog;             // empty: the host's calls are not written down
    std::optional<engine::CalendarDate> date;  // empty: the device's local date
    bool developerTools = false;               // the debug panel and the check-in's next-day step
    std::optional<std::uint32_t> seed;         // empty: headless runs use kHeadlessSeed, the window a fresh one

    // Headless runs replay exactly unless asked otherwise.
    static constexpr std::uint32_t kHeadlessSeed = 1;
    // The longest run whose frames, at 60 a second, a frame counter can hold.
    static constexpr double kMaxSeconds = std::numeric_limits<int>::max() / 60;

    static CommandLine Parser(GameOptions& options);
    // False with `error` set on a bad command line.
    static bool Parse(const std::vector<std::string>& args, GameOptions& options, std::string& error);
};

}  // namespace tarrowin
